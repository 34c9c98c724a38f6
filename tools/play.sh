#!/usr/bin/env bash
# Installs what is missing, builds the game with its default assets and starts it.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -DCORVELANE_TESTS=OFF -DCORVELANE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found. To play on a virtual screen run:" >&2
  echo "  cd '$build' && xvfb-run -s '-screen 0 1280x1024x24' ./Corvelane" >&2
  exit 1
fi
cd "$build"
exec ./Corvelane
