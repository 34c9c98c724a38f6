#!/usr/bin/env bash
# Records a Skirmish game of the real program on a virtual X server of its own, played with
# xdotool (steering, boost, both triggers, a gesture, the round given up through the menu,
# the next round started with fire) into the replays it keeps, in a folder of its own. The
# game is then found in the main menu's Replays list, and a click on its row ends it and
# plays it back in the same window, paused (the picture holds and no tick runs) and sped up
# on the way, to "Replay over", before "Quit". Then the kept file plays back without a
# window and in one (--replay), and all four give the same hash lines. Damaged replays and
# usage errors end the program with status 1 and 2 and one line on standard error; a
# replay cut short plays the lines of its whole blocks first.
#   replay_runs.sh <game folder> <seconds of play>
# The screenshots and the files of a failed run stay in replay_runs/ in the current folder.
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xdotool_input.sh"
source "$here/virtual_x.sh"
source "$here/wait_for.sh"
game=$(cd "$1" && pwd)
seconds=$2
out=$PWD/replay_runs
rm -rf "$out"
mkdir -p "$out"
cp -r "$game/Corvelane" "$game/libravik.so" "$game/BORG9.ttf" "$game/ResourceART" "$out/"
cd "$out"
printf 'game_mode=1\n' >options.cfg
export SDL_AUDIODRIVER=dummy
# Under the leak checker its list of suppressions would add lines of its own.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

pid=
trap 'stop_x; [ -n "$pid" ] && kill "$pid" 2>/dev/null' EXIT
trap 'exit 1' TERM INT
failures=0
fail() { echo "FAIL [$1]: $2" >&2; failures=$((failures + 1)); }
running() { kill -0 "$pid" 2>/dev/null; }

