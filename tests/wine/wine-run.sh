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

wine64=/usr/lib/wine/wine64
wineserver=/usr/lib/wine/wineserver64
if [ ! -x "$wine64" ]; then
  echo "$0: $wine64 is missing; install Debian's wine64 (tools/dev.sh installs it)" >&2
  exit 2
fi
# Every Windows process of the prefix runs without address-space randomization (the personality
# is inherited by the processes Wine starts for CreateProcess, and by the system's own). Debian's
# Wine has no preloader to reserve the addresses Windows fixes before Linux maps anything; its
# loader is linked at 0x7d000000, and Linux puts the loader's heap at a random place up to 1 GiB
# above it, so that now and then (about one start in several thousand) the heap covers
# 0x7ffe0000, where Windows keeps the page of data it shares with every process. Wine then
# cannot map that page ("failed to map the shared user data"), and ends the program with status
# 1 before it has run, saying so only on its error channel, which is off. Without randomization
# the heap starts right after the loader, far below that page.
wine=(setarch -R "$wine64")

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
      "${wine[@]}" wineboot -i
      "${wine[@]}" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /t REG_SZ \
        /d 'Liberation Sans' /f
      "${wine[@]}" reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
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
  "${wine[@]}" cmd /c exit </dev/null >/dev/null 2>&1 8>&- || true
  echo "$display" >"$served"
  flock -u 8
  exec 8>&-
}

# The prefix's server as the system shows it: its socket there or not, and the process holding
# its lock (the running server), if any. Debian's Wine keeps the server's directory in
# /run/user/UID/wine, or where none is, in a directory of TMPDIR whose name the prefix's file
# "wineserver" holds.
server_state() {
  local root dir lock inode holder
  if [ -d "/run/user/$(id -u)" ]; then
    root=/run/user/$(id -u)/wine
  else
    root=${TMPDIR:-/tmp}/$(cat "$prefix/wineserver" 2>/dev/null)
  fi
  dir=$root/server-$(stat -c '%d %i' "$prefix" | { read -r d i; printf '%x-%x' "$d" "$i"; })
  lock=$dir/lock
  if [ -S "$dir/socket" ]; then echo -n "socket present"; else echo -n "no socket"; fi
  inode=$(stat -c %i "$lock" 2>/dev/null) || { echo ", no lock file in $dir"; return; }
  holder=$(awk -v inode=":$inode" '$2 == "POSIX" && substr($6, length($6) - length(inode) + 1) == inode { print $5; exit }' /proc/locks)
  if [ -n "$holder" ]; then
    echo -n ", lock held by process $holder ($(tr '\0' ' ' <"/proc/$holder/cmdline" 2>/dev/null))"
  else
    echo -n ", lock held by no process"
  fi
  echo "; the prefix's processes then: $(prefix_processes)"
}

# The processes running in the prefix (the Windows programs and the system's own: services,
# the desktop, the device drivers), each by its command line.
prefix_processes() {
  local environ pid names=()
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    [ "$pid" = $$ ] && continue
    case $(readlink "/proc/$pid/exe" 2>/dev/null) in */wine*) ;; *) continue ;; esac
    tr '\0' '\n' <"$environ" 2>/dev/null | grep -xF "WINEPREFIX=$prefix" >/dev/null || continue
    names+=("$pid:$(tr '\0' ' ' <"/proc/$pid/cmdline" 2>/dev/null | cut -c1-60)")
  done
  local IFS=,
  echo "${names[*]:-none}"
}

prepare
if [ "$1" = --prepare ]; then
  exit 0
fi
serve
# The program runs as a child of this script, not in its place, so that its end can be looked
# at: a program that Wine ends with a non-zero status within its first tenth of a second is said
# on standard error with the state of the prefix's server then, so that a test that fails so
# soon says what happened even where Wine says nothing (a program that fails so soon on its own
# has said why itself, and gets the line besides).
started=$(date +%s%N)
status=0
"${wine[@]}" "$@" || status=$?
if [ "$status" -ne 0 ]; then
  elapsed=$((($(date +%s%N) - started) / 1000000))
  if [ "$elapsed" -lt 100 ]; then
    echo "$0: Wine ended $1 with status $status after $elapsed ms; the prefix's server:" \
      "$(server_state)" >&2
  fi
fi
exit "$status"
