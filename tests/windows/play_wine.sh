#!/usr/bin/env bash
# The Windows package played under Wine, on a virtual X server of its own: unpacked from
# its zip, the game's window opens with its title; after a few seconds of play its frames
# are not blank and show the heads-up display's text; Escape opens the menu; the mouse
# moves the menu pointer onto "Options", "Input" and "Fire"; F, read through DirectInput,
# binds Fire (keycfg.cfg holds F's key code, the menu shows its name); "Back" twice and "Quit" end the program
# with status 0. "Net game" reads as two words at 1024 x 768, and again at 640 x 480 (the
# space's advance, which Wine's own glyph lists lose). Without the font file the text is
# drawn in the system's closest face, under a notice naming the file. Then a start on an X server without OpenGL: the game shows the failure
# in a message box and, once it is dismissed, ends with status 1. Screenshots stay in the
# working folder.
#   play_wine.sh PACKAGE.zip WINEPREFIX
# WINE names the Wine program when it is not wine64 on the path or under /usr/lib/wine.
set -uo pipefail
zip=$1
export WINEPREFIX=$2
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../e2e_play/virtual_x.sh"
source "$here/../e2e_play/xdotool_input.sh"
wine=${WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

shots=$PWD/shots
rm -rf Corvelane "$shots"
mkdir -p "$shots"
[ -f "$zip" ] || { echo "FAIL: no package $zip (tools/windows.sh makes it)" >&2; exit 1; }
cmake -E tar xf "$zip" || { echo "FAIL: the package does not unpack" >&2; exit 1; }
cd Corvelane

pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  "$wineserver" -k 2>/dev/null
  stop_x
}
trap finish EXIT
fail() { echo "FAIL: $*" >&2; grep -v '^ALSA' err.txt >&2 2>/dev/null; exit 1; }
running() { kill -0 "$pid" 2>/dev/null; }

