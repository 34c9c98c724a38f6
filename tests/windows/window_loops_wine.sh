#!/usr/bin/env bash
# The Windows game as a Windows player meets it, under Wine on a virtual X server:
# - a network game hosted in a window, laid out unpacked in a folder whose name has
#   letters outside any code page, recording to a file named so as well: while Windows'
#   own move loop holds the window for 10 s (the window menu's Move, as a drag of its
#   title bar runs), the host's ticks go on at their pace and the joiner (the Linux
#   program's test joiner) keeps the same hash lines and never says the host is gone;
# - the person logging off: the recording is finished before the process may end, and the
#   file replays headless to its end, under Wine from its non-ASCII path and on Linux;
# - Ctrl-C in the console the game was started from: it ends as Quit ends it, status 0,
#   its recording finished;
# - a start from the desktop (no console, no standard streams) with a file dropped on the
#   program: a message box says what went wrong and how to start, then status 2.
#   window_loops_wine.sh WINE WINEPREFIX LINUX_BUILD WINDOWS_BUILD
# The files of a failed run stay in the current folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
# Wine reads the command line's and the file system's names in the locale's encoding.
export LC_ALL=C.UTF-8
linux=$3
windows=$4
source "$here/wine_session.sh"
source "$here/../e2e_play/wait_for.sh"
text() { tr -d '\r' <"$1"; }
lines() { text "$1" | grep -E '^(tick|round) '; }
last_tick() { lines "$1" | sed -n 's/^tick \([0-9]*\):.*/\1/p' | tail -n 1; }
wait_tick() {  # FILE TICK SECONDS
  local i
  for ((i = 0; i < $3 * 5; i++)); do [ "$(last_tick "$1")" -ge "$2" ] 2>/dev/null && return 0; sleep 0.2; done
  return 1
}
fail() { echo "FAIL: $*" >&2; exit 1; }

for program in "$linux/Corvelane" "$linux/net_joiner" "$windows/Corvelane.exe" "$windows/window_poke.exe"; do
  [ -f "$program" ] || fail "no $program: build both builds first (tools/test.sh does)"
