#!/usr/bin/env bash
# A public dedicated host is listed by a master on 127.0.0.1, and `Corvelane --list` finds it
# there, through --master or the settings' master, and on the local network (--lan) alone.
#   public_games.sh MASTER SERVER GAME_FOLDER
set -u
master=$1 server=$2 game=$(cd "$3" && pwd)
dir=$(mktemp -d)
pids=()
cleanup() { for p in "${pids[@]}"; do kill -TERM "$p" 2>/dev/null; done; wait; rm -rf "$dir"; }
trap cleanup EXIT
fail() { echo "FAIL: $*"; for f in "$dir"/*.txt; do echo "--- $f"; cat "$f"; done; exit 1; }
waitfor() { for _ in $(seq 100); do grep -qE "$2" "$1" && return 0; sleep 0.1; done; return 1; }

"$master" --port 0 2>"$dir/master.txt" & pids+=($!)
waitfor "$dir/master.txt" 'port [1-9]' || fail "the master says no port"
mport=$(grep -o '[0-9]*$' "$dir/master.txt")
(cd "$game" && exec "$server" --host 0 --public --master "127.0.0.1:$mport" --name "Ann's game") 2>"$dir/server.txt" & pids+=($!)
waitfor "$dir/server.txt" '^Hosting on port [1-9]' || fail "the host says no port"
port=$(grep -o 'port [0-9]*' "$dir/server.txt" | grep -o '[0-9]*')
waitfor "$dir/server.txt" "^Others on the internet join at 127.0.0.1:$port\$" || fail "the host says no public address"
grep -q 'router' "$dir/server.txt" && fail "a host listed on this machine alone asked the router"

cd "$dir"
line="^127\.0\.0\.1:$port	Ann's game	Classic	0 in, 8 free	[0-9]+ ms\$"
# --lan on 127.0.0.1 keeps every query on this machine.
"$game/Corvelane" --list --master "127.0.0.1:$mport" --lan 127.0.0.1:9 >list.txt 2>list-err.txt || fail "--list ended with $?"
grep -qE "$line" list.txt || fail "--list through --master"
[ "$(wc -l <list.txt)" = 1 ] || fail "--list prints one line a game"
grep -q 'No master server named' list-err.txt && fail "--list with a master named says none is"

printf 'master=127.0.0.1:%s\n' "$mport" >options.cfg
"$game/Corvelane" --list --lan 127.0.0.1:9 >settings.txt 2>&1 || fail "--list ended with $?"
grep -qE "$line" settings.txt || fail "--list through the settings' master"
rm options.cfg

"$game/Corvelane" --list --lan "127.0.0.1:$port" >local.txt 2>local-err.txt || fail "--list ended with $?"
grep -qE "$line" local.txt || fail "--list on the local network"
grep -qx 'No master server named: internet games are not listed (--master ADDRESS or master= in options.cfg)' \
  local-err.txt || fail "--list without a master does not say how to name one"
echo "public games: ok"
