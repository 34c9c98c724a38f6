#!/usr/bin/env bash
# The real program with SDL's disk audio driver, which writes the mixed output (32-bit
# float stereo at 44.1 kHz) to a file:
# - five minutes of Skirmish fought at full volume never reach full scale;
# - with the effects at 0, every change of music (countdown to play, the menu, standings)
#   is a cross-fade: the output never jumps from one sample to the next further than the
#   music files themselves do;
# - a plasma shot puts sound into it; "sfx-" pressed ten times in the Sound menu makes the
#   next shot silent; the level is kept in "options.cfg" and comes back at the next start.
#   The music is set to 0 for this part so that only effects are heard.
# A spectrogram of the Skirmish capture is left in the current folder to look at.
#   sound_play.sh <game folder>
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xdotool_input.sh"
game=$(cd "$1" && pwd)
dir=$(mktemp -d "$PWD/sound_play.XXXXXX")
cp -r "$game/Corvelane" "$game/libravik.so" "$game/BORG9.ttf" "$game/ResourceART" "$dir/"
cd "$dir"

fifo=$(mktemp -u)
mkfifo "$fifo"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$fifo" >/dev/null 2>&1 &
xvfb_pid=$!
read -r -t 20 n <"$fifo"
rm -f "$fifo"
[ -n "${n:-}" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=:$n
xset m 1 1 2>/dev/null || true
pid=
trap '[ -n "$pid" ] && kill "$pid" 2>/dev/null; kill $xvfb_pid 2>/dev/null' EXIT

failures=0
fail() { echo "FAIL: $1"; failures=$((failures + 1)); }

# Held and let go slowly enough for slow software-rendered frames to see both. Under a
# heavy load a frame can still take longer and the game never sees the button down; the
# steps below that need a click to count check its effect and click again.
click() { xdotool mousedown 1; sleep 0.8; xdotool mouseup 1; sleep 0.4; }
# The menu cursor to the menu point (x, y): first to the lower-left corner, then across.
point() { nudge -1000 1000; sleep 0.2; nudge $(($1 - 3)) $((3 - $2)); sleep 0.3; }

start() {
  # --lan: a click that strays into the Join menu asks only this machine for games.
  SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$dir/$1" ./Corvelane --lan 127.0.0.1 >>stdout.txt 2>>stderr.txt &
  pid=$!
  wid=
  for ((i = 0; i < 300; i++)); do
    kill -0 "$pid" 2>/dev/null || break
    wid=$(xdotool search --name '^CorvelaneDBG' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.2
  done
  [ -n "$wid" ] || { echo "FAIL: no window: $(head -c 300 stderr.txt)"; exit 1; }
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool mousemove --window "$wid" 512 384
  sleep 3.5   # the countdown
}
quit() {
  hold_key Escape 0.4; sleep 0.6; point 510 360; click
  for ((i = 0; i < 50; i++)); do kill -0 "$pid" 2>/dev/null || break; sleep 0.2; done
  kill "$pid" 2>/dev/null
  wait "$pid"
  pid=
}
# Root-mean-square level of the capture between two byte offsets, whole, in 16-bit units.
level() {
  python3 -c "import sys, array, math
a = array.array('f'); a.frombytes(open(sys.argv[1], 'rb').read()[int(sys.argv[2]) & ~7:int(sys.argv[3]) & ~7])
print(int(32767 * math.sqrt(sum(v * v for v in a) / len(a))) if a else 0)" "$@"
}
# The largest sample of a capture and how many samples a 16-bit device would play at full
# scale.
peaks() {
  python3 -c "import sys, array
a = array.array('f'); a.frombytes(open(sys.argv[1], 'rb').read())
top = max(max(a), -min(a)) if a else 0
print(len(a) // 2, round(top, 4), sum(1 for v in a if abs(v) >= 32766.5 / 32767))" "$1"
}
# The largest step between neighbouring samples of one channel in 16-bit units, of a raw
# float stereo file (or of standard input with '-').
largest_step() {
  python3 -c "import sys, array
a = array.array('f'); a.frombytes((sys.stdin.buffer if sys.argv[1] == '-' else open(sys.argv[1], 'rb')).read())
step = 0.0
for ch in (0, 1):
    c = a[ch::2]
    step = max(step, max((abs(c[i] - c[i - 1]) for i in range(1, len(c))), default=0.0))
print(round(step * 32767))" "$1"
}
size() { stat -c %s "$1"; }
# Fires a plasma pair (the trigger acts on release) and prints two levels: of the 0.6 s
# before the release, and of the 0.6 s after it (a slow frame may delay the shot).
shot_levels() {
  local b0 b1 b2
  xdotool mousedown 1
  sleep 0.3; b0=$(size "$1"); sleep 0.6; b1=$(size "$1")
  xdotool mouseup 1
  sleep 0.6; b2=$(size "$1")
  echo "$(level "$1" "$b0" "$b1") $(level "$1" "$b1" "$b2")"
}

# --- five minutes of Skirmish at full volume: never at full scale ------------------------
printf 'game_mode=1\n' >options.cfg
start skirmish.raw
# Fights: steering, plasma bursts and charged shots, bombs, boost; now and then the menu,
# and once a forfeited round and the next one started. Fire also brings the craft back.
# Played until the capture holds five minutes of sound: under load the disk driver writes
# slower than real time. Eight minutes at most.
five_minutes=$((300 * 44100 * 8))
end=$((SECONDS + 480))
for ((k = 0; SECONDS < end && $(size skirmish.raw) < five_minutes; k++)); do
  case $((k % 8)) in
    0) nudge 200 -80; sleep 0.5; nudge -200 80 ;;
    1) hold_button 1 1.5 ;;
    2) for i in 1 2 3 4; do hold_button 1 0.25; sleep 0.1; done ;;
    3) hold_key w 1.0 ;;
    4) hold_key space 0.5 ;;
    5) nudge -150 60; sleep 0.4; nudge 150 -60 ;;
    6) for i in 1 2 3; do hold_button 1 0.3; hold_key space 0.2; done ;;
    7) if ((k % 48 == 23)); then
         hold_key Escape 0.4; sleep 0.6; point 60 360; click; sleep 3; hold_button 1 0.5   # forfeit, next round
       elif ((k % 16 == 7)); then
         hold_key Escape 0.4; sleep 1.5; hold_key Escape 0.4                             # the menu
       fi ;;
  esac
