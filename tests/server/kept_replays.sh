#!/usr/bin/env bash
# The server program keeps its games' replays in the folder it names at start, by the same
# rules as a game in a window, until --no-replays asks for none. Each run hosts on a port
# the system chooses, on 127.0.0.1's side only, and is stopped with SIGTERM within seconds.
#   kept_replays.sh <folder of corvelane-server and the generated art>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_play/wait_for.sh"
game=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL [$1]: $2" >&2; failures=$((failures + 1)); }

# Runs the server in folder $1 with the options after it until it says its port, then stops
# it; its standard error in $1/err.txt, its exit status in $status.
serve() {
  local dir=$work/$1 pid
  shift
  mkdir -p "$dir"
  ln -sfn "$game/ResourceART" "$dir/ResourceART"
  (cd "$dir" && exec "$game/corvelane-server" --host 0 "$@" 2>err.txt) &
  pid=$!
  wait_for "$dir/err.txt" '^Hosting on port ' 30 || fail "$dir" "no port: $(head -c 300 "$dir/err.txt")"
  kill -TERM "$pid"
  wait "$pid"
  status=$?
}

# Kept: the folder is named; the file made for the game it gathered, never started, is gone
# again; of 21 replays kept before, the oldest by its file's time gives way.
mkdir -p "$work/kept/replays"
for i in $(seq 10 30); do
  echo "a replay" >"$work/kept/replays/2026-01-01_00-00-$i.crv"
  touch -d "2026-01-01 00:00:$i" "$work/kept/replays/2026-01-01_00-00-$i.crv"
done
echo "not a replay" >"$work/kept/replays/notes.txt"
serve kept
[ "$status" = 0 ] || fail kept "exit status $status: $(head -c 300 "$work/kept/err.txt")"
grep -qx "Keeping the newest 20 replays of its games in $work/kept/replays" "$work/kept/err.txt" ||
  fail kept "the folder is not named: $(head -c 300 "$work/kept/err.txt")"
left=$(cd "$work/kept/replays" && ls | tr '\n' ' ')
expected="$(cd "$work/kept/replays" && seq 11 30 | sed 's/^/2026-01-01_00-00-/; s/$/.crv/' | tr '\n' ' ')notes.txt "
[ "$left" = "$expected" ] || fail kept "left in the folder: $left"

# --no-replays keeps none and makes no folder; a game in a window takes no such option.
serve none --no-replays
[ "$status" = 0 ] || fail none "exit status $status: $(head -c 300 "$work/none/err.txt")"
grep -qx "Keeping no replays of its games (--no-replays)" "$work/none/err.txt" ||
  fail none "not said: $(head -c 300 "$work/none/err.txt")"
[ ! -e "$work/none/replays" ] || fail none "a replays folder was made"
if [ -x "$game/Corvelane" ]; then
  "$game/Corvelane" --no-replays 2>"$work/window.txt"
  status=$?
  [ "$status" = 2 ] && grep -q -- '--no-replays needs --dedicated' "$work/window.txt" ||
    fail window "status $status: $(head -c 300 "$work/window.txt")"
fi

[ "$failures" = 0 ] && echo "the server keeps replays as asked"
exit $((failures > 0))
