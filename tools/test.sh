#!/usr/bin/env bash
# Installs what is missing, builds everything and runs the whole test suite under a
# virtual X server (the OpenGL tests render with Mesa's software renderer).
#   tools/test.sh              normal build in build/, then the Windows build in build-win/
#                              (tools/windows.sh) with its suites under Wine
#   tools/test.sh --sanitize   AddressSanitizer + UndefinedBehaviorSanitizer in build-asan/
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)

sanitize=OFF
build=${BUILD_DIR:-$root/build}
if [ "${1:-}" = "--sanitize" ]; then
  sanitize=ON
  build=${BUILD_DIR:-$root/build-asan}
  export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
  export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
  export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}
  # Mesa's software renderer draws on the calling thread: the leak checker's thread
  # suspension can crash while its worker threads are busy.
  export LP_NUM_THREADS=${LP_NUM_THREADS:-0}
fi

"$root/tools/deps.sh"
# Every relative link of the README and docs/ leads to a page, picture or heading that exists.
python3 "$root/tools/check_links.py" "$root"
# Every option is set here, so a folder configured otherwise before still builds the tests.
# Warnings are errors here, so that a new one fails the run instead of scrolling past.
cmake -S "$root" -B "$build" -DCORVELANE_TESTS=ON -DCORVELANE_SANITIZE=$sanitize -DCORVELANE_WERROR=ON \
  -DCORVELANE_FUZZ=OFF -DCORVELANE_BENCHMARKS=$([ $sanitize = ON ] && echo OFF || echo ON) >/dev/null
cmake --build "$build" -j "$(nproc)"

export LIBGL_ALWAYS_SOFTWARE=1
cd "$build"
# A run that finds no test is a failure, not a pass.
xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --no-tests=error -j "$(nproc)"

# The Windows build, cross-compiled, and its suites run under Wine (its own prefix in the
# build folder); the sanitizers are the Linux build's alone.
if [ $sanitize = OFF ]; then
  BUILD_DIR=$build "$root/tools/windows.sh"
  cd "${WINDOWS_BUILD_DIR:-$root/build-win}"
  xvfb-run -a -s "-screen 0 1280x1024x24" ctest --output-on-failure --no-tests=error -j "$(nproc)"
fi
