#!/usr/bin/env bash
# One game on both systems. The Linux program and the Windows program under Wine print the
# same version and build identifier. A Skirmish game of four scripted people and six
# computer pilots (plasma, bombs, boost, gestures, deaths, respawns, power-ups taken, rounds
# given up and next rounds) is recorded by the Linux build's recorder and played back headless by the
# Windows program, and the same game recorded by the Windows build's recorder is played
# back headless by the Linux program: all four give the same hash lines, and both
# recorders write the same bytes. The game spawns two kinds of power-up only, so no
# recording holds the others or the missiles one of them hands over: a game in which
# power-ups of every kind are laid in the crafts' way (tests/across/every_weapon.cpp),
# with every kind of shot fired, gives the same lines on both systems.
#   replays_across.sh WINE WINEPREFIX LINUX_BUILD Corvelane.exe record_scripted.exe every_weapon.exe
# The files of a failed run stay in the current folder.
set -uo pipefail
wine=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
linux=$3
windows_game=$4
windows_recorder=$5
windows_every_weapon=$6
ticks=12000
failures=0
fail() { echo "FAIL [$1]: $2" >&2; failures=$((failures + 1)); }
# Windows programs end their lines with CR LF.
lines() { tr -d '\r' <"$1"; }
elapsed() { echo "$(( ($(date +%s%N) - $1) / 1000000 )) ms"; }

for program in "$linux/Corvelane" "$linux/record_scripted" "$linux/every_weapon"; do
  [ -x "$program" ] || { echo "FAIL: no $program: build the Linux build first (tools/test.sh does)" >&2; exit 1; }
done
rm -f ResourceART ./*.txt ./*.err ./*.crv ./*.exe ./*.dll
ln -s "$linux/ResourceART" ResourceART
# The Windows program laid out here as an unpacked game, which reads the level beside itself.
source "$(dirname "$0")/wine_session.sh"
unpacked_game "$(dirname "$windows_game")" .
windows_game=Corvelane.exe

# --- the build identifier ---------------------------------------------------------------
"$linux/Corvelane" --version >linux_version.txt 2>&1
"$wine" "$windows_game" --version >windows_version.txt 2>&1
grep -q '^Corvelane [0-9.]* (simulation [0-9a-f]\{16\})$' linux_version.txt ||
  fail "build identifier" "the Linux program says: $(head -c 200 linux_version.txt)"
[ "$(lines linux_version.txt)" = "$(lines windows_version.txt)" ] ||
  fail "build identifier" "Linux: $(cat linux_version.txt); Windows: $(lines windows_version.txt)"
echo "both programs: $(cat linux_version.txt)"

# --- recorded on one system, replayed on the other --------------------------------------
start=$(date +%s%N)
"$linux/record_scripted" linux.crv 4 $ticks >linux_recorded.txt 2>linux_recorded.err ||
  fail "Linux recording" "$(head -c 300 linux_recorded.err)"
echo "recorded on Linux: $(elapsed "$start")"
start=$(date +%s%N)
"$wine" "$windows_game" --replay linux.crv --headless --hash-every 100 >on_windows.txt 2>on_windows.err ||
  fail "Linux to Windows" "exit status $?: $(head -c 300 on_windows.err)"
echo "replayed under Wine: $(elapsed "$start")"
start=$(date +%s%N)
"$wine" "$windows_recorder" windows.crv 4 $ticks >windows_recorded.txt 2>windows_recorded.err ||
  fail "Windows recording" "$(head -c 300 windows_recorded.err)"
echo "recorded under Wine: $(elapsed "$start")"
start=$(date +%s%N)
"$linux/Corvelane" --replay windows.crv --headless --hash-every 100 >on_linux.txt 2>on_linux.err ||
  fail "Windows to Linux" "exit status $?: $(head -c 300 on_linux.err)"
echo "replayed on Linux: $(elapsed "$start")"

# The game went through several rounds and to its end, with deaths, respawns and power-ups,
# alike on both systems.
grep -q '^crafts [0-9]*, deaths [1-9][0-9]*, respawns [1-9][0-9]*, power-ups taken [1-9][0-9]*, ' linux_recorded.err ||
  fail "Linux recording" "too little happened: $(head -c 300 linux_recorded.err)"
[ "$(lines windows_recorded.err)" = "$(cat linux_recorded.err)" ] ||
  fail "Windows recording" "another game: $(lines windows_recorded.err) (Linux: $(cat linux_recorded.err))"
echo "the game: $(cat linux_recorded.err)"
rounds=$(grep -c '^round [0-9]* over at tick [0-9]*: state [0-9a-f]\{16\}$' linux_recorded.txt)
[ "$rounds" -ge 3 ] || fail "Linux recording" "$rounds rounds over, not 3 or more"
grep -q "^end at tick $ticks: state [0-9a-f]\{16\}\$" linux_recorded.txt || fail "Linux recording" "no end line"
for output in windows_recorded.txt on_windows.txt on_linux.txt; do
  [ "$(lines $output)" = "$(cat linux_recorded.txt)" ] ||
    fail "$output" "other lines than recorded on Linux: $(diff linux_recorded.txt <(lines $output) | head -5)"
done
cmp -s linux.crv windows.crv || fail "replay files" "the recorders wrote other bytes: $(cmp linux.crv windows.crv)"
echo "$ticks ticks, $rounds rounds, $(stat -c %s linux.crv) bytes: the same lines on both systems, both ways"

# --- every weapon and power-up ---------------------------------------------------------
start=$(date +%s%N)
"$linux/every_weapon" 4 6000 >weapons_linux.txt 2>weapons_linux.err || fail "every weapon on Linux" "$(head -c 300 weapons_linux.err)"
"$wine" "$windows_every_weapon" 4 6000 >weapons_windows.txt 2>weapons_windows.err ||
  fail "every weapon under Wine" "$(lines weapons_windows.err | head -c 300)"
echo "every weapon on both systems: $(elapsed "$start")"
# Every power-up kind but the one that stays is taken; plasma of each level, charged
# plasma, bombs and missiles are fired.
grep -q '^power-ups laid [0-9]*, kinds taken 0 1 3 4 5 6 7 8, shot kinds 1 2 3 4 5 6$' weapons_linux.err ||
  fail "every weapon on Linux" "too little happened: $(head -c 300 weapons_linux.err)"
[ "$(lines weapons_windows.err)" = "$(cat weapons_linux.err)" ] ||
  fail "every weapon under Wine" "another game: $(lines weapons_windows.err) (Linux: $(cat weapons_linux.err))"
[ "$(lines weapons_windows.txt)" = "$(cat weapons_linux.txt)" ] && [ "$(grep -c '^tick ' weapons_linux.txt)" -gt 50 ] ||
  fail "every weapon" "other lines under Wine: $(diff weapons_linux.txt <(lines weapons_windows.txt) | head -5)"
echo "the game with every weapon: $(cat weapons_linux.err)"

echo "replays_across: $((failures == 0)) passed, $((failures > 0)) failed"
[ $failures = 0 ] && rm -f ./*.crv
exit $((failures > 0))
