#!/usr/bin/env bash
# Network play of the real program on this machine: every player's game in a window on a
# virtual X server of its own, played with xdotool; every joiner behind tools/relay at a
# 100 ms round trip and 5 % loss; every program on 127.0.0.1, on ports the system chose.
#  1. Skirmish: a host in a window (--host 0 --players 2) and a joiner play until both have
#     the state of tick TICKS; Tab held shows the scoreboard on both; the host gives the
#     first round up through the menu and starts the next with fire, and random datagrams
#     hit the host's port meanwhile. Both print the same hash lines, and both end with
#     status 0. Both record the game, and each recording replays headless to the lines its
#     program printed.
#  2. A dedicated host (the server program) with two joiners, random datagrams at its port too: the
#     same lines on all three; then one joiner's program is killed mid-round, both others
#     say he left and go on with the same lines; a third joiner comes in while the game
#     runs, watches, is seated at the next round start and plays on in step with the others
#     for 1000 ticks more; the dedicated host sleeps while nobody plays, and SIGTERM ends it
#     with status 0. It kept that game in its replays folder, which replays to its lines.
#  3. A joiner of another build (this program with its build identifier changed) is refused
#     by the dedicated host, which gathers anew after the game; both sides say why, and the
#     joiner, quit, ends with status 1. Once the dedicated host has gone, a join to its port
#     says that no game answered there, within seconds.
#  4. The Net game menu: a plain game hosts from its menu (on a port the system chose,
#     --port 0); another, asking only 127.0.0.1 at that port (--lan), lists the game and
#     joins it with a click on its row 2 s after opening its Join menu (clicked again if a
#     loaded machine lost the click); both lobbies list Mia and Max, as both programs say
#     and their pictures show; the host starts it with a click beside the buttons, the
#     lobby closes on both, and both print the same lines. Each ends the game it played
#     alone first with its end line, and Mia's recording of hers replays to the same lines.
#   net_runs.sh <game folder> <relay program> <generated build_id.cpp> <ticks>
# Screenshots and the files of a failed run stay in net_runs/ in the current folder.
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/xdotool_input.sh"
source "$here/virtual_x.sh"
source "$here/wait_for.sh"
game=$(cd "$1" && pwd)
relay=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
build_id_source=$3
ticks=$4
out=$PWD/net_runs
rm -rf "$out"
mkdir -p "$out"
cp -r "$game/Corvelane" "$game/corvelane-server" "$game/libravik.so" "$game/BORG9.ttf" "$game/ResourceART" "$out/"
cd "$out"
export SDL_AUDIODRIVER=dummy
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"

failures=0
fail() { echo "FAIL [$1]: $2" >&2; failures=$((failures + 1)); }

# Every process started here, ended on the way out.
started=()
xservers=()
cleanup() {
  local p
  for p in "${started[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${xservers[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT
trap 'exit 1' TERM INT

start_x; x1=$DISPLAY; xservers+=("$xvfb_pid")
start_x; x2=$DISPLAY; xservers+=("$xvfb_pid")
unset DISPLAY

# A folder of its own for each player (its settings, key bindings, logs and desync report),
# made once.
player_dir() {
  [ -d "$1" ] && return
  mkdir "$1"
  ln -sf ../Corvelane ../corvelane-server ../libravik.so ../BORG9.ttf ../ResourceART "$1/"
  # Skirmish, Ace pilots, a small window (the menu is reached with the same mouse moves).
  printf 'game_mode=1\npilot_skill=2\nscreen_width=640\nscreen_height=480\n' >"$1/options.cfg"
}


# Starts a player: start_player NAME DISPLAY ARGS...; its pid in $pid, its window in $wid.
start_player() {
  local name=$1 display=$2 i
  shift 2
  player_dir "$name"
  # --lan (unless given): a click that strays into the Join menu asks only this machine.
  case " $* " in *" --lan "*) ;; *) set -- "$@" --lan 127.0.0.1 ;; esac
  # Every menu opened or closed and every item chosen is a line of err.txt ("menu: ...").
  set -- "$@" --say-menus
  (cd "$name" && DISPLAY=$display exec ./Corvelane "$@" >out.txt 2>err.txt) &
  pid=$!
  started+=("$pid")
  wid=
  for ((i = 0; i < 300; i++)); do
    kill -0 "$pid" 2>/dev/null || return 1
    wid=$(DISPLAY=$display xdotool search --onlyvisible --name '^CorvelaneDBG' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.2
  done
  [ -n "$wid" ] || return 1
  # Focused once it shows: a display whose focused window has closed sends keys nowhere
  # until another window takes the focus, which an unmapped one cannot.
  DISPLAY=$display xdotool windowfocus --sync "$wid" 2>/dev/null || DISPLAY=$display xdotool windowfocus "$wid" 2>/dev/null
  DISPLAY=$display xdotool mousemove --window "$wid" 320 240 2>/dev/null
}

