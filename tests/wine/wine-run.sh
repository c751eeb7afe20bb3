#!/usr/bin/env bash
# Runs a Windows program of the cross-built tree under Wine, the emulator CMake and CTest start
# the tree's programs with:
#
#   wine-run.sh PREFIX PROGRAM.exe [ARGS...]   run it in the Wine prefix PREFIX (made if missing)
#   wine-run.sh PREFIX --prepare               only make the prefix, if it is not made yet
#
# PREFIX lies inside the build tree (build-windows/wine-prefix): nothing outside the tree is
# written, and no network is used (the .NET and browser components Wine would offer to download
# are switched off, and so is the making of Linux menu entries for Windows shortcuts, which would
# write into the user's home). The prefix is made once, under a lock, by whichever program needs it first,
# the CTest fixture wine.prefix or a test discovery at build time: a 64-bit Windows with
# - Arial replaced by Liberation Sans (fonts-liberation2), its metric twin, so that text in
#   Arial measures as the window's form expects;
# - no crash dialog, so that a program that crashes under Xvfb ends and its test fails instead
#   of waiting for a click.
# The Unix locale of the programs is C.UTF-8 (LDFO_WINE_LC_ALL to change it): Wine derives the
# Windows user locale from it, English (United States), and writes console output as UTF-8.
set -euo pipefail

if [ $# -lt 2 ]; then
  echo "usage: $0 PREFIX PROGRAM.exe [ARGS...] | PREFIX --prepare" >&2
  exit 2
fi
prefix=$1
shift

wine=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
if [ ! -x "$wine" ]; then
  echo "$0: $wine is missing; install Debian's wine64 (tools/dev.sh installs it)" >&2
  exit 2
fi

export WINEPREFIX=$prefix
export WINEARCH=win64
export WINEDEBUG=${WINEDEBUG:--all}
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export LC_ALL=${LDFO_WINE_LC_ALL:-C.UTF-8}
ready=$prefix/.ldfo-prefix-ready

prepare() {
  [ -e "$ready" ] && return 0
  mkdir -p "$(dirname "$prefix")"
  exec 9>"$prefix.lock"
  flock 9
  if [ ! -e "$ready" ]; then
    rm -rf "$prefix"
    if ! (
      exec </dev/null >"$prefix.log" 2>&1 9>&-
      "$wine" wineboot -i
      "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
        /d 'Liberation Sans' /f
      "$wine" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
      # The registry reaches the prefix's files when the server ends.
      "$wineserver" -w
    ); then
      echo "$0: the Wine prefix $prefix could not be made:" >&2
      cat "$prefix.log" >&2
      exit 1
    fi
    touch "$ready"
  fi
  flock -u 9
  exec 9>&-
}

# A server for the prefix that outlives each program by a minute, with its system processes
# (services, explorer) started by a program of its own. Left to themselves, programs start a
# server that ends with the last of them, so that each of a run of tests would wait for a fresh
# one; and the system processes would inherit the output of whichever program started them, so
# that CTest would wait for that test until the server ends. The desktop's windows live on the X
# display the server was started for: a program for another display (a test run under a new
# Xvfb) gets a new server.
serve() {
  local display=${DISPLAY:-none} served=$prefix.server-display
  exec 8>"$prefix.server.lock"
  flock 8
  if ! "$wineserver" -p60 </dev/null >/dev/null 2>&1 8>&-; then
    [ "$(cat "$served" 2>/dev/null)" = "$display" ] && { flock -u 8; exec 8>&-; return 0; }
    "$wineserver" -k </dev/null >/dev/null 2>&1 8>&- || true
    "$wineserver" -w </dev/null >/dev/null 2>&1 8>&- || true
    "$wineserver" -p60 </dev/null >/dev/null 2>&1 8>&-
  fi
  "$wine" cmd /c exit </dev/null >/dev/null 2>&1 8>&- || true
  echo "$display" >"$served"
  flock -u 8
  exec 8>&-
}

prepare
if [ "$1" = --prepare ]; then
  exit 0
fi
serve
exec "$wine" "$@"
