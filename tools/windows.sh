#!/usr/bin/env bash
# Installs what is missing, builds Corvelane for 64-bit Windows in build-win/ with Debian's
# cross compiler, and makes the two packages there: Corvelane-VERSION-windows-x64.zip and
# Corvelane-VERSION-setup.exe. The libraries Debian has for Linux only are built from its
# source packages once, into a cache outside the clone (tools/windows/libraries.sh); the
# default art comes from the Linux build's generator (in build/).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${WINDOWS_BUILD_DIR:-$root/build-win}
linux=${BUILD_DIR:-$root/build}

"$root/tools/deps.sh" --windows
prefixes=$("$root/tools/windows/libraries.sh" "$build" | tail -n 1)

# The art generator runs here; the folder is configured as tools/test.sh configures it.
cmake -S "$root" -B "$linux" -DCORVELANE_TESTS=ON -DCORVELANE_SANITIZE=OFF -DCORVELANE_WERROR=ON \
  -DCORVELANE_FUZZ=OFF -DCORVELANE_BENCHMARKS=ON >/dev/null
cmake --build "$linux" -j "$(nproc)" --target corv_assets

cmake -S "$root" -B "$build" -DCMAKE_TOOLCHAIN_FILE="$root/cmake/mingw-w64.cmake" \
  -DCMAKE_PREFIX_PATH="$prefixes" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELANE_TESTS=ON \
  -DCORVELANE_BENCHMARKS=OFF -DCORVELANE_SANITIZE=OFF -DCORVELANE_FUZZ=OFF -DCORVELANE_WERROR=ON \
  -DCORVELANE_LINUX_BUILD="$(cd "$linux" && pwd)" >/dev/null
cmake --build "$build" -j "$(nproc)"

"$root/tools/windows/package.sh" "$build" "$linux"