# A relay in front of the host's port $1 with seed $2: the port to join in $joinport.
start_relay() {
  "$relay" --to "127.0.0.1:$1" --delay 50 --loss 5 --seed "$2" --seconds 900 >"relay$2.txt" 2>&1 &
  started+=("$!")
  wait_for "relay$2.txt" '^relay ' 10 || return 1
  joinport=$(sed -n 's/^relay 127.0.0.1:\([0-9]*\) .*/\1/p' "relay$2.txt")
}

host_port() { sed -n 's/^Hosting on port \([0-9]*\)$/\1/p' "$1/err.txt"; }

# The hash lines of a player; the last tick it printed.
lines() { grep -E '^(tick|round) ' "$1/out.txt"; }
last_tick() { sed -n 's/^tick \([0-9]*\):.*/\1/p' "$1/out.txt" | tail -1; }
reached() {
  local p t
  for p in "$@"; do
    t=$(last_tick "$p")
    [ -n "$t" ] && [ "$t" -ge "$ticks" ] || return 1
  done
}

# A few seconds of play on display $1: steering, boost, both triggers, a gesture, a turn.
play() {
  local d=$1
  DISPLAY=$d nudge 120 -60; DISPLAY=$d nudge -120 60
  DISPLAY=$d hold_key w 0.4
  DISPLAY=$d hold_button 1 0.3
  DISPLAY=$d hold_key space 0.3
  DISPLAY=$d xdotool mousedown 3; sleep 0.15; DISPLAY=$d nudge 150 0; sleep 0.15; DISPLAY=$d xdotool mouseup 3
  DISPLAY=$d nudge -150 0
  DISPLAY=$d hold_key a 0.3
}

# A click on display $1 at the cursor offsets $2 $3 from the lower left corner. The menus
# see a key or button only if a frame finds it down, and a frame drawn in software on a
# loaded machine can take longer than a quick press: each is held a second.
click_at() {
  DISPLAY=$1 nudge -1000 1000; sleep 0.3
  DISPLAY=$1 nudge "$2" "$3"; sleep 0.5
  DISPLAY=$1 hold_button 1 1
}

# Where the keys and clicks of display $1 go, for a failure's message: its focused window
# (the game's is $2) and the pointer, held within the game's window while the game reads it.
input_state() {
  echo "focus on $(DISPLAY=$1 xdotool getwindowfocus 2>&1), the game's window is $2; pointer $(DISPLAY=$1 xdotool getmouselocation 2>&1)"
}

# The menu player $1 shows as it last said ("Main", "Net game", "Lobby", "closed", ...;
# empty before any), and how many lines on menus opened, closed and chosen it has printed
# (those on who a lobby lists are not counted).
menu_state() { grep '^menu: ' "$1/err.txt" | grep -v -e '^menu: chose ' -e '^menu: people' | tail -1 | cut -c7-; }
menu_lines() { grep '^menu: ' "$1/err.txt" | grep -vc '^menu: people'; }
# Waits up to $3 seconds for player $1 to print more than $2 menu lines.
menu_moved() {
  local i
  for ((i = 0; i < $3 * 5; i++)); do
    # A click's "chose" line comes just before the line of the menu it opens.
    [ "$(menu_lines "$1")" -gt "$2" ] && { sleep 0.3; return 0; }
    sleep 0.2
  done
  return 1
}