# Starts the game and waits (at most 90 s: Wine starts, the game loads) for a window whose
# whole title matches the pattern; sets window to it.
start_game() {
  "$wine" Corvelane.exe >/dev/null 2>err.txt &
  pid=$!
  window=
  local i
  for ((i = 0; i < 450; i++)); do
    window=$(xdotool search --name "$1" 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && return 0
    running || fail "the game ended before its window opened"
    sleep 0.2
  done
  fail "no window named $1"
}
# Waits (at most 30 s) for the game to end, and sets status to its exit status.
wait_end() {
  local i
  for ((i = 0; i < 150; i++)); do running || break; sleep 0.2; done
  running && fail "$1"
  wait "$pid"
  status=$?
  pid=
}

# The window's client area on the screen, as an ImageMagick geometry.
area() {
  local x y
  eval "$(xdotool getwindowgeometry --shell "$window")"
  x=$X y=$Y
  echo "1024x768+$x+$y"
}
shot() { import -window root -crop "$client" +repage "$shots/$1.png" || fail "screenshot $1"; }
# White pixels (text) within a part of the window (WxH+X+Y).
white() { convert "$shots/$1.png" -crop "$2" +repage -fx 'r>0.85 && g>0.85 && b>0.85 ? 1 : 0' \
            -format '%[fx:int(mean*w*h+0.5)]' info:; }
# The pixels that are white in one part of a screenshot and not in another of its size, or
# the other way round: 0 when both show the same glyph.
glyph_difference() {
  local text='r>0.85 && g>0.85 && b>0.85 ? 1 : 0'
  convert "$shots/$1.png" \( -clone 0 -crop "$2" +repage -fx "$text" \) \( -clone 0 -crop "$3" +repage -fx "$text" \) \
    -delete 0 -compose difference -composite -format '%[fx:int(mean*w*h+0.5)]' info:
}
colours() { convert "$shots/$1.png" -format '%k' info:; }
# The widest run of columns without text between the first and the last column with some,
# in a part of a screenshot (WxH+X+Y): a word gap is as wide as a letter. Text is drawn
# pure white; the clouds and the engine's glow behind it are not quite.
widest_gap() {
  convert "$shots/$1.png" -crop "$2" +repage -fx 'r>0.99 && g>0.99 && b>0.99 ? 1 : 0' \
    -scale "${2%%x*}x1!" -depth 8 gray:- | od -An -v -tu1 |
    awk '{ for (i = 1; i <= NF; i++) ink[n++] = $i > 0 }
         END { first = -1; widest = 0
               for (i = 0; i < n; i++) if (ink[i]) { if (first >= 0 && i - last - 1 > widest) widest = i - last - 1
                                                     if (first < 0) first = i; last = i }
               print widest }'
}
# The 32-bit word at a byte offset of keycfg.cfg.
word() { od -A n -t d4 -j "$1" -N 4 keycfg.cfg | tr -d ' '; }

# Wine's processes of this prefix, the desktop among them, stay on the X server they
# started with: none is left from before, and the prefix is made with the display here.
"$wineserver" -k 2>/dev/null
start_x
timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || fail "the Wine prefix could not be made"
start_game '^CorvelaneDBG'
timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
client=$(area)
# A few seconds of play before anything is driven: Wine and the software renderer are slow
# to start.
sleep 4
running || fail "the game ended at its start"
shot play
[ "$(colours play)" -gt 1000 ] || fail "the first frames are blank"
# The missile and bomb counts, white in their dark boxes at the bottom right.
[ "$(white play 100x50+800+595)" -gt 50 ] && [ "$(white play 100x50+760+668)" -gt 50 ] ||
  fail "no heads-up display text"

# The menu over the game: "Resume" and "Forfeit" on the left, below the horizon.
hold_key Escape 0.3
sleep 1
shot menu
[ "$(white menu 180x24+178+398)" -gt 300 ] || fail "Escape did not open the menu"
# "Net game": letters of 30 pixels, the space as wide; inside a word no gap is half that.
gap=$(widest_gap menu 250x22+424+449)
[ "$gap" -ge 20 ] || fail "\"Net game\" at 1024 x 768 shows no word gap (widest gap $gap pixels)"

# The pointer to the corner, then onto "Options"; "Input", then "Fire", which waits for
# a key: F binds it.
nudge -1000 1000; sleep 0.3
nudge 507 -407; sleep 0.5
shot menu_options
hold_button 1 0.3; sleep 1
running || fail "the click on Options ended the program"
shot options
nudge -450 50; sleep 0.5
hold_button 1 0.3; sleep 1
shot input
nudge 0 -50; sleep 0.5
hold_button 1 0.3; sleep 1
shot input_prompt
hold_key f 0.3; sleep 1
shot input_fire_f
[ -f keycfg.cfg ] || fail "no keycfg.cfg: the pointer never reached Fire"
[ "$(word 16)" = 33 ] || fail "keycfg.cfg holds $(word 16) for Fire, not 33 (F)"
[ "$(word 0)" = 17 ] || fail "keycfg.cfg lost Boost"
# The row reads "Fire: F": the key's name from the plug-in is drawn as the F that begins
# "Fire", six letters of 30 pixels (the space among them) to its right, and nothing
# follows it. A letter is about 150 white pixels; the moving scene behind the menu may put
# a few bright ones anywhere.
[ "$(glyph_difference input_fire_f 26x26+179+346 26x26+359+346)" -le 8 ] &&
  [ "$(white input_fire_f 200x26+386+346)" -le 8 ] || fail "the Input menu does not show F's name beside Fire"

# "Back" to the options, "Back" to the main menu, then "Quit".
nudge 250 150; sleep 0.5
hold_button 1 0.3; sleep 1
nudge 200 -100; sleep 0.5
hold_button 1 0.3; sleep 1
running || fail "Back ended the program"
shot quit_hover
hold_button 1 0.3
wait_end "Quit did not end the program"
[ "$status" -eq 0 ] || fail "Quit ended the program with status $status"
echo "played, bound F to Fire and quit with status 0"

# The same menu in a window of 640 x 480: the text is smaller, the gap still a letter wide.
printf 'screen_width=640\nscreen_height=480\n' >options.cfg
start_game '^CorvelaneDBG'
timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 4
client=$(area | sed 's/^1024x768/640x480/')
hold_key Escape 0.3
sleep 1
shot menu_640
gap=$(widest_gap menu_640 160x15+263+281)
[ "$gap" -ge 12 ] || fail "\"Net game\" at 640 x 480 shows no word gap (widest gap $gap pixels)"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
rm -f options.cfg
echo "\"Net game\" reads as two words at 1024 x 768 and at 640 x 480"

# Without the font file: the heads-up display's text in another face, and the notice.
mv BORG9.ttf BORG9.ttf.away
start_game '^CorvelaneDBG'
timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
client=$(area)
sleep 4
shot no_font
mv BORG9.ttf.away BORG9.ttf
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=
grep -q '^BORG9.ttf: cannot be opened' err.txt || fail "the missing font was not told: $(head -c 300 err.txt)"
# The notice's text is orange on its dark band at the top.
notice=$(convert "$shots/no_font.png" -crop 1024x60+0+0 +repage -fx 'r>0.8 && g>0.6 && g<0.9 && b<0.45 ? 1 : 0' \
  -format '%[fx:int(mean*w*h+0.5)]' info:)
[ "$notice" -gt 100 ] || fail "no notice of the missing font on the screen"
[ "$(white no_font 100x50+800+595)" -gt 30 ] || fail "without its font the game draws no text"
echo "without its font: the text in another face, and a notice"

# An X server without OpenGL: no pixel format can be set, and the game says so in a
# message box titled as the game, then ends with status 1.
"$wineserver" -k 2>/dev/null
stop_x
start_x -extension GLX
start_game '^Corvelane$'
sleep 1
import -window root "$shots/no_opengl.png"
grep -q '^Corvelane: Cannot set up OpenGL on the game window' err.txt || fail "the failure was not told"
timeout 10 xdotool windowfocus --sync "$window" 2>/dev/null || xdotool windowfocus "$window"
sleep 0.5
xdotool key Return
wait_end "the program did not end after its message box"
[ "$status" -eq 1 ] || fail "a start without OpenGL ended with status $status, not 1"
echo "a start without OpenGL: a message box, then status 1"
echo "play_wine: 1 passed, 0 failed"
