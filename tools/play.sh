#!/usr/bin/env bash
# Installs what is missing, builds the game with its default assets in build-play/ and
# starts it. The folder is its own, so that tools/test.sh (in build/) and this script never
# reuse each other's settings.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-play}

"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -DCORVELANE_TESTS=OFF -DCORVELANE_BENCHMARKS=OFF \
  -DCORVELANE_SANITIZE=OFF -DCORVELANE_FUZZ=OFF >/dev/null
cmake --build "$build" -j "$(nproc)"

virtual_screen() {
  echo "To play on a virtual screen run:" >&2
  echo "  cd '$build' && xvfb-run -s '-screen 0 1280x1024x24' ./Corvelane" >&2
  exit 1
}
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found." >&2
  virtual_screen
fi
if [ -z "${WAYLAND_DISPLAY:-}" ] && ! timeout 5 xdpyinfo >/dev/null 2>&1; then
  echo "The display '$DISPLAY' cannot be reached (no X server answers there, or it refuses" >&2
  echo "this user). Start the X server, correct DISPLAY, or unset it." >&2
  virtual_screen
fi
cd "$build"
exec ./Corvelane