# Opens the Net game menu of player $1 on display $2, each step taken once the game has
# said that the last one took effect: Escape until the main menu is open (it closes any
# other menu first), then a click on its "Net game". A key or click the game missed under
# load is given again; one that chose another item is undone by the next Escape. Fails,
# naming the menus the game went through, when the Net game menu is not open after 8 steps.
open_net_menu() {
  local name=$1 d=$2 step n
  for ((step = 0; step < 8; step++)); do
    [ "$(menu_state "$name")" = "Net game" ] && return 0
    n=$(menu_lines "$name")
    if [ "$(menu_state "$name")" = Main ]; then
      click_at "$d" 400 -307
    else
      DISPLAY=$d hold_key Escape 1
    fi
    menu_moved "$name" "$n" 5
  done
  [ "$(menu_state "$name")" = "Net game" ] && return 0
  fail "$name" "the Net game menu did not open: $(grep '^menu: ' "$name/err.txt" | tail -8 | tr '\n' ';')"
  return 1
}

# A main menu item on display $1, chosen with the cursor from the lower left corner.
choose() {
  DISPLAY=$1 hold_key Escape 1; sleep 1
  click_at "$@"
}

# Per mille of the pixels of picture $1 within box $2 (WIDTHxHEIGHT+X+Y) for which the
# ImageMagick expression $3 holds.
share() { convert "$1" -crop "$2" +repage -fx "$3" -format '%[fx:round(1000*mean)]' info: 2>/dev/null || echo 0; }
# Whether box $2 of picture $1 holds a menu label: its white letters and their black edges
# (the sky, its clouds and the terrain behind have neither pure white nor black).
label_in() {
  [ "$(share "$1" "$2" 'r>0.97&&g>0.97&&b>0.97')" -ge 10 ] && [ "$(share "$1" "$2" 'r<0.1&&g<0.1&&b<0.1')" -ge 10 ]
}

# Tab held on display $2 shows the scoreboard over window $3 of player $1: a dark table
# across the upper half of the picture, with its grey column headings, where the picture
# just before shows the sky and the terrain. The boxes are those of a 640 x 480 window; a
# slow frame is waited for, up to 10 s.
scoreboard_shown() {
  local name=$1 d=$2 w=$3 box=608x240+16+40 dark='r<0.25&&g<0.25&&b<0.3' before after=0 grey=0 i
  DISPLAY=$d import -window "$w" "${name}_no_scores.png" 2>/dev/null
  before=$(share "${name}_no_scores.png" "$box" "$dark")
  DISPLAY=$d xdotool keydown Tab
  for ((i = 0; i < 10; i++)); do
    sleep 1
    DISPLAY=$d import -window "$w" "${name}_scores.png" 2>/dev/null
    after=$(share "${name}_scores.png" "$box" "$dark")
    grey=$(share "${name}_scores.png" "$box" 'abs(r-0.6)<0.03&&abs(g-0.6)<0.03&&abs(b-0.6)<0.03')
    [ "$after" -ge 600 ] && [ "$grey" -ge 2 ] && break
  done
  DISPLAY=$d xdotool keyup Tab
  [ "$after" -ge 600 ] && [ "$grey" -ge 2 ] && [ $((after - before)) -ge 300 ] ||
    fail "$name" "Tab showed no scoreboard: $after per mille of the table's box dark with Tab, $before without, $grey grey ($(input_state "$d" "$w"))"
}

# Ends a player with SIGTERM (the window closed) and requires exit status $2.
quit_player() {
  local name=$1 want=$2 p=$3 status i
  kill "$p" 2>/dev/null
  for ((i = 0; i < 100; i++)); do kill -0 "$p" 2>/dev/null || break; sleep 0.2; done
  wait "$p"
  status=$?
  [ "$status" = "$want" ] || fail "$name" "exit status $status, not $want: $(head -c 300 "$name/err.txt")"
}

