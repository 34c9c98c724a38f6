#!/usr/bin/env bash
# Network games across the two systems, every program on 127.0.0.1 and every joiner behind
# tools/relay at 100 ms round trip and 5 % loss; the windows on a virtual X server of the
# test's own, the Windows programs under Wine.
#  1. A Linux dedicated host (corvelane-server) and a Windows joiner in a window, both
#     recording, to tick TICKS: the same hash lines on both. The host's recording plays
#     headless under Wine to the host's lines, and the joiner's (cut short when it is
#     stopped) on Linux to the joiner's up to its last whole block.
#  2. A Windows dedicated host (corvelane-server.exe) with a Linux joiner in a window and
#     the Windows test joiner without one (tests/across: the network game's code without
#     the drawing, so that two programs drawing with the software renderer do not stall
#     each other on a loaded machine), to tick TICKS: the same hash lines on all three. The
#     host's recording plays on Linux to its lines, the Linux joiner's under Wine to its own.
#  3. Out of sync on purpose, at each host once its game is over, with the test joiner
#     (tests/across) of the other system: the joiner built with another build identifier
#     is refused, and both sides say why; a joiner that computes otherwise from tick 600
#     on (its arena half as wide) ends its game "Out of sync at tick T", the host drops it
#     ("Odd was dropped: out of sync at tick T"), and their desync reports name the same
#     first differing field, whichever is read first.
#   net_across.sh WINE WINEPREFIX LINUX_BUILD WINDOWS_BUILD TICKS
# The build folders hold each system's Corvelane, net_joiner and net_joiner_other_build.
# The files of a failed run stay in the current folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
wine=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_AUDIODRIVER=dummy LIBGL_ALWAYS_SOFTWARE=1
linux=$3
windows=$4
ticks=$5
source "$here/wine_session.sh"
failures=0
fail() { echo "FAIL [$1]: $2" >&2; failures=$((failures + 1)); }
# Windows programs end their lines with CR LF.
text() { tr -d '\r' <"$1"; }
lines() { text "$1" | grep -E '^(tick|round) '; }
count() { lines "$1" | grep -c ''; }
last_tick() { lines "$1" | sed -n 's/^tick \([0-9]*\):.*/\1/p' | tail -n 1; }
wait_for() {  # FILE PATTERN SECONDS
  local i
  for ((i = 0; i < $3 * 5; i++)); do text "$1" 2>/dev/null | grep -q -- "$2" && return 0; sleep 0.2; done
  return 1
}

for program in "$linux/Corvelane" "$linux/corvelane-server" "$linux/relay" "$linux/net_joiner" "$linux/net_joiner_other_build" \
  "$linux/desync_compare" "$windows/Corvelane.exe" "$windows/corvelane-server.exe" "$windows/net_joiner.exe" \
  "$windows/net_joiner_other_build.exe"; do
  [ -x "$program" ] || [ -f "$program" ] ||
    { echo "FAIL: no $program: build both builds first (tools/test.sh does)" >&2; exit 1; }
