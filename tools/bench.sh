#!/usr/bin/env bash
# Builds the benchmarks and runs them all, printing one table: the game tick at the largest
# load, ASE loading against assimp, the quadtree build and leaf queries, the input poll,
# the audio thread's limiter and music cross-fade, the replay file's size and speed, going
# back 10 seconds in a 20-minute replay, start-up to the first frame, and the default
# scene's frame time against an empty frame and against the fill floor (a frame that covers
# the window once with a texture), with the scene's frame as a multiple of the fill floor,
# measured with the two taking turns; then the figures of network play over the in-process
# imperfect link, and the master server's announcements and queries a second on one core,
# with its bytes for each listed game.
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
on_screen() { xvfb-run -a -s "-screen 0 1280x1024x24" "$@" 2>/dev/null; }
for bench in game_tick_bench aseloader_bench terrain_benchmarks input_poll_benchmark sound_mix_bench replay_bench replay_back_bench frame_bench net_bench master_bench; do
  [ -x "./$bench" ] || { echo "missing benchmark: $bench" >&2; continue; }
  # Each benchmark in a program run of its own: the CSV output stops a program whose later
  # benchmarks report counters its first one did not.
  for family in $(on_screen "./$bench" --benchmark_list_tests "$@" | sed 's|/.*||' | uniq); do
    on_screen "./$bench" --benchmark_format=csv "$@" --benchmark_filter="^$family(/|\$)" |
      awk -v bench="$bench" -F, '
        /^name,/ { gsub(/"/, ""); for (i = 1; i <= NF; ++i) column[$i] = i; header = 1; next }
        header {
          floors = ""
          if (match($(column["label"]), /= [0-9.]+ fill floors/)) floors = substr($(column["label"]), RSTART + 2, RLENGTH - 14)
          print bench "," $1 "," $3 "," $4 "," $5 "," $6 "," floors
        }' >>"$results"
  done
done

printf '%-20s %-58s %14s %14s %14s\n' program benchmark "real time" "cpu time" "extra"
awk -F, '{
  name = $2; gsub(/"/, "", name)
  extra = ""
  if ($6 != "") extra = sprintf("%.1f MB/s", $6 / 1e6)
  if ($7 != "") extra = sprintf("%.2f floors", $7)
  printf "%-20s %-58s %11.3f %-2s %11.3f %-2s %14s\n", $1, name, $3, $5, $4, $5, extra
}' "$results"

# The scene's frame in fill floors, from the frames that took turns with fill-floor frames;
# with repetitions, the median.
awk -F, '$1 == "frame_bench" && $2 ~ /DefaultSceneInFillFloors/ && $7 != "" {
  if ($2 ~ /_median"?$/) median = $7
  else if ($2 !~ /_(mean|stddev|cv)"?$/) single = $7
} END {
  floors = median != "" ? median : single
  if (floors != "") printf "default scene frame: %.2f fill floors\n", floors
}' "$results"

# Network play: 8 people at a 100 ms round trip, ±20 ms jitter and 5 % loss, ten minutes in
# virtual time (the same figures at every run).
echo "network play, 8 people (virtual time):"
./net_bench --benchmark_filter=EightPeople 2>/dev/null | sed -n 's/.*iterations:1 .* 1 //p' | tr ' ' '\n' | sed 's/^/  /'

# The same with the real simulation (a few minutes), then a minute at a 150 ms round trip,
# and a rollback at the largest load.
echo "network play of the real simulation, 8 people (virtual time; seconds, round trip in ms):"
./netgame_bench --benchmark_filter=EightPeople 2>/dev/null |
  sed -n 's/^BM_EightPeopleRealSimulation\/\([0-9]*\)\/\([0-9]*\)\/iterations:1 .* 1 /\1 s at \2 ms: /p' |
  sed 's/ \([A-Za-z_0-9]*=\)/\n    \1/g; s/^/  /'
./netgame_bench --benchmark_filter=Rollback 2>/dev/null | grep '^BM_'

# The master server on one core, 1000 games listed: a host's announcement (heartbeat,
# challenge, announcement) and a query for a page, a second; a game's bytes in a page and in
# the list's memory.
echo "master server, one core:"
./master_bench 2>/dev/null | grep '^BM_' | sed 's/^/  /'
