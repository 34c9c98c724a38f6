#!/usr/bin/env bash
# A network game across the two systems: a Linux dedicated host and a Windows joiner under
# Wine (in a window on a virtual X server of its own), the joiner behind tools/relay at
# 100 ms round trip and 5 % loss, both recording. They print the same hash lines; the host's
# recording plays headless under Wine to the host's lines, and the joiner's (cut short when
# it is stopped) plays on Linux to the joiner's lines up to its last whole block.
#   net_across.sh WINE WINEPREFIX LINUX_BUILD Corvelane.exe TICKS
# The files of a failed run stay in the current folder.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e_play/virtual_x.sh"
wine=$1
export WINEPREFIX=$2 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" SDL_AUDIODRIVER=dummy
linux=$3
windows_game=$4
ticks=$5
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
failures=0
fail() { echo "FAIL [$1]: $2" >&2; failures=$((failures + 1)); }
lines() { tr -d '\r' <"$1" | grep -E '^(tick|round) '; }
last_tick() { lines "$1" | sed -n 's/^tick \([0-9]*\):.*/\1/p' | tail -n 1; }
wait_for() {  # FILE PATTERN SECONDS
  local i
  for ((i = 0; i < $3 * 5; i++)); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.2; done
  return 1
}

for program in "$linux/Corvelane" "$linux/relay"; do
  [ -x "$program" ] || { echo "FAIL: no $program: build the Linux build first (tools/test.sh does)" >&2; exit 1; }
done
rm -rf host joiner ./*.txt ./*.crv
mkdir -p host joiner
for folder in host joiner; do
  ln -s "$linux/ResourceART" $folder/ResourceART
  printf 'game_mode=1\n' >$folder/options.cfg
done
ln -s "$linux/BORG9.ttf" joiner/BORG9.ttf

pids=()
finish() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  "$wineserver" -k 2>/dev/null
  stop_x
}
trap finish EXIT
"$wineserver" -k 2>/dev/null
start_x
timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || { echo "FAIL: the Wine prefix could not be made" >&2; exit 1; }

(cd host && exec "$linux/Corvelane" --dedicated --host 0 --players 1 --hash-every 500 --record ../host.crv \
  >out.txt 2>err.txt) &
host=$!
pids+=("$host")
wait_for host/err.txt '^Hosting on port ' 30 || { fail host "no port: $(head -c 300 host/err.txt)"; exit 1; }
port=$(sed -n 's/^Hosting on port \([0-9]*\)$/\1/p' host/err.txt)
"$linux/relay" --to "127.0.0.1:$port" --delay 50 --loss 5 --seed 33 --seconds 600 >relay.txt 2>&1 &
pids+=($!)
wait_for relay.txt '^relay ' 10 || { fail relay "no relay: $(head -c 300 relay.txt)"; exit 1; }
joinport=$(sed -n 's/^relay 127.0.0.1:\([0-9]*\) .*/\1/p' relay.txt)
start=$(date +%s)
(cd joiner && exec "$wine" "$windows_game" --join "127.0.0.1:$joinport" --name Win --hash-every 500 \
  --record joiner.crv >out.txt 2>err.txt) &
joiner=$!
pids+=("$joiner")

# Until both have printed the line of the last tick asked for (at most 5 minutes).
for ((i = 0; i < 1500; i++)); do
  [ "$(last_tick host/out.txt)" -ge "$ticks" ] 2>/dev/null && [ "$(last_tick joiner/out.txt)" -ge "$ticks" ] 2>/dev/null && break
  kill -0 "$host" 2>/dev/null && kill -0 "$joiner" 2>/dev/null || break
  sleep 0.2
done
echo "played to tick $ticks in $(($(date +%s) - start)) s: host at $(last_tick host/out.txt), joiner at $(last_tick joiner/out.txt)"
kill "$joiner" 2>/dev/null
"$wineserver" -k 2>/dev/null
kill "$host" 2>/dev/null
wait "$host"
[ "$(last_tick joiner/out.txt)" -ge "$ticks" ] 2>/dev/null ||
  fail joiner "stopped at tick $(last_tick joiner/out.txt): $(tr -d '\r' <joiner/err.txt | head -c 300)"
common=$(( $(lines joiner/out.txt | grep -c '') < $(lines host/out.txt | grep -c '') ? $(lines joiner/out.txt | grep -c '') : $(lines host/out.txt | grep -c '') ))
[ "$(lines host/out.txt | head -n "$common")" = "$(lines joiner/out.txt | head -n "$common")" ] ||
  fail "hash lines" "Linux host and Windows joiner differ: $(diff <(lines host/out.txt) <(lines joiner/out.txt) | head -5)"

# Each recording on the other system.
(cd host && "$wine" "$windows_game" --replay ../host.crv --headless --hash-every 500 >../host_on_windows.txt 2>../host_on_windows.err) ||
  fail "host's file on Windows" "exit status $?: $(tr -d '\r' <host_on_windows.err | head -c 300)"
[ "$(lines host/out.txt)" = "$(lines host_on_windows.txt | head -n "$(lines host/out.txt | grep -c '')")" ] ||
  fail "host's file on Windows" "other lines: $(diff <(lines host/out.txt) <(lines host_on_windows.txt) | head -5)"
(cd joiner && "$linux/Corvelane" --replay joiner.crv --headless --hash-every 500 >../joiner_on_linux.txt 2>../joiner_on_linux.err)
replayed=$(lines joiner_on_linux.txt | grep -c '')
[ "$replayed" -gt 1 ] && [ "$(lines joiner_on_linux.txt)" = "$(lines joiner/out.txt | head -n "$replayed")" ] ||
  fail "joiner's file on Linux" "other lines: $(diff <(lines joiner/out.txt) joiner_on_linux.txt | head -5) $(head -c 200 joiner_on_linux.err)"
echo "$common hash lines alike; each recording replays on the other system"

echo "net_across: $((failures == 0)) passed, $((failures > 0)) failed"
exit $((failures > 0))