done
rm -rf ./*/ ./*.txt ./*.crv
# A folder of its own for each program (its settings, logs, recording and desync report),
# laid out as an unpacked game: the Windows program keeps its files beside itself.
folder() {
  mkdir -p "$1"
  ln -sf "$linux/ResourceART" "$linux/BORG9.ttf" "$1/"
  unpacked_game "$windows" "$1"
  printf 'game_mode=1\nscreen_width=640\nscreen_height=480\n' >"$1/options.cfg"
}

wine_start || { echo "FAIL: the Wine prefix could not be made" >&2; exit 1; }

# run FOLDER PROGRAM ARGS...: started in its folder, its pid in $pid.
run() {
  local dir=$1
  shift
  (cd "$dir" && exec "$@" >out.txt 2>err.txt) &
  pid=$!
  pids+=("$pid")
}
# host FOLDER PEOPLE PROGRAM...: a dedicated host recording host.crv, its port in $port.
host() {
  local dir=$1 people=$2
  shift 2
  folder "$dir"
  run "$dir" "$@" --dedicated --host 0 --players "$people" --hash-every 500 --record host.crv
  wait_for "$dir/err.txt" '^Hosting on port ' 60 || { fail "$dir" "no port: $(text "$dir/err.txt" | head -c 300)"; exit 1; }
  port=$(text "$dir/err.txt" | sed -n 's/^Hosting on port \([0-9]*\)$/\1/p')
}
# relay PORT SEED: a relay in front of the port, the port to join in $joinport.
relay() {
  "$linux/relay" --to "127.0.0.1:$1" --delay 50 --loss 5 --seed "$2" --seconds 600 >"relay$2.txt" 2>&1 &
  pids+=($!)
  wait_for "relay$2.txt" '^relay ' 10 || { fail relay "no relay: $(head -c 300 "relay$2.txt")"; exit 1; }
  joinport=$(sed -n 's/^relay 127.0.0.1:\([0-9]*\) .*/\1/p' "relay$2.txt")
}
# joiner FOLDER NAME SEED PROGRAM...: a joiner in a window behind a relay of its own,
# recording joiner.crv; its pid in $pid.
joiner() {
  local dir=$1 name=$2 seed=$3
  shift 3
  folder "$dir"
  relay "$port" "$seed"
  run "$dir" "$@" --join "127.0.0.1:$joinport" --name "$name" --hash-every 500 --record joiner.crv
}
# Until every folder's program has printed the line of the last tick asked for (at most
# 5 minutes, or until one of the pids given has ended).
play_until() {  # FOLDERS... -- PIDS...
  local start=$(date +%s) i dir done p
  local dirs=() watched=()
  while [ "$1" != -- ]; do dirs+=("$1"); shift; done
  shift
  watched=("$@")
  for ((i = 0; i < 1500; i++)); do
    done=1
    for dir in "${dirs[@]}"; do [ "$(last_tick "$dir/out.txt")" -ge "$ticks" ] 2>/dev/null || done=0; done
    [ $done = 1 ] && break
    for p in "${watched[@]}"; do kill -0 "$p" 2>/dev/null || break 2; done
    sleep 0.2
  done
  echo "played to tick $ticks in $(($(date +%s) - start)) s:$(for dir in "${dirs[@]}"; do printf ' %s at %s' "$dir" "$(last_tick "$dir/out.txt")"; done)"
  for dir in "${dirs[@]}"; do
    [ "$(last_tick "$dir/out.txt")" -ge "$ticks" ] 2>/dev/null ||
      fail "$dir" "stopped at tick $(last_tick "$dir/out.txt"): $(text "$dir/err.txt" | head -c 300)"
  done
}
# The lines every folder's program printed agree as far as all of them printed.
same_lines() {  # FOLDERS...
  local common=-1 dir n
  for dir in "$@"; do
    n=$(count "$dir/out.txt")
    [ $common -lt 0 ] || [ "$n" -lt $common ] && common=$n
  done
  for dir in "${@:2}"; do
    [ "$(lines "$1/out.txt" | head -n $common)" = "$(lines "$dir/out.txt" | head -n $common)" ] ||
      fail "hash lines" "$1 and $dir differ: $(diff <(lines "$1/out.txt") <(lines "$dir/out.txt") | head -5)"
  done
  echo "$*: $common hash lines alike"
}
# The lines of the first game a program printed (a host's next game starts at tick 0 again).
first_game() { lines "$1" | awk '/^tick 0:/ && ++games > 1 { exit } { print }'; }
# A recording played headless by the other system's program (from a game folder) gives the
# lines its maker printed of its first game, as far as both go: a recording cut short
# holds whole blocks only, a program stopped prints no more.
replays_to() {  # WHAT FILE MAKER_FOLDER PROGRAM...
  local what=$1 file=$2 maker=$3 common
  shift 3
  (cd "$maker" && "$@" --replay "$file" --headless --hash-every 500 >../replayed.txt 2>../replayed.err)
  lines replayed.txt >replayed_lines.txt
  first_game "$maker/out.txt" >made_lines.txt
  common=$(( $(grep -c '' replayed_lines.txt) < $(grep -c '' made_lines.txt) ? $(grep -c '' replayed_lines.txt) : $(grep -c '' made_lines.txt) ))
  [ "$common" -gt 1 ] && cmp -s <(head -n "$common" replayed_lines.txt) <(head -n "$common" made_lines.txt) ||
    fail "$what" "other lines: $(diff made_lines.txt replayed_lines.txt | head -5) $(text replayed.err | head -c 200)"
  echo "$what: $common lines alike"
}
# The host's game ended when its people left; it gathers anew.
gathers_anew() {  # HOST_FOLDER
  wait_for "$1/err.txt" '^Everyone has left' 60 || fail "$1" "the game did not end when its people left: $(text "$1/err.txt" | tail -c 300)"
}
# The test joiner of another build is refused by the host in HOST_FOLDER; both say why.
another_build() {  # HOST_FOLDER JOINER_FOLDER PROGRAM...
  local host_dir=$1 dir=$2
  shift 2
  folder "$dir"
  (cd "$dir" && timeout 60 "$@" 127.0.0.1 "$port" Zed 100 >out.txt 2>err.txt)
  status=$?
  [ $status = 1 ] && wait_for "$dir/err.txt" '^This host runs another version of Corvelane$' 1 ||
    fail "$dir" "not refused (status $status): $(text "$dir/err.txt" | head -c 300)"
  wait_for "$host_dir/err.txt" '^Zed was refused: This host runs another version of Corvelane$' 10 ||
    fail "$host_dir" "did not say it refused Zed: $(text "$host_dir/err.txt" | tail -c 300)"
  echo "$dir: refused by $host_dir"
}
# The test joiner that goes wrong ends its game out of sync, the host in HOST_FOLDER drops
# it at the same tick, and the reports of the host and of the joiner name the same first
# differing field.
goes_wrong() {  # HOST_FOLDER JOINER_FOLDER PROGRAM...
  local host_dir=$1 dir=$2 said dropped first other
  shift 2
  folder "$dir"
  (cd "$dir" && timeout 120 "$@" 127.0.0.1 "$port" Odd 3000 600 >out.txt 2>err.txt)
  status=$?
  said=$(text "$dir/err.txt" | grep -m 1 '^Out of sync at tick [0-9]*$')
  [ $status = 1 ] && [ -n "$said" ] || fail "$dir" "not out of sync (status $status): $(text "$dir/err.txt" | head -c 300)"
  dropped="Odd was dropped: out of sync at tick ${said#Out of sync at tick }"
  wait_for "$host_dir/err.txt" "^$dropped\$" 10 ||
    fail "$host_dir" "did not say \"$dropped\": $(text "$host_dir/err.txt" | tail -c 300)"
  first=$("$linux/desync_compare" "$host_dir"/desync-tick-*-dropped-person-*.txt "$dir"/desync-tick-*-person-*.txt | head -n 1)
  other=$("$linux/desync_compare" "$dir"/desync-tick-*-person-*.txt "$host_dir"/desync-tick-*-dropped-person-*.txt | head -n 1)
  [[ $first == "first differing field: "* ]] && [ "$first" = "$other" ] ||
    fail "desync reports" "$host_dir and $dir: \"$first\", the other way round \"$other\""
  echo "$host_dir and $dir: $said; $first"
}

