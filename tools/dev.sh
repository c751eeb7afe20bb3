#!/usr/bin/env bash
# Set-up entry points for a fresh Debian 12 machine:
#   tools/dev.sh run    install what is missing, build, start the program
#   tools/dev.sh test   install what is missing, build every configuration, run all tests through CTest
#   tools/dev.sh windows  install what is missing, cross-build ldfo.exe and ldfo-batch.exe, the installer and the ZIP
#                         into build-windows/dist
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc 2>/dev/null || echo 2)

install_packages() {
  local wanted missing=() p sudo=()
  wanted=$(grep -v '^\s*#' "$top/tools/debian-packages.txt" | grep -v '^\s*$')
  for p in $wanted; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  echo "Installing: ${missing[*]}"
  "${sudo[@]}" apt-get update
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y "${missing[@]}"
}

# build DIR [cmake options...]: configure and build one tree (only $target when set).
build() {
  local dir=$1; shift
  cmake -S "$top" -B "$top/$dir" -G Ninja "$@"
  cmake --build "$top/$dir" -j "$jobs" ${target:+--target "$target"}
}

run_ctest() {
  local dir=$1; shift
  ctest --test-dir "$top/$dir" --output-on-failure -j "$jobs" --timeout 900 "$@"
}

# The Windows tree: cross-built with MinGW-w64, its programs run under Wine (tests/wine).
build_windows() {
  build build-windows -DCMAKE_TOOLCHAIN_FILE="$top/cmake/MinGW-w64.cmake" \
    -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
}

case "${1:-}" in
  run)
    install_packages
    target=ldfo build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    exec "$top/build/ldfo"
    ;;
  test)
    install_packages
    # The calculation core alone, with the processor-independent arithmetic. The -O2/-O3 builds of
    # the core (whose point is the x87 path) are left to the full tree, to keep CI short.
    build build-portable -DCMAKE_BUILD_TYPE=RelWithDebInfo -DLDFO_BUILD_UI=OFF -DLDFO_BUILD_BENCH=OFF \
      -DLDFO_PORTABLE_EXTENDED=ON -DLDFO_OPTIMIZATION_VARIANTS=OFF
    run_ctest build-portable
    # The calculation core under AddressSanitizer and UndefinedBehaviorSanitizer.
    build build-sanitize -DCMAKE_BUILD_TYPE=Debug -DLDFO_BUILD_UI=OFF -DLDFO_BUILD_BENCH=OFF -DLDFO_SANITIZE=ON \
      -DLDFO_OPTIMIZATION_VARIANTS=OFF
    run_ctest build-sanitize
    # The Windows program and the core under Wine, on a virtual screen of its own for the windows
    # the tests open.
    build_windows
    xvfb-run -a -s "-screen 0 1280x1024x24" \
      ctest --test-dir "$top/build-windows" --output-on-failure -j "$jobs" --timeout 900
    # Everything, as shipped; its summary closes the run. The end-to-end tests run on desktops of
    # their own after the rest, and one that fails is run once more before it fails the run: under
    # a full load (stress-ng on every core beside a build) e2e.access has been seen once in some
    # two hundred runs to find the program's windows gone after the Esc that closed a held
    # Enter's last error box, for a reason not yet known. A failure says where the focus was and
    # whether the program still runs, how it ended and what it wrote.
    build build -DCMAKE_BUILD_TYPE=RelWithDebInfo
    run_ctest build -E '^e2e\.'
    run_ctest build -R '^e2e\.' --repeat until-pass:2
    ;;
  windows)
    install_packages
    build_windows
    (cd "$top/build-windows" && cpack)
    # The program as the download holds it: without its debugging information.
    x86_64-w64-mingw32-strip -o "$top/build-windows/dist/ldfo.exe" "$top/build-windows/ldfo.exe"
    x86_64-w64-mingw32-strip -o "$top/build-windows/dist/ldfo-batch.exe" "$top/build-windows/ldfo-batch.exe"
    echo "The Windows program, its installer and its ZIP: $top/build-windows/dist"
    ls -l "$top/build-windows/dist"
    ;;
  *)
    echo "usage: $0 run|test|windows" >&2
    exit 2
    ;;
esac