# The first lines of every player, as many as the one that printed fewest, must be the
# same, and reach tick TICKS.
same_lines() {
  local label=$1 first=$2 p n least=
  shift 2
  for p in "$first" "$@"; do
    n=$(lines "$p" | grep -c '')
    [ -z "$least" ] || [ "$n" -lt "$least" ] && least=$n
  done
  [ "$least" -ge $((ticks / 500 + 1)) ] || fail "$label" "only $least hash lines"
  for p in "$@"; do
    cmp -s <(lines "$first" | head -n "$least") <(lines "$p" | head -n "$least") ||
      fail "$label" "$p printed other lines than $first: $(diff <(lines "$first" | head -n "$least") <(lines "$p" | head -n "$least") | head -4)"
  done
  echo "$label: $least lines the same, up to $(lines "$first" | head -n "$least" | tail -1)"
}

# 200 datagrams of random bytes at a host's own port $1, as from a stranger.
garbage_at() {
  local i
  for ((i = 0; i < 200; i++)); do
    head -c $((RANDOM % 600 + 1)) /dev/urandom >"/dev/udp/127.0.0.1/$1" 2>/dev/null
  done
}

# Plays on both displays until the command given succeeds or $1 seconds are up.
play_until() {
  local end=$((SECONDS + $1))
  shift
  while [ $SECONDS -lt $end ] && ! "$@"; do
    play "$x1"
    play "$x2"
  done
  "$@"
}
# ... until every named player has reached tick TICKS.
play_until_reached() { play_until "$1" reached "${@:2}"; }

# The lines of a player that came in late ($2) must all be among those of one there from
# the start ($3), with at least one of a tick past $4.
late_lines() {
  local label=$1 late=$2 whole=$3 after=$4 missing
  missing=$(comm -23 <(lines "$late" | sort) <(lines "$whole" | sort) | head -3)
  [ -z "$missing" ] || fail "$label" "$late printed lines $whole did not: $missing"
  [ "$(last_tick "$late")" -gt "$after" ] 2>/dev/null || fail "$label" "$late printed no line past tick $after"
  echo "$label: $(lines "$late" | grep -c '') lines the same, from $(lines "$late" | head -1) to $(lines "$late" | tail -1)"
}

# --- 1. a host in a window and a joiner --------------------------------------------------
start_player host "$x1" --host 0 --players 2 --name Hosta --hash-every 500 --record ../host.crv ||
  fail host "no window: $(head -c 300 host/err.txt)"
host_pid=$pid host_window=$wid
wait_for host/err.txt '^Hosting on port ' 30 || fail host "no port: $(head -c 300 host/err.txt)"
port=$(host_port host)
start_relay "$port" 1 || fail relay "no relay: $(head -c 300 relay1.txt)"
start_player joiner "$x2" --join "127.0.0.1:$joinport" --name Joe --hash-every 500 --record ../joiner.crv ||
  fail joiner "no window: $(head -c 300 joiner/err.txt)"
joiner_pid=$pid joiner_window=$wid
wait_for joiner/out.txt '^tick 0: ' 60 || fail joiner "the game did not start: $(head -c 300 joiner/err.txt)"
sleep 3   # the countdown
DISPLAY=$x1 import -window root host_playing.png 2>/dev/null
DISPLAY=$x2 import -window root joiner_playing.png 2>/dev/null
scoreboard_shown host "$x1" "$host_window"
scoreboard_shown joiner "$x2" "$joiner_window"
garbage_at "$port"
play "$x1"; play "$x2"
# "Forfeit", tried again while the round goes on: a slow frame can swallow a click (and
# the Escape of the next try then closes the menu the last one left open).
for try in 1 2 3; do
  choose "$x1" 150 -357
  wait_for host/out.txt '^round 1 over at tick ' 20 && break
