#!/usr/bin/env bash
# Plays the real program on the X display: the countdown, steering with the mouse, boost,
# a plasma shot, the menu with "Options", Fire bound to F in "Input", a shot with F,
# "Forfeit" with the standings, F for the next round's countdown, and "Quit", which must
# end the program with status 0. Screenshots go to e2e/ in the
# program's folder; the game starts from its default keys and settings, and the player's
# own files there are put back at the end.
#   play_e2e.sh <folder with Corvelane and its assets>
set -uo pipefail
dir=$1
shots=$dir/e2e
mkdir -p "$shots"
cd "$dir"
for f in keycfg.cfg options.cfg; do
  [ -e "$f" ] && mv "$f" "$shots/$f.saved"
done
restore() {
  for f in keycfg.cfg options.cfg; do
    rm -f "$f"
    [ -e "$shots/$f.saved" ] && mv "$shots/$f.saved" "$f"
  done
}
trap restore EXIT
# The default settings but for the replays kept, which would fill the program's folder.
printf 'keep_replays=0\n' >options.cfg

fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }
shot() { import -window root "$shots/$1.png" || fail "screenshot $1"; }
running() { kill -0 "$pid" 2>/dev/null; }
# Pixels of the 1024x768 window area of a screenshot within 25% of a colour.
count() { convert "$shots/$1.png" -crop 1024x768+0+0 +repage -fuzz 25% -fill black +opaque "$2" \
            -fill white -opaque "$2" -format "%[fx:int(mean*w*h+0.5)]" info:; }
# The same within a part of the window (an ImageMagick geometry, WxH+X+Y).
count_in() { convert "$shots/$1.png" -crop "$3" +repage -fuzz 25% -fill black +opaque "$2" \
            -fill white -opaque "$2" -format "%[fx:int(mean*w*h+0.5)]" info:; }
# Bright yellow-green pixels (the glow of plasma trails; terrain is darker, sky and clouds
# bluer) in the window's middle band, above the heads-up display's bars.
green() { convert "$shots/$1.png" -crop 1024x400+0+150 +repage -fx "g>0.75 && g>b+0.3 ? 1 : 0" \
            -format "%[fx:int(mean*w*h+0.5)]" info:; }
