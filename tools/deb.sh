#!/usr/bin/env bash
# Installs what is missing, builds the game in build-deb/ and packs it as a Debian package,
# build-deb/corvelane_VERSION_amd64.deb, whose path it prints. Install it with
# `sudo apt install ./build-deb/corvelane_VERSION_amd64.deb`.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-deb}

"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELANE_TESTS=OFF -DCORVELANE_BENCHMARKS=OFF \
  -DCORVELANE_SANITIZE=OFF -DCORVELANE_FUZZ=OFF -DCORVELANE_WERROR=ON >/dev/null
cmake --build "$build" -j "$(nproc)"
(cd "$build" && cpack -G DEB >/dev/null)
ls "$build"/corvelane_*_amd64.deb
