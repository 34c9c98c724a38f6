#!/usr/bin/env bash
# Builds the benchmarks and runs them all, printing one table: the game tick at the largest
# load, ASE loading against assimp, the quadtree build and leaf queries, the input poll,
# start-up to the first frame, and the default scene's frame time against an empty frame
# and against the fill floor (a frame that covers the window once with a texture), with the
# scene's frame as a multiple of the fill floor.
#   tools/bench.sh [extra Google Benchmark flags]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build}

"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -DCORVELANE_BENCHMARKS=ON >/dev/null
cmake --build "$build" -j "$(nproc)" >/dev/null

cd "$build"
export LIBGL_ALWAYS_SOFTWARE=1
results=$(mktemp)
trap 'rm -f "$results"' EXIT
for bench in game_tick_bench aseloader_bench terrain_benchmarks input_poll_benchmark frame_bench; do
  [ -x "./$bench" ] || { echo "missing benchmark: $bench" >&2; continue; }
  xvfb-run -a -s "-screen 0 1280x1024x24" "./$bench" --benchmark_format=csv "$@" 2>/dev/null |
    awk -v bench="$bench" -F, '/^name,/ { header = 1; next } header { print bench "," $0 }' >>"$results"
done

printf '%-20s %-58s %14s %14s %12s\n' program benchmark "real time" "cpu time" "extra"
awk -F, '{
  name = $2; gsub(/"/, "", name)
  extra = ""
  if ($7 != "") extra = sprintf("%.1f MB/s", $7 / 1e6)
  printf "%-20s %-58s %11.3f %-2s %11.3f %-2s %12s\n", $1, name, $4, $6, $5, $6, extra
}' "$results"

# The scene's frame in fill floors, from the same run; with repetitions, of the medians.
awk -F, '$1 == "frame_bench" {
  name = $2; gsub(/"/, "", name)
  if (name ~ /^BM_FillFloorFrame(\/real_time)?(_median)?$/) floor = $4
  if (name ~ /^BM_DefaultSceneFrame(\/real_time)?(_median)?$/) scene = $4
} END {
  if (floor > 0 && scene > 0)
    printf "default scene frame: %.2f fill floors (%.3f ms / %.3f ms)\n", scene / floor, scene, floor
}' "$results"
