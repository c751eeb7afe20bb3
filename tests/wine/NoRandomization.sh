#!/usr/bin/env bash
# The test wine.unrandomized: a Windows program that wine-run.sh starts, and the program that one
# starts in turn, run without address-space randomization (why: wine-run.sh).
#
#   NoRandomization.sh WINE_RUN PREFIX
#
# The outer cmd starts an inner one that waits for a line on their standard input; while both
# run, their Linux processes are looked at, then the line is sent and both end.
set -euo pipefail
wine_run=$1
prefix=$2

fifo=$(mktemp -u)
mkfifo "$fifo"
exec 3<>"$fifo"
rm "$fifo"
"$wine_run" "$prefix" cmd /c "cmd /c set /p line=" <&3 >/dev/null &
runner=$!
trap 'echo >&3; wait "$runner" || true' EXIT

# The prefix's processes running cmd.exe. Windows' command line stands in their argv: the first
# is "C:\windows\system32\cmd.exe", or "cmd" as the outer cmd wrote it.
cmd_processes() {
  local environ pid first
  for environ in /proc/[0-9]*/environ; do
    pid=${environ#/proc/}
    pid=${pid%/environ}
    case $(readlink "/proc/$pid/exe" 2>/dev/null) in */wine64) ;; *) continue ;; esac
    tr '\0' '\n' <"$environ" 2>/dev/null | grep -xF "WINEPREFIX=$prefix" >/dev/null || continue
    first=
    IFS= read -r -d '' first <"/proc/$pid/cmdline" 2>/dev/null || true
    [[ ${first,,} =~ (^|[\\/])cmd(\.exe)?$ ]] && echo "$pid"
  done
}

deadline=$((SECONDS + 120))
while :; do
  mapfile -t pids < <(cmd_processes)
  [ "${#pids[@]}" -ge 2 ] && break
  if [ "$SECONDS" -ge "$deadline" ] || ! kill -0 "$runner" 2>/dev/null; then
    echo "the two cmd processes never ran side by side (found ${#pids[@]})" >&2
    exit 1
  fi
  sleep 0.05
done

# ADDR_NO_RANDOMIZE, the personality flag setarch -R sets.
failed=0
for pid in "${pids[@]}"; do
  personality=$(cat "/proc/$pid/personality")
  heap=$(awk '/\[heap\]/ { print $1; exit }' "/proc/$pid/maps")
  if (( (16#$personality & 16#0040000) == 0 )); then
    echo "process $pid ($(tr '\0' ' ' <"/proc/$pid/cmdline")) runs with its addresses" \
      "randomized: personality $personality, heap at ${heap:-none}" >&2
    failed=1
  fi
done
exit "$failed"