done
grep -q '^round 1 over at tick ' host/out.txt || fail host "the round given up did not end"
sleep 1
DISPLAY=$x2 import -window root joiner_standings.png 2>/dev/null
DISPLAY=$x1 hold_button 1 0.4   # the next round
play_until_reached 300 host joiner || fail "host and joiner" "tick $ticks not reached: host $(last_tick host), joiner $(last_tick joiner)"
quit_player joiner 0 "$joiner_pid"
wait_for host/err.txt '^Joe left$' 30 || fail host "not told that Joe left: $(tail -c 300 host/err.txt)"
DISPLAY=$x1 import -window root host_alone.png 2>/dev/null
quit_player host 0 "$host_pid"
same_lines "host and joiner" host joiner
grep -q '^round 1 over at tick ' joiner/out.txt || fail joiner "no round over line"
# Each recording replays to every line its program printed, and ends.
for p in host joiner; do
  ./Corvelane --replay "$p.crv" --headless --hash-every 500 >"$p/replayed.txt" 2>"$p/replay_err.txt" ||
    fail "$p" "the recording does not replay: $(head -c 300 "$p/replay_err.txt")"
  tail -1 "$p/replayed.txt" | grep -q '^end at tick ' || fail "$p" "the replay has no end line"
  cmp -s <(lines "$p") <(grep -E '^(tick|round) ' "$p/replayed.txt") ||
    fail "$p" "the recording replays other lines: $(diff <(lines "$p") <(grep -E '^(tick|round) ' "$p/replayed.txt") | head -4)"
  echo "$p's recording: $(grep -cE '^(tick|round) ' "$p/replayed.txt") lines as printed"
done

# --- 2. a dedicated host and two joiners -------------------------------------------------
player_dir dedicated
(cd dedicated && exec ./corvelane-server --host 0 --players 2 --hash-every 500 >out.txt 2>err.txt) &
dedicated_pid=$!
started+=("$dedicated_pid")
wait_for dedicated/err.txt '^Hosting on port ' 30 || fail dedicated "no port: $(head -c 300 dedicated/err.txt)"
port=$(host_port dedicated)
# Nobody plays yet: it waits for the link, not in a busy loop.
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
before=$(cpu "$dedicated_pid"); sleep 3; after=$(cpu "$dedicated_pid")
[ $((after - before)) -lt 30 ] || fail dedicated "$((after - before)) clock ticks of CPU in 3 s while idle"
start_relay "$port" 2 || fail relay "no relay: $(head -c 300 relay2.txt)"
start_player ann "$x1" --join "127.0.0.1:$joinport" --name Ann --hash-every 500 || fail ann "no window: $(head -c 300 ann/err.txt)"
ann_pid=$pid
start_relay "$port" 3 || fail relay "no relay: $(head -c 300 relay3.txt)"
start_player bob "$x2" --join "127.0.0.1:$joinport" --name Bob --hash-every 500 || fail bob "no window: $(head -c 300 bob/err.txt)"
bob_pid=$pid
wait_for dedicated/out.txt '^tick 0: ' 60 || fail dedicated "the game did not start: $(head -c 300 dedicated/err.txt)"
garbage_at "$port"
play_until_reached 300 dedicated ann bob ||
  fail "dedicated" "tick $ticks not reached: dedicated $(last_tick dedicated), ann $(last_tick ann), bob $(last_tick bob)"
DISPLAY=$x1 import -window root ann_playing.png 2>/dev/null
# Bob's program killed mid-round: after two silent seconds the host announces the tick from
# which a pilot flies his craft, and Ann and the host play on in step.
kill -KILL "$bob_pid"
wait "$bob_pid" 2>/dev/null
wait_for dedicated/err.txt 'Bob left' 30 || fail dedicated "not told that Bob left: $(tail -c 300 dedicated/err.txt)"
wait_for ann/err.txt 'Bob left' 30 || fail ann "not told that Bob left: $(tail -c 300 ann/err.txt)"
# Carol comes in while the game runs: she gets the host's state, watches the leading craft,
# and the next round start seats her.
start_relay "$port" 4 || fail relay "no relay: $(head -c 300 relay4.txt)"
start_player carol "$x2" --join "127.0.0.1:$joinport" --name Carol --hash-every 500 ||
  fail carol "no window: $(head -c 300 carol/err.txt)"