# The 32-bit word at a byte offset of keycfg.cfg.
word() { od -A n -t d4 -j "$1" -N 4 keycfg.cfg | tr -d ' '; }
# Pixels that differ by more than 10% between two screenshots.
differ() { compare -metric AE -fuzz 10% "$shots/$1.png" "$shots/$2.png" null: 2>&1 | cut -d' ' -f1; }
# Moves the mouse by (dx, dy) in steps of at most 50 pixels, so that a pointer held in the
# window never meets the screen's edge on the way.
nudge() {
  local dx=$1 dy=$2 n i
  n=$(( (${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / 50 + 1 ))
  for ((i = 0; i < n; i++)); do
    xdotool mousemove_relative -- $(( dx * (i + 1) / n - dx * i / n )) $(( dy * (i + 1) / n - dy * i / n ))
    sleep 0.02
  done
}
# A click and a key press the game can see: it reads the button and key states once per
# tick, and a slow frame on a software renderer can hold up the ticks, so a press and
# release that both fall within one frame would pass unnoticed.
click() { xdotool mousedown 1; sleep 0.3; xdotool mouseup 1; }
press() { xdotool keydown "$1"; sleep 0.3; xdotool keyup "$1"; }
# The virtual cursor follows the mouse's own motion; pointer acceleration would distort it.
xset m 1 1 2>/dev/null || true

./Corvelane &
pid=$!
wid=$(timeout 30 xdotool search --sync --name '^CorvelaneDBG' | head -1) || fail "no window"
xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid"
xdotool mousemove --window "$wid" 512 384

# The countdown: a blue number in the middle of the screen over the camera's glide.
sleep 0.6
shot countdown
[ "$(count countdown 'rgb(0,128,255)')" -gt 20 ] || fail "no countdown number"

# Play: the mouse steers (the cursor is a joystick), so the view turns.
sleep 2.5
running || fail "program ended during the countdown"
shot play_start
nudge 300 -150
sleep 1.0
shot play_steered
[ "$(differ play_start play_steered)" -gt 20000 ] || fail "the view did not move"

# Boost, then fire: plasma bolts leave greenish trails.
xdotool keydown w; sleep 0.5; xdotool keyup w
nudge -300 150
sleep 0.3
for i in 1 2 3; do click; sleep 0.2; done
shot play_fire
running || fail "program ended in play"

# The menu over the game.
press Escape
sleep 0.5
shot menu
[ "$(differ play_fire menu)" -gt 1000 ] || fail "menu not drawn"

# Put the cursor in the corner (-384, -384), then on "Options" at menu point (510, 410).
nudge -1000 1000; sleep 0.2
nudge 507 -407; sleep 0.3
shot menu_options_hover
click; sleep 0.5
shot options
running || fail "the click on Options ended the program"
# "Input" (60, 360), then "Fire" (60, 410): the item waits for a key; F binds it.
nudge -450 50; sleep 0.3
click; sleep 0.5
shot input
running || fail "the click on Input ended the program"
nudge 0 -50; sleep 0.3
click; sleep 0.5
shot input_prompt
press f; sleep 0.5
shot input_fire_f
[ "$(word 16)" = 33 ] || fail "keycfg.cfg holds $(word 16) for Fire, not 33 (F)"
[ "$(word 0)" = 17 ] || fail "keycfg.cfg lost Boost"
[ "$(differ input_prompt input_fire_f)" -gt 50 ] || fail "the Fire item did not change after F"

# "Back" (310, 260) to the options menu, "Back" (510, 360) to the main menu, "Resume".
nudge 250 150; sleep 0.3
click; sleep 0.5
nudge 200 -100; sleep 0.3
click; sleep 0.5
running || fail "Back ended the program"
nudge -450 -50; sleep 0.3
click; sleep 0.5

# Fire with F, aiming straight ahead (the cursor back in the middle): the plasma glows
# ahead of the craft.
nudge 327 23
sleep 1
shot before_f
before=$(green before_f)
# A slow frame can hide the short glow: up to three tries.
fired=0
for i in 1 2 3; do
  press f; sleep 0.1
  shot after_f
  after=$(green after_f)
  [ "$after" -gt $((before + 20)) ] && { fired=1; break; }
done
[ "$fired" = 1 ] || fail "F did not fire: $before green pixels before, $after after"

# The menu again: "Forfeit" (60, 360) ends the round, and the standings show "You
# forfeited" in yellow over the world, in the band 95 to 135 pixels from the top.
press Escape; sleep 0.5
nudge -1000 1000; sleep 0.2
nudge 57 -357; sleep 0.3
click; sleep 0.8
shot standings
running || fail "Forfeit ended the program"
[ "$(count_in standings 'rgb(255,217,51)' 1024x40+0+95)" -gt 200 ] || fail "no standings after Forfeit"
# Fire (now F) starts the next round: its countdown number, no standings.
press f; sleep 0.5
shot next_round
[ "$(count_in next_round 'rgb(255,217,51)' 1024x40+0+95)" -lt 50 ] || fail "the standings stayed after fire"
[ "$(count next_round 'rgb(0,128,255)')" -gt 20 ] || fail "no countdown in the next round"

# The main menu once more; "Quit" (510, 360) ends the program.
press Escape; sleep 0.5
nudge 450 0; sleep 0.3
shot quit_hover
click
for i in $(seq 50); do running || break; sleep 0.2; done
running && fail "Quit did not end the program"
wait "$pid"
status=$?
[ "$status" -eq 0 ] || fail "exit status $status"
echo "e2e: 1 passed, 0 failed"
