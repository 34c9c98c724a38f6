#!/usr/bin/env bash
# The real program started in a copy of its folder without the level file, on a virtual X
# server of its own: the game starts all the same, and standard error names the level file
# and says why, once. Ended with SIGTERM, which it answers with a normal exit.
#   missing_level.sh <folder with Corvelane and its assets>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_play/virtual_x.sh"
game=$(cd "$1" && pwd)
dir=$(mktemp -d)
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  stop_x
  rm -rf "$dir"
}
trap cleanup EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$dir/stderr.txt" ] && cat "$dir/stderr.txt" >&2; exit 1; }

cp -r "$game/Corvelane" "$game/libravik.so" "$game/BORG9.ttf" "$game/ResourceART" "$dir/"
rm "$dir/ResourceART/Levels/level1.lvl"
start_x
cd "$dir"
SDL_AUDIODRIVER=dummy ./Corvelane >/dev/null 2>stderr.txt &
pid=$!
timeout 60 xdotool search --sync --name '^CorvelaneDBG' >/dev/null || fail "no window within 60 s"
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the game ended on its own"
import -window root "$dir/shot.png" 2>/dev/null || fail "no screenshot"
kill -TERM "$pid"
wait "$pid"
status=$?
pid=
[ "$status" = 0 ] || fail "exit status $status after SIGTERM"
line='^ResourceART/Levels/level1.lvl: cannot be opened: No such file or directory$'
[ "$(grep -c "$line" stderr.txt)" = 1 ] || fail "standard error does not name the level once"
echo "ok: $(grep "$line" stderr.txt)"