done
rm -rf ./*/ ./*.txt ./*.png
host="jeu é ж 日本"
record="partie ĉ ü.crv"
mkdir -p "$host" joiner
for dir in "$host" joiner; do
  ln -sf "$linux/ResourceART" "$linux/BORG9.ttf" "$dir/"
  printf 'screen_width=640\nscreen_height=480\n' >"$dir/options.cfg"
done
unpacked_game "$windows" "$host"
wine_start || fail "the Wine prefix could not be made"

# --- a host in a window, held in the move loop ------------------------------------------
(cd "$host" && exec "$wine" Corvelane.exe --host 0 --players 2 --hash-every 500 --record "$record" \
  >out.txt 2>err.txt) &
host_pid=$!
pids+=("$host_pid")
wait_for "$host/err.txt" '^Hosting on port ' 90 || fail "the host has no port: $(text "$host/err.txt" | head -c 300)"
port=$(text "$host/err.txt" | sed -n 's/^Hosting on port \([0-9]*\)$/\1/p')
(cd joiner && exec "$linux/net_joiner" 127.0.0.1 "$port" Lin 4000 >out.txt 2>err.txt) &
joiner_pid=$!
pids+=("$joiner_pid")
wait_tick joiner/out.txt 500 120 || fail "the game did not start: $(text joiner/err.txt | head -c 300)"

before=$(last_tick "$host/out.txt")
held_from=$(date +%s%N)
"$wine" "$windows/window_poke.exe" hold-move 10000 || fail "the window could not be held"
held_ms=$((($(date +%s%N) - held_from) / 1000000))
after=$(last_tick "$host/out.txt")
import -window root move_loop_end.png 2>/dev/null
kill -0 "$host_pid" 2>/dev/null || fail "the host ended during the move loop: $(text "$host/err.txt" | head -c 300)"
kill -0 "$joiner_pid" 2>/dev/null || fail "the joiner ended during the move loop: $(text joiner/err.txt | head -c 300)"
# The host's hash lines come every 500 ticks (5 s): 10 s held give at least one more.
[ "$after" -gt "$before" ] 2>/dev/null || fail "the host's ticks stood still while held (tick $before, then $after)"
wait_tick joiner/out.txt $((after + 500)) 30 || fail "the joiner stopped after the move loop: $(text joiner/err.txt | head -c 300)"
if grep -Eq 'no longer answers|has left|Waiting for' joiner/err.txt; then
  fail "the joiner lost the host while it was held: $(text joiner/err.txt | head -c 300)"
fi
common=$(($(lines "$host/out.txt" | grep -c '') < $(lines joiner/out.txt | grep -c '') ?
  $(lines "$host/out.txt" | grep -c '') : $(lines joiner/out.txt | grep -c '')))
[ "$(lines "$host/out.txt" | head -n "$common")" = "$(lines joiner/out.txt | head -n "$common")" ] ||
  fail "the hash lines differ: $(diff <(lines "$host/out.txt") <(lines joiner/out.txt) | head -5)"
echo "held in the move loop for $held_ms ms: the host went from tick $before to $after, $common hash lines agree"

# --- logging off -------------------------------------------------------------------------
"$wine" "$windows/window_poke.exe" end-session || fail "the end of the session was not told"
# The system may end the process as soon as the window has answered.
kill -9 "$host_pid" 2>/dev/null
"$wineserver" -k 2>/dev/null
wait "$host_pid" 2>/dev/null
[ -f "$host/$record" ] || fail "no recording named $record"
(cd joiner && "$linux/Corvelane" --replay "../$host/$record" --headless --hash-every 500 \
  >../replayed_linux.txt 2>../replayed_linux.err) ||
  fail "the recording was not finished at the session's end: $(head -c 300 replayed_linux.err)"
grep -q '^end at tick ' replayed_linux.txt || fail "the recording has no end"
(cd joiner && "$wine" "../$host/Corvelane.exe" --replay "../$host/$record" --headless --hash-every 500 \
  >../replayed_wine.txt 2>../replayed_wine.err) ||
  fail "the Windows program could not replay $record: $(text replayed_wine.err | head -c 300)"
[ "$(lines replayed_wine.txt)" = "$(lines replayed_linux.txt)" ] || fail "the two replays differ"
echo "logged off: $record finished, $(grep -c '' replayed_linux.txt) lines replayed alike under Wine and on Linux"

program="Z:$(echo "$PWD/$host/Corvelane.exe" | tr / '\\')"

# --- Ctrl-C in its console -----------------------------------------------------------------
"$wine" "$windows/window_poke.exe" ctrl-c 3000 "$program" --record "ctrl c.crv"
status=$?
[ "$status" -eq 0 ] || fail "Ctrl-C ended the game with status $status, not 0 (3: it went on)"
(cd joiner && "$linux/Corvelane" --replay "../ctrl c.crv" --headless >/dev/null 2>../ctrl_c.err) ||
  fail "the recording was not finished on Ctrl-C: $(head -c 300 ctrl_c.err)"
echo "Ctrl-C in its console: status 0, the recording finished"

# --- a file dropped on the program --------------------------------------------------------
# Started as Explorer starts it, with no console and no standard stream: the message box is
# all a player sees.
"$wine" "$windows/window_poke.exe" start "$program" "C:\\games\\$record" &
dropped_pid=$!
pids+=("$dropped_pid")
box=
for ((i = 0; i < 300; i++)); do
  box=$(xdotool search --name '^Corvelane$' 2>/dev/null | head -n 1) && [ -n "$box" ] && break
  kill -0 "$dropped_pid" 2>/dev/null || fail "the program ended without a message box"
  sleep 0.2
done
[ -n "$box" ] || fail "no message box"
sleep 1
import -window root dropped_file.png 2>/dev/null
timeout 10 xdotool windowfocus --sync "$box" 2>/dev/null || xdotool windowfocus "$box"
sleep 0.3
xdotool key Return
for ((i = 0; i < 100; i++)); do kill -0 "$dropped_pid" 2>/dev/null || break; sleep 0.2; done
kill -0 "$dropped_pid" 2>/dev/null && fail "the program did not end after its message box"
wait "$dropped_pid"
status=$?
[ "$status" -eq 2 ] || fail "a dropped file ended the program with status $status, not 2"
echo "a dropped file: a message box (dropped_file.png), then status 2"
echo "window_loops_wine: 4 passed, 0 failed"
