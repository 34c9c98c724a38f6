#!/usr/bin/env bash
# Builds and runs the Skirmish skill report: many rounds in-process at each pilot skill
# level, against a stand-in person and against an idle player, with the rounds' length and
# the player's place as median and spread. Takes a few minutes; nothing passes or fails.
#   tools/skill_report.sh [rounds with the stand-in] [idle rounds] [aim error, degrees] [reaction, ticks]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -DCORVELANE_TESTS=ON -DCORVELANE_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" --target skill_report >/dev/null
"$build/skill_report" "$@"