carol_pid=$pid
wait_for dedicated/err.txt '^Carol joined$' 60 || fail dedicated "Carol did not join: $(tail -c 300 carol/err.txt)"
wait_for carol/out.txt '^tick ' 60 || fail carol "no hash line: $(tail -c 300 carol/err.txt)"
DISPLAY=$x2 import -window root carol_watching.png 2>/dev/null
seated() { grep -q '^You fly from this round$' carol/err.txt; }
play_until 300 seated || fail carol "not seated at a round start: $(tail -c 300 carol/err.txt)"
DISPLAY=$x2 import -window root carol_playing.png 2>/dev/null
seat_tick=$(last_tick dedicated)
saved_ticks=$ticks
ticks=$((seat_tick + 1000))
play_until_reached 300 dedicated ann carol ||
  fail "after Carol came" "tick $ticks not reached: dedicated $(last_tick dedicated), ann $(last_tick ann), carol $(last_tick carol)"
quit_player carol 0 "$carol_pid"
quit_player ann 0 "$ann_pid"
same_lines "dedicated host and Ann after Bob was killed and Carol came" dedicated ann
late_lines "Carol, come in late" carol dedicated "$seat_tick"
ticks=$saved_ticks
same_lines "dedicated host and two joiners" dedicated ann bob

# --- 3. a joiner of another build ----------------------------------------------------------
# The same program with one bit of its build identifier changed, as another build has.
id=$(sed -n 's/.*return 0x\([0-9a-f]\{16\}\)ull.*/\1/p' "$build_id_source")
mkdir -p other
cp Corvelane libravik.so other/
found=$(perl -0777 -i -pe 'BEGIN { $id = pack("Q<", hex(shift)); $other = $id ^ "\x01" . "\0" x 7 } $n += s/\Q$id\E/$other/g; END { print STDERR "$n\n" }' "$id" other/Corvelane 2>&1)
if [ "${found:-0}" -ge 1 ] 2>/dev/null; then
  player_dir stranger
  ln -sf ../other/Corvelane stranger/Corvelane
  wait_for dedicated/err.txt '^Everyone has left' 30 || fail dedicated "the game did not end when its people left"
  start_player stranger "$x1" --join "127.0.0.1:$port" --name Zed || fail stranger "no window: $(head -c 300 stranger/err.txt)"
  stranger_pid=$pid
  wait_for stranger/err.txt 'This host runs another version of Corvelane' 60 ||
    fail stranger "not told it was refused: $(head -c 300 stranger/err.txt)"
  wait_for dedicated/err.txt 'Zed was refused: This host runs another version of Corvelane' 30 ||
    fail dedicated "did not say it refused Zed: $(tail -c 300 dedicated/err.txt)"
  sleep 1
  DISPLAY=$x1 import -window root refused.png 2>/dev/null
  quit_player stranger 1 "$stranger_pid"
else
  fail "another build" "the build identifier $id was not found in the program (${found:-nothing})"
fi
kill "$dedicated_pid"
for ((i = 0; i < 50; i++)); do kill -0 "$dedicated_pid" 2>/dev/null || break; sleep 0.2; done
wait "$dedicated_pid"
status=$?
[ "$status" = 0 ] || fail dedicated "exit status $status after SIGTERM: $(tail -c 300 dedicated/err.txt)"
# It kept the game it ran in the folder it named at its start, and nothing of the gathering
# that never started; the kept replay plays to every line the host printed.
grep -q '^Keeping the newest 20 replays of its games in .*/dedicated/replays$' dedicated/err.txt ||
  fail dedicated "the replays' folder is not named: $(head -c 300 dedicated/err.txt)"