# --- 1. a Linux dedicated host and a Windows joiner ---------------------------------------
host linux_host 1 "$linux/corvelane-server"
linux_port=$port
joiner windows_joiner Win 33 "$wine" Corvelane.exe
windows_joiner=$pid
play_until linux_host windows_joiner -- "${pids[0]}" "$windows_joiner"
kill "$windows_joiner"
same_lines linux_host windows_joiner

# --- 2. a Windows dedicated host, a Linux and a Windows joiner ----------------------------
host windows_host 2 "$wine" corvelane-server.exe
windows_host_pid=$pid
windows_port=$port
joiner linux_joiner Lin 34 "$linux/Corvelane"
linux_joiner=$pid
folder windows_joiner2
relay "$port" 35
# It leaves by itself 200 ticks after the ticks given: well after the others' last line.
run windows_joiner2 "$wine" "$windows/net_joiner.exe" 127.0.0.1 "$joinport" Win $((ticks + 300))
windows_joiner2=$pid
play_until windows_host linux_joiner windows_joiner2 -- "$windows_host_pid" "$linux_joiner" "$windows_joiner2"
kill "$linux_joiner"
wait "$windows_joiner2" || fail windows_joiner2 "exit status $?: $(text windows_joiner2/err.txt | head -c 300)"
same_lines windows_host linux_joiner windows_joiner2

# --- 3. out of sync on purpose ------------------------------------------------------------
port=$linux_port
gathers_anew linux_host
another_build linux_host windows_other "$wine" "$windows/net_joiner_other_build.exe"
goes_wrong linux_host windows_odd "$wine" "$windows/net_joiner.exe"
port=$windows_port
gathers_anew windows_host
another_build windows_host linux_other "$linux/net_joiner_other_build"
# The Windows host waits for two: a Windows joiner that computes right comes along.
folder windows_even
run windows_even "$wine" "$windows/net_joiner.exe" 127.0.0.1 "$port" Even 3000
goes_wrong windows_host linux_odd "$linux/net_joiner"

# --- each recording on the other system ----------------------------------------------------
replays_to "Linux host's file under Wine" host.crv linux_host "$wine" Corvelane.exe
replays_to "Windows joiner's file on Linux" joiner.crv windows_joiner "$linux/Corvelane"
replays_to "Windows host's file on Linux" host.crv windows_host "$linux/Corvelane"
replays_to "Linux joiner's file under Wine" joiner.crv linux_joiner "$wine" Corvelane.exe

echo "net_across: $((failures == 0)) passed, $((failures > 0)) failed"
exit $((failures > 0))