# Starts the program with the arguments given in the background and waits for its window.
start_game() {
  # --lan: a click that strays into the Join menu asks only this machine for games.
  ./Corvelane --lan 127.0.0.1 "$@" &
  pid=$!
  wid=
  local i
  for ((i = 0; i < 150; i++)); do
    running || return 1
    wid=$(xdotool search --name '^CorvelaneDBG' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.2
  done
  [ -n "$wid" ] || return 1
  xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" 2>/dev/null
  xdotool mousemove --window "$wid" 512 384 2>/dev/null
}

# A main menu item, chosen with the cursor from the lower left corner: Escape opens the
# menu, the mouse moves by (dx, -dy) and the first button clicks.
choose() {
  hold_key Escape 0.4; sleep 0.6
  nudge -1000 1000; sleep 0.2
  nudge "$1" "$2"; sleep 0.3
  hold_button 1 0.4
}
# A key or button held a second: a frame drawn in software on a loaded machine can take
# longer than a quick press, and a menu or the replay sees only what a tick finds down.
click_at() { nudge -1000 1000; sleep 0.3; nudge "$1" "$2"; sleep 0.5; hold_button 1 1; }

# The menu the recording program shows as it last said (--say-menus: "Main", "Replays",
# "closed"; empty before any), and how many of those lines it has printed.
menu_state() { grep '^menu: ' printed.err | grep -v '^menu: chose ' | tail -1 | cut -c7-; }
menu_lines() { grep -c '^menu: ' printed.err; }
# Waits up to $2 seconds for more than $1 menu lines.
menu_moved() {
  local i
  for ((i = 0; i < $2 * 5; i++)); do
    [ "$(menu_lines)" -gt "$1" ] && { sleep 0.3; return 0; }
    sleep 0.2
  done
  return 1
}
# Opens the Replays list: Escape until the main menu is open, then a click on its "Replays",
# each step once the game has said that the last one took effect, a missed one given again.
open_replays() {
  local step n
  for ((step = 0; step < 8; step++)); do
    [ "$(menu_state)" = Replays ] && return 0
    n=$(menu_lines)
    if [ "$(menu_state)" = Main ]; then click_at 400 -257; else hold_key Escape 1; fi
    menu_moved "$n" 5
  done
  [ "$(menu_state)" = Replays ]
}

# The hash lines of the replay begun from the menu (those after the game's end line), and
# the last tick among them.
menu_replay_lines() { sed '1,/^end at/d' printed.txt; }
menu_replay_tick() { menu_replay_lines | sed -n 's/^\(end at \)\{0,1\}tick \([0-9]*\):.*/\2/p' | tail -1; }
# Waits up to $2 seconds for the menu's replay to print a line of tick $1 or later, or its
# end; the time in milliseconds it took, in $waited.
wait_menu_replay() {
  local start t i
  start=$(date +%s%N)
  for ((i = 0; i < $2 * 10; i++)); do
    t=$(menu_replay_tick)
    { [ -n "$t" ] && [ "$t" -ge "$1" ]; } || menu_replay_lines | grep -q '^end at' && break
    running || return 1
    sleep 0.1
  done
  waited=$(( ($(date +%s%N) - start) / 1000000 ))
  [ $i -lt $(($2 * 10)) ]
}
# The pace of the menu's replay over its next $1 ticks (or up to its end), in recorded ticks
# a second, from one of its lines just printed to another: in $pace.
measure_pace() {
  local from to
  from=$(menu_replay_tick)
  wait_menu_replay $((from + 1)) 10 || return 1
  from=$(menu_replay_tick)
  wait_menu_replay $((from + $1)) 30 || return 1
  to=$(menu_replay_tick)
  pace=$(( (to - from) * 1000 / (waited > 0 ? waited : 1) ))
}
# The pixels of the replay's tag and its keys at the top left of the window's picture $1
# (its first 500 x 180 pixels: the HUD's bars and markers, which pulse with every frame
# drawn, stand elsewhere), as one signature.
tag_pixels() { convert "$1" -crop 500x180+0+0 +repage -format '%#' info: 2>/dev/null; }

# "Quit", tried again while the program runs: a slow frame can swallow a press.
quit_game() {
  local try i
  for try in 1 2 3; do
    running || break
    choose 507 -357
    for ((i = 0; i < 25; i++)); do running || break 2; sleep 0.2; done
  done
  for ((i = 0; i < 50; i++)); do running || break; sleep 0.2; done
  running && { kill "$pid"; echo "the Quit clicks were lost in slow frames; ended by SIGTERM"; }
  wait "$pid"
  status=$?
  pid=
}

# --- the recording ----------------------------------------------------------------------
start_x
start_game --say-menus --hash-every 100 >printed.txt 2>printed.err || fail record "no window: $(head -c 300 printed.err)"
sleep 2.5   # the countdown
end=$((SECONDS + seconds))
given_up=0
while running && [ $SECONDS -lt $end ]; do
  nudge 200 -100; sleep 0.4; nudge -200 100
  hold_key w 0.8
  hold_button 1 0.5
  hold_key space 0.4
  xdotool mousedown 3; sleep 0.15; nudge 150 0; sleep 0.15; xdotool mouseup 3; nudge -150 0
  hold_key a 0.4
  if [ $given_up = 0 ]; then
    choose 150 -357                             # "Forfeit"
    sleep 1; import -window root standings.png 2>/dev/null
    hold_button 1 0.4                           # the next round
    given_up=1
  fi
done
running && import -window root recording.png 2>/dev/null

# --- found in the Replays list and played back from it ----------------------------------
# Stops at its first failure; Quit then ends the game or its replay all the same.
menu_replay() {
  local try t1 t2 normal fourfold
  open_replays || { fail "Replays list" "did not open: $(grep '^menu: ' printed.err | tail -6 | tr '\n' ';')"; return; }
  sleep 0.5; import -window "$wid" replays_list.png 2>/dev/null
  # The newest row is the game played now; a click on it ends the game and plays it back.
  for try in 1 2 3; do
    click_at 300 -617
    wait_for printed.err '^menu: chose [0-9-]* [0-9:]*  Skirmish  1 person  this game$' 5 && break
  done
  wait_menu_replay 100 60 ||
    { fail "Replays list" "no replay after a click on its row: $(grep '^menu: ' printed.err | tail -4 | tr '\n' ';')"; return; }
  measure_pace 200 || { fail "menu replay" "stopped at tick $(menu_replay_tick)"; return; }
  normal=$pace
  # P pauses: no tick runs, and the scene and the tag's time hold. A press lost in a slow
  # frame is given again.
  paused() {
    [ "$t1" = "$t2" ] && [ -n "$(tag_pixels paused.png)" ] && [ "$(tag_pixels paused.png)" = "$(tag_pixels paused_later.png)" ]
  }
  for try in 1 2 3; do
    hold_key p 1; sleep 1
    t1=$(menu_replay_tick); import -window "$wid" paused.png 2>/dev/null
    sleep 2
    t2=$(menu_replay_tick); import -window "$wid" paused_later.png 2>/dev/null
    paused && break
  done
  paused || { fail "menu replay" "P did not pause it: tick $t1, then $t2 2 s later, the tag's pictures in paused*.png"; return; }
  for try in 1 2 3; do
    hold_key p 1
    wait_menu_replay $((t2 + 1)) 5 && break
  done
  [ "$(menu_replay_tick)" -gt "$t2" ] || { fail "menu replay" "P did not resume it at tick $t2"; return; }
  # 4 runs it at fourfold speed: measured against the normal pace above.
  hold_key 4 1
  measure_pace 800 || { fail "menu replay" "stopped at tick $(menu_replay_tick)"; return; }
  fourfold=$pace
  echo "menu replay: $normal ticks/s at normal speed, $fourfold at fourfold speed, paused at tick $t1"
  [ "$fourfold" -ge $((2 * normal)) ] || fail "menu replay" "4 did not speed it up: $fourfold ticks/s against $normal"
  wait_menu_replay 999999999 120 && menu_replay_lines | grep -q '^end at' ||
    { fail "menu replay" "did not play to its end: $(menu_replay_lines | tail -1)"; return; }
  sleep 1; import -window "$wid" menu_replay_over.png 2>/dev/null
}
menu_replay
quit_game
[ "$status" = 0 ] || fail record "exit status $status: $(head -c 300 printed.err)"
# The game's own lines, up to its end line; the replay's follow.
sed '/^end at/q' printed.txt >recorded.txt
menu_replay_lines >menu_replay.txt
# The game was kept, as the one replay in the folder beside options.cfg.
kept=(replays/*.crv)
if [ ${#kept[@]} != 1 ] || ! cp "${kept[0]}" session.crv; then
  fail record "not kept as one replay: $(ls replays 2>&1 | head -3 | tr '\n' ' ')"
  echo "$failures failed"
  exit 1
fi
cmp -s recorded.txt menu_replay.txt || fail "menu replay" "other lines: $(diff recorded.txt menu_replay.txt | head -5)"
grep -q '^round 1 over at tick [0-9]*: state [0-9a-f]\{16\}$' recorded.txt || fail record "no round over line"
grep -q '^end at tick [0-9]*: state [0-9a-f]\{16\}$' recorded.txt || fail record "no end line"
[ "$(grep -c '' recorded.txt)" -gt 10 ] || fail record "only $(grep -c '' recorded.txt) hash lines"
end_tick=$(sed -n 's/^end at tick \([0-9]*\):.*/\1/p' recorded.txt)
echo "recorded: $end_tick ticks, $(stat -c %s session.crv) bytes, $(grep -c '' recorded.txt) lines"

# --- played back without a window, then in one ------------------------------------------
start=$(date +%s%N)
timeout 120 ./Corvelane --replay session.crv --headless --hash-every 100 >headless.txt 2>headless.err
status=$?
echo "headless: $(( ($(date +%s%N) - start) / 1000000 )) ms for $end_tick ticks"
[ "$status" = 0 ] || fail headless "exit status $status: $(head -c 300 headless.err)"
# Standard error holds the one line that sums the replay up: its ticks, rounds and time.
grep -qE "^session.crv: $end_tick ticks, [0-9]+ rounds? ?.*, [0-9]+\.[0-9]{2} s\$" headless.err &&
  [ "$(grep -c '' headless.err)" = 1 ] || fail headless "standard error: $(head -c 300 headless.err)"
cmp -s recorded.txt headless.txt || fail headless "other lines: $(diff recorded.txt headless.txt | head -5)"

start_game --replay session.crv --hash-every 100 >screen.txt 2>screen.err || fail screen "no window: $(head -c 300 screen.err)"
sleep 3; running && import -window root replaying.png 2>/dev/null
# The replay runs in real time; a loaded machine may lag behind.
for ((i = 0; i < 2 * (end_tick / 100 + 60); i++)); do
  grep -q '^end at' screen.txt && break
  running || break
  sleep 0.5
done
sleep 1; running && import -window root replay_over.png 2>/dev/null
# "Replay over" holds the picture: no ticks run and nothing more is printed until Quit.
quit_game
[ "$status" = 0 ] || fail screen "exit status $status: $(head -c 300 screen.err)"
cmp -s recorded.txt screen.txt || fail screen "other lines: $(diff recorded.txt screen.txt | head -5)"
stop_x

# --- damaged replays and usage errors ---------------------------------------------------
# Runs the program headless; requires the status and exactly one line on standard error
# that holds the text, besides the summary of a replay that played.
expect_one_line() {
  local label=$1 want=$2 text=$3 got lines
  shift 3
  timeout 60 ./Corvelane "$@" >damaged.txt 2>damaged.err
  got=$?
  lines=$(grep -cvE ': [0-9]+ ticks, [0-9]+ rounds?.*, [0-9]+\.[0-9]{2} s$' damaged.err)
  if [ "$got" != "$want" ] || [ "$lines" != 1 ] || ! grep -qF -- "$text" damaged.err; then
    fail "$label" "status $got, $lines lines on standard error: $(head -c 300 damaged.err)"
  fi
}
size=$(stat -c %s session.crv)
cp session.crv other_version.crv
printf '\x07' | dd of=other_version.crv bs=1 seek=4 conv=notrunc status=none
head -c "$size" /dev/urandom >garbage.crv
printf 'CRVR' | dd of=garbage.crv conv=notrunc status=none
cut=$(( (size - 33) / 2 + 33 ))   # halfway through the blocks after the 33-byte header
head -c "$cut" session.crv >cut.crv
expect_one_line "other version" 1 "other_version.crv: made by another version of Corvelane" --replay other_version.crv --headless
expect_one_line "garbage" 1 "garbage.crv: " --replay garbage.crv --headless
expect_one_line "no file" 1 "none.crv: cannot be opened" --replay none.crv --headless
expect_one_line "cut short" 1 "cut.crv: cut short after tick " --replay cut.crv --headless --hash-every 100
# The replay cut short prints the lines of its whole blocks, as they were recorded.
last=$(sed -n 's/.*cut short after tick \([0-9]*\).*/\1/p' damaged.err)
[ -n "$last" ] && [ "$(sed "/^tick $last:/q" recorded.txt)" = "$(cat damaged.txt)" ] ||
  fail "cut short" "lines other than the recorded ones up to tick ${last:-?}"
# A reader of the hash lines that stops early stops neither the replay nor its status.
timeout 60 ./Corvelane --replay session.crv --headless --hash-every 1 2>unread.err | head -1 >/dev/null
piped=("${PIPESTATUS[@]}")
[ "${piped[0]}" = 0 ] || fail "lines left unread" "exit status ${piped[0]}: $(head -c 300 unread.err)"
expect_one_line "unknown option" 2 "unknown option --replays" --replays session.crv
expect_one_line "headless alone" 2 "--headless needs --replay FILE" --headless

echo "$failures failed"
[ $failures = 0 ] && rm -rf Corvelane libravik.so BORG9.ttf ResourceART
exit $((failures > 0))
