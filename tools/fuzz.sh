#!/usr/bin/env bash
# Builds the libFuzzer targets with clang-14 in build-fuzz/ and runs each for a fixed time,
# then prints executions and findings per target.
#   tools/fuzz.sh [seconds] [target...]   default 600 s each; targets: ase texture level 3ds keycfg replay packet master
#   FUZZ_JOBS=2 tools/fuzz.sh ...         runs that many targets at the same time
# Corpora grow in build-fuzz/corpus/<target> across runs; crashing inputs land in
# build-fuzz/findings/<target>/, the fuzzer's output in build-fuzz/logs/<target>.log.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_DIR:-$root/build-fuzz}
seconds=${1:-600}
[ $# -gt 0 ] && shift
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(ase texture level 3ds keycfg replay packet master)
jobs=${FUZZ_JOBS:-1}

"$root/tools/deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14 \
  -DCORVELANE_FUZZ=ON -DCORVELANE_TESTS=OFF -DCORVELANE_BENCHMARKS=OFF >/dev/null
cmake --build "$build" -j 2 --target corv_assets fuzz_seeds "${targets[@]/#/fuzz_}"

# Seeds: the art set, the test fixtures and the small files fuzz_seeds writes.
seeds=$build/seeds
rm -rf "$seeds"
"$build/fuzz_seeds" "$seeds"
mkdir -p "$seeds/ase"
find "$build/ResourceART" "$root/tests" -iname '*.ase' -exec cp {} "$seeds/ase/" \;
find "$build/ResourceART" \( -iname '*.dds' -o -iname '*.tga' -o -iname '*.bmp' \) -exec cp {} "$seeds/texture/" \;
cp "$build"/ResourceART/Levels/*.lvl "$seeds/level/"

# The targets write their input to a file for every run: keep those files in memory.
[ -d /dev/shm ] && export TMPDIR=/dev/shm

run() {
  local t=$1
  mkdir -p "$build/corpus/$t" "$build/findings/$t" "$build/logs"
  local dict=()
  [ -f "$root/fuzz/$t.dict" ] && dict=(-dict="$root/fuzz/$t.dict")
  # The art set's models are large; mutated inputs stay smaller so that runs stay fast.
  [ "$t" = ase ] && dict+=(-max_len=65536)
  # The log of each finding is kept: the fuzzer stops at the first one.
  "$build/fuzz_$t" "$build/corpus/$t" "$seeds/$t" "${dict[@]}" \
    -max_total_time="$seconds" -timeout=10 -rss_limit_mb=3000 -close_fd_mask=3 \
    -print_final_stats=1 -artifact_prefix="$build/findings/$t/" \
    </dev/null >"$build/logs/$t.log" 2>&1 || true
}

running=0
for t in "${targets[@]}"; do
  run "$t" &
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then
    wait -n || true
    running=$((running - 1))
  fi
done
wait

printf '%-8s %8s %14s %9s  %s\n' target seconds executions findings corpus
for t in "${targets[@]}"; do
  log=$build/logs/$t.log
  execs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  findings=$(find "$build/findings/$t" -type f | wc -l)
  printf '%-8s %8s %14s %9s  %s\n' "$t" "$seconds" "${execs:-?}" "$findings" "$(ls "$build/corpus/$t" | wc -l) files"
  grep -m1 -E 'ERROR: (AddressSanitizer|libFuzzer)|runtime error|SUMMARY' "$log" || true
done