done
quit
read -r frames top full < <(peaks skirmish.raw)
echo "skirmish: $((frames / 44100)) s captured, largest sample $top of full scale, $full samples at full scale"
[ "$frames" -ge $((300 * 44100)) ] || fail "skirmish: only $frames frames captured in eight minutes"
[ "$full" = 0 ] || fail "skirmish: $full samples at full scale"
sox -t f32 -r 44100 -c 2 skirmish.raw -n remix - spectrogram -x 1200 -y 257 -t "Skirmish, five minutes" \
  -o "$dir/../skirmish_spectrogram.png" 2>/dev/null
rm -f skirmish.raw

# --- the music alone through every change: cross-fades, no jumps ------------------------
printf 'game_mode=1\nsfx_volume=0\n' >options.cfg
own=0
for m in music_calm music_drive; do
  s=$(sox "ResourceART/Sounds/$m.ogg" -t f32 - 2>/dev/null | largest_step -)
  [ "${s:-0}" -gt "$own" ] && own=$s
done
start music.raw   # the countdown's calm music, then the driving one at play
sleep 3
hold_key Escape 0.4; sleep 2                   # the menu: calm
hold_key Escape 0.4; sleep 0.3                 # closed again: driving
hold_key Escape 0.4; sleep 0.3                 # opened during that fade: calm
hold_key Escape 0.4; sleep 2                   # and closed: driving
hold_key Escape 0.4; sleep 0.6; point 60 360; click; sleep 2.5   # forfeit: the standings
hold_button 1 0.5; sleep 5                     # the next round's countdown, then play
quit
step=$(largest_step music.raw)
read -r frames top full < <(peaks music.raw)
echo "music changes: largest step $step, the music files' own $own (16-bit units); largest sample $top"
[ "$own" -gt 0 ] || fail "the music files could not be decoded"
awk -v t="$top" 'BEGIN { exit !(t > 0.1) }' || fail "no music was heard (largest sample $top)"
[ "$step" -le $((own + 2)) ] || fail "a music change jumps by $step, more than the music's own $own"
rm -f music.raw

# --- effects alone: a shot heard, silenced by "sfx-", and the level kept ----------------
printf 'music_volume=0\n' >options.cfg
start first.raw
sleep 3   # the craft meet in the middle at the start of play, with a din of hits
# The player's engine is an effect too: with effects on, a shot is never the only sound,
# so the level after the shot is compared with the level just before it: the shot adds
# its energy (a difference of squares) to the engine's steady hum.
heard=0
for try in 1 2 3; do
  read -r before after < <(shot_levels first.raw)
  echo "effects at 10: level $before before the shot, $after after it"
  [ $((after * after - before * before)) -gt 250000 ] && { heard=1; break; }
done
[ $heard = 1 ] || fail "no shot was heard"
# Options, Sound, then "sfx-" ten times, and the menu closed.
hold_key Escape 0.4; sleep 0.6
point 520 410; click; sleep 0.4   # Options
point 520 410; click; sleep 0.4   # Sound
point 60 360
# "sfx-" until options.cfg holds 0: it takes ten presses that the game saw, one step each.
sfx() { sed -n 's/^sfx_volume=//p' options.cfg; }
presses=0
while [ "$(sfx)" != 0 ] && [ $presses -lt 30 ]; do click; presses=$((presses + 1)); done
echo "sfx- pressed $presses times (ten needed; more when a slow frame missed a click)"
[ "$(sfx)" = 0 ] && [ $presses -ge 10 ] || fail "sfx- pressed $presses times left sfx_volume=$(sfx)"
import -window root "$dir/../sound_menu.png" 2>/dev/null
hold_key Escape 0.4; sleep 0.5
read -r before after < <(shot_levels first.raw)
echo "effects at 0: level $before before the shot, $after after it"
[ "$before $after" = "0 0" ] || fail "effects at 0 were heard ($before, $after)"
quit
grep -qx 'sfx_volume=0' options.cfg || fail "options.cfg: $(tr '\n' ' ' <options.cfg)"

start second.raw
read -r before after < <(shot_levels second.raw)
echo "after a restart: level $before before the shot, $after after it"
[ "$before $after" = "0 0" ] || fail "after a restart effects were heard ($before, $after)"
quit

[ $failures = 0 ] && { cd ..; rm -rf "$dir"; }
exit $((failures > 0))
