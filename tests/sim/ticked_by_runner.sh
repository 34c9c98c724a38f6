#!/bin/sh
# Outside the simulation only the runner calls GameTick (tests, benchmarks and fuzzers
# aside), so that every tick a program runs is counted, recorded and hashed once.
#   ticked_by_runner.sh SOURCE_DIR
set -eu
cd "$1"
callers=$(grep -rl --include='*.cpp' --include='*.h' 'GameTick(' . |
  grep -v -e '^\./sim/' -e '^\./tests/' -e '^\./fuzz/' -e '^\./build' -e '^\./replay/runner\.cpp$' || true)
if [ -n "$callers" ]; then
  echo "GameTick is called outside the runner in:" >&2
  echo "$callers" >&2
  exit 1
fi
echo "only the runner ticks the game"