kept=(dedicated/replays/*.crv)
if [ "${#kept[@]}" = 1 ] && [ -s "${kept[0]}" ]; then
  ./Corvelane --replay "${kept[0]}" --headless --hash-every 500 >dedicated/replayed.txt 2>dedicated/replay_err.txt ||
    fail dedicated "the kept replay does not replay: $(head -c 300 dedicated/replay_err.txt)"
  cmp -s <(lines dedicated) <(grep -E '^(tick|round) ' dedicated/replayed.txt | head -n "$(lines dedicated | grep -c '')") ||
    fail dedicated "the kept replay plays other lines: $(diff <(lines dedicated) <(grep -E '^(tick|round) ' dedicated/replayed.txt) | head -4)"
else
  fail dedicated "kept replays: ${kept[*]}"
fi
# Nobody hosts on that port now: a join there says so within seconds, and ends with status 1.
start_player nobody "$x1" --join "127.0.0.1:$port" --name Ned || fail nobody "no window: $(head -c 300 nobody/err.txt)"
wait_for nobody/err.txt "^No game answered at 127.0.0.1:$port\$" 8 ||
  fail nobody "not told that no game answered: $(head -c 300 nobody/err.txt)"
DISPLAY=$x1 import -window root no_answer.png 2>/dev/null
quit_player nobody 1 "$pid"

# --- 4. the Net game menu ------------------------------------------------------------------
# Cursor offsets from the lower left corner: the main menu's "Net game", the Net game menu's
# "Host" and "Join", the first row of the games found, a place beside every button. Each
# click is made once the game has said (--say-menus) that the menu it is meant for is open.
# A game is first played for 5 s: its first frames load the textures and are slow enough to
# miss a key. Without Mia's port the rest of the block has nothing to join: it stops there,
# with that one failure.
menu_game() {
  start_player mia "$x1" --port 0 --name Mia --hash-every 500 --record ../mia.crv || { fail mia "no window: $(head -c 300 mia/err.txt)"; return; }
  mia_pid=$pid mia_window=$wid
  wait_for mia/out.txt '^tick 500: ' 60 || fail mia "the game did not play 5 s: $(head -c 300 mia/err.txt)"
  for try in 1 2 3; do
    open_net_menu mia "$x1" || break
    click_at "$x1" 150 -407
    wait_for mia/err.txt '^Hosting on port ' 5 && break
  done
  port=$(host_port mia)
  if [ -z "$port" ]; then
    fail mia "did not host from the menu: $(grep -v '^menu: ' mia/err.txt | head -c 300) (menus: $(grep '^menu: ' mia/err.txt | tail -8 | tr '\n' ';')) ($(input_state "$x1" "$mia_window"))"
    return
  fi
  DISPLAY=$x1 import -window root mia_lobby.png 2>/dev/null
  # Max's game, started anew for every try: a click gone astray in a try can change a setting
  # or wait for a key to bind, which would spoil every later try in the same program.
  start_max() {
    rm -rf max
    start_player max "$x2" --lan "127.0.0.1:$port" --name Max --hash-every 500 || fail max "no window: $(head -c 300 max/err.txt)"
    max_pid=$pid max_window=$wid
    wait_for max/out.txt '^tick 500: ' 60 || fail max "the game did not play 5 s: $(head -c 300 max/err.txt)"
  }
  # The list asks every second and shows each answer at once: the row is clicked 2 s after
  # the Join menu opened, and again while Max has not joined (a click on an empty row, or on
  # the lobby's, does nothing).
  joined=
  for try in 1 2 3 4; do
    [ "$try" = 1 ] || quit_player max 0 "$max_pid"
    start_max
    open_net_menu max "$x2" || continue
    n=$(menu_lines max)
    click_at "$x2" 600 -407
    menu_moved max "$n" 5 && [ "$(menu_state max)" = Join ] || continue
    sleep 2
    DISPLAY=$x2 import -window root "max_join_list_$try.png" 2>/dev/null
    for click in 1 2 3; do
      click_at "$x2" 300 -617
      wait_for mia/err.txt '^Max joined$' 3 && { joined="try $try, click $click on the row"; break 2; }
    done
  done
  if [ -z "$joined" ]; then
    fail mia "Max did not join with a click on the list: $(grep -v '^menu: ' max/err.txt | tail -c 300) (menus: $(grep '^menu: ' max/err.txt | tail -8 | tr '\n' ';')) ($(input_state "$x2" "$max_window"))"
    return
  fi
  DISPLAY=$x1 import -window root mia_lobby_two.png 2>/dev/null
  # Both lobbies list both people, as each program says (--say-menus) and its picture shows:
  # a label in each of the first two rows of names (the boxes of a 640 x 480 window).
  for p in mia max; do
    if ! wait_for "$p/err.txt" '^menu: people \(Mia, Max\|Max, Mia\)$' 15; then
      fail "$p" "the lobby does not list Mia and Max: $(grep '^menu: people' "$p/err.txt" | tail -2 | tr '\n' ';')"
      continue
    fi
    [ $p = mia ] && d=$x1 w=$mia_window || d=$x2 w=$max_window
    DISPLAY=$d import -window "$w" "${p}_lobby_names.png" 2>/dev/null
    label_in "${p}_lobby_names.png" 300x25+30+211 && label_in "${p}_lobby_names.png" 300x25+30+239 ||
      fail "$p" "the lobby's picture shows no two names (${p}_lobby_names.png)"
  done
  # Fire, clicked beside the buttons, starts the game. Each printed the lines of the game it
  # played alone first: the network game's lines are those from its second "tick 0" on.
  net_lines() { lines "$1" | awk '/^tick 0: /{n++} n>=2'; }
  for try in 1 2 3; do
    click_at "$x1" 700 -300
    for ((i = 0; i < 25; i++)); do [ -n "$(net_lines max)" ] && break; sleep 0.2; done
    [ -n "$(net_lines max)" ] && break
  done
  net_reached() {
    local p t
    for p in mia max; do
      t=$(net_lines "$p" | sed -n 's/^tick \([0-9]*\):.*/\1/p' | tail -1)
      [ -n "$t" ] && [ "$t" -ge 1000 ] || return 1
    done
  }
  sleep 3
  DISPLAY=$x1 import -window root mia_playing.png 2>/dev/null
  DISPLAY=$x2 import -window root max_playing.png 2>/dev/null
  play_until 120 net_reached || fail "menu game" "tick 1000 not reached: $(tail -c 200 mia/err.txt) / $(tail -c 200 max/err.txt)"
  quit_player max 0 "$max_pid"
  quit_player mia 0 "$mia_pid"
  cmp -s <(net_lines mia | head -n 3) <(net_lines max | head -n 3) ||
    fail "menu game" "other lines: $(diff <(net_lines mia) <(net_lines max) | head -4)"
  echo "menu game (joined at $joined): $(net_lines max | head -n 3 | tail -1) on both"
  # The game each played alone ended as the network game began, with its end line; Mia's
  # recording of it, replayed, gives the same lines; the network game has no end line.
  for p in mia max; do
    awk '/^tick 0: /{n++} n<2' "$p/out.txt" >"$p/alone.txt"
    tail -1 "$p/alone.txt" | grep -q '^end at tick ' || fail "$p" "the game played alone has no end line: $(tail -1 "$p/alone.txt")"
    tail -1 "$p/out.txt" | grep -q '^end at' && fail "$p" "an end line after the network game: $(tail -1 "$p/out.txt")"
  done
  ./Corvelane --replay mia.crv --headless --hash-every 500 >mia/replayed.txt 2>mia/replay_err.txt ||
    fail mia "the recording does not replay: $(head -c 300 mia/replay_err.txt)"
  cmp -s mia/alone.txt mia/replayed.txt || fail mia "the recording replays other lines: $(diff mia/alone.txt mia/replayed.txt | head -4)"
}
menu_game

for p in host joiner dedicated ann bob carol mia max; do
  ls "$p"/desync-* >/dev/null 2>&1 && fail "$p" "wrote a desync report: $(ls "$p"/desync-*)"
done

echo "$failures failed"
[ $failures = 0 ] && rm -rf Corvelane corvelane-server libravik.so BORG9.ttf ResourceART other
exit $((failures > 0))
