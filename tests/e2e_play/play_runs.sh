#!/usr/bin/env bash
# Plays the real program with xdotool on a virtual X server of its own: mouse steering,
# boost, brake, hard turns, both triggers, mouse-stroke gestures and the menu opened and
# closed, then "Quit" from the menu. Each run plays in a scratch copy of the game folder.
#   play_runs.sh <game folder> full <seconds>
#       one long game with the default files; checks the frame rate in the title,
#       "keycfg.cfg", "gfxlog.txt" and "log.txt"
#   play_runs.sh <game folder> missing|truncated|garbage <seconds>
#       one short game per data file, with that file removed, cut to half its length or
#       replaced by random bytes of the same length; the sound files are all damaged in one
#       game (each is loaded at start and played when its moment comes), and each missing
#       or random one must be named by one line on standard error, as must every other
#       missing file but the bindings, which are written anew
# A run fails when the program dies by a signal or ends with any status but 0.
# Screenshots and the files of failed runs stay in play_runs/ in the current folder.
set -uo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/xdotool_input.sh"
source "$(dirname "${BASH_SOURCE[0]}")/virtual_x.sh"
game=$(cd "$1" && pwd)
mode=$2
seconds=$3
out=$PWD/play_runs
mkdir -p "$out"

files=(BORG9.ttf keycfg.cfg)
while read -r f; do files+=("$f"); done < <(cd "$game" && find ResourceART -type f ! -path 'ResourceART/Sounds/*' | sort)
[ -d "$game/ResourceART/Sounds" ] && files+=(ResourceART/Sounds)
[ ${#files[@]} -gt 20 ] || { echo "FAIL: no generated art in $game" >&2; exit 1; }

# The bindings the program writes when "keycfg.cfg" is missing: W, S, D, A, first mouse
# button, Space, second mouse button, then the four gesture patterns left zero.
default_keycfg() {
  local w
  for w in 17 31 32 30 259 57 260; do printf "\\x$(printf %02x $((w & 255)))\\x$(printf %02x $((w >> 8)))\\x00\\x00"; done
  head -c 64 /dev/zero
}
# Random bytes from a fixed seed, so that a failure can be repeated.
garbage() { LC_ALL=C awk -v n="$1" -v seed="$2" 'BEGIN { srand(seed); for (i = 0; i < n; i++) printf "%c", int(rand() * 256) }'; }

trap 'stop_x; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null' EXIT
trap 'exit 1' TERM INT

# --- input ------------------------------------------------------------------------------
running() { kill -0 "$pid" 2>/dev/null; }
titles=()
note_title() { titles+=("$(xdotool getwindowname "$wid" 2>/dev/null)"); }

# One step of play each; the steps cycle for the time of the run.
step() {
  case $(( $1 % 10 )) in
    0) nudge 220 -120; sleep 0.6; nudge -220 120 ;;                        # steer
    1) hold_key w 1.0 ;;                                                    # boost
    2) hold_key s 0.7 ;;                                                    # brake
    3) hold_key a 0.7; hold_key d 0.7 ;;                                    # hard turns
    4) hold_button 1 0.6 ;;                                                 # plasma
    5) hold_key space 0.6 ;;                                                # bomb
    6) xdotool mousedown 3; sleep 0.15; nudge 0 120; sleep 0.15; nudge -120 0
       sleep 0.15; xdotool mouseup 3; nudge 120 -120 ;;                     # stroke down, left
    7) xdotool mousedown 3; sleep 0.15; nudge 150 0; sleep 0.15
       xdotool mouseup 3; nudge -150 0 ;;                                   # stroke right
    8) hold_key Escape 0.3; sleep 0.8; hold_key Escape 0.3 ;;               # menu open, closed
    9) nudge -180 160; sleep 0.5; hold_button 1 0.4; nudge 180 -160 ;;     # steer and fire
  esac
}

# Starts the game in folder $1, plays for $2 seconds and quits through the menu. Sets
# `status` to the exit status and returns 1 when the program did not end by itself.
play() {
  local dir=$1 length=$2 shots=${3:-} i=0 end
  cd "$dir"
  start_x
  # Sound plays on SDL's dummy driver: mixed in real time, heard by no one.
  # --lan: a click that strays into the Join menu asks only this machine for games.
  SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} ./Corvelane --lan 127.0.0.1 >stdout.txt 2>stderr.txt &
  pid=$!
  wid=
  for ((i = 0; i < 150; i++)); do
    running || break
    wid=$(xdotool search --name '^CorvelaneDBG' 2>/dev/null | head -1)
    [ -n "$wid" ] && break
    sleep 0.2
  done
  titles=()
  if [ -n "$wid" ] && running; then
    xdotool windowfocus --sync "$wid" 2>/dev/null || xdotool windowfocus "$wid" 2>/dev/null
    xdotool mousemove --window "$wid" 512 384 2>/dev/null
    sleep 2.5   # the countdown
    end=$((SECONDS + length))
    i=0
    while running && [ $SECONDS -lt $end ]; do
      step $i
      note_title
      [ -n "$shots" ] && [ $i = 12 ] && import -window root "$shots/play.png" 2>/dev/null
      i=$((i + 1))
    done
    if running; then
      [ -n "$shots" ] && { hold_key Escape 0.3; sleep 0.5; import -window root "$shots/menu.png" 2>/dev/null; hold_key Escape 0.3; sleep 0.3; }
      # "Quit" of the main menu: the cursor to the corner, then to the item. A slow frame
      # can swallow a press; Escape toggles the menu, so another try opens it again.
      local try
      for try in 1 2 3; do
        hold_key Escape 0.4; sleep 0.6
        nudge -1000 1000; sleep 0.2
        nudge 507 -357; sleep 0.3
        hold_button 1 0.4
        for ((i = 0; i < 25; i++)); do running || break 2; sleep 0.2; done
      done
    fi
  fi
  for ((i = 0; i < 50; i++)); do running || break; sleep 0.2; done
  local ended=0
  running && { kill "$pid" 2>/dev/null; ended=1; }
  wait "$pid"
  status=$?
  pid=
  stop_x
  cd - >/dev/null
  return $ended
}

# Frame rates reported in the window title during the run, one per line.
frame_rates() { printf '%s\n' "${titles[@]}" | sed -n 's/^CorvelaneDBG: fps: //p'; }
# Fails when a reported frame rate is not above 0.
check_frame_rates() {
  local r
  for r in $(frame_rates); do
    awk -v r="$r" 'BEGIN { exit !(r > 0) }' || { echo "frame rate $r in the title"; return 1; }
  done
}

# What the program leaves beside itself: the extension string, every model read cleanly,
# and the bindings it was given or the defaults.
check_files() {
  local dir=$1 keycfg=$2 clean_models=$3
  [ -s "$dir/gfxlog.txt" ] && grep -q '^GL_' "$dir/gfxlog.txt" && grep -q 'GL_ARB_multitexture' "$dir/gfxlog.txt" \
    || { echo "gfxlog.txt does not hold the extension string"; return 1; }
  cmp -s "$dir/keycfg.cfg" "$keycfg" || { echo "keycfg.cfg is not as expected"; return 1; }
  [ -f "$dir/log.txt" ] || { echo "no log.txt"; return 1; }
  if [ "$clean_models" = 1 ] && [ -s "$dir/log.txt" ]; then echo "log.txt: $(head -c 300 "$dir/log.txt")"; return 1; fi
  return 0
}

scratch() {
  local dir
  dir=$(mktemp -d "$out/run.XXXXXX")
  cp -r "$game/Corvelane" "$game/libravik.so" "$game/BORG9.ttf" "$game/ResourceART" "$dir/"
  echo "$dir"
}

failures=0
fail() { echo "FAIL [$1]: $2" >&2; failures=$((failures + 1)); }

expected=$(mktemp)
default_keycfg >"$expected"

if [ "$mode" = full ]; then
  dir=$(scratch)
  mkdir -p "$out/shots"
  start=$SECONDS
  play "$dir" "$seconds" "$out/shots" || echo "full: the Quit clicks were lost in slow frames; ended by SIGTERM"
  [ "$status" = 0 ] || fail full "exit status $status: $(head -c 300 "$dir/stderr.txt")"
  [ -n "$(frame_rates)" ] || fail full "no frame rate in the title"
  msg=$(check_frame_rates) || fail full "$msg"
  msg=$(check_files "$dir" "$expected" 1) || fail full "$msg"
  echo "full: $((SECONDS - start)) s, frame rates: $(frame_rates | tr '\n' ' ')"
  [ $failures = 0 ] && rm -rf "$dir"
  rm -f "$expected"
  exit $((failures > 0))
fi

for f in "${files[@]}"; do
  dir=$(scratch)
  keycfg=$expected
  targets=("$f")
  [ -d "$dir/$f" ] && mapfile -t targets < <(cd "$dir" && find "$f" -type f | sort)
  for t in "${targets[@]}"; do
    case $mode in
      missing) rm -f "$dir/$t" ;;
      truncated|garbage)
        [ "$t" = keycfg.cfg ] && cp "$expected" "$dir/$t"
        size=$(stat -c %s "$dir/$t")
        if [ "$mode" = truncated ]; then
          truncate -s $((size / 2)) "$dir/$t"
        else
          garbage "$size" "${#t}" >"$dir/$t"
        fi
        # A bindings file that exists is read, never written back.
        if [ "$t" = keycfg.cfg ]; then keycfg=$(mktemp); cp "$dir/$t" "$keycfg"; fi ;;
      *) echo "unknown mode $mode" >&2; exit 2 ;;
    esac
  done
  label="$mode $f"
  ok=1
  # A slow frame can swallow every Quit click; the game is then ended by SIGTERM, which it
  # answers with a normal exit, so a crash still shows in the status below.
  play "$dir" "$seconds" || echo "$label: the Quit clicks were lost in slow frames; ended by SIGTERM"
  # A virtual server that drops its first connection (seen while several test programs
  # start servers at once) is the test machine's fault, not the game's: one more try on a
  # new server. The game's own answer to a missing display has a test of its own.
  if [ "$status" = 1 ] && grep -q 'no display can be opened' "$dir/stderr.txt"; then
    echo "$label: the virtual display refused the game ($(head -c 200 "$dir/stderr.txt")); played again"
    play "$dir" "$seconds" || echo "$label: the Quit clicks were lost in slow frames; ended by SIGTERM"
  fi
  if [ "$status" != 0 ]; then
    fail "$label" "exit status $status: $(head -c 300 "$dir/stderr.txt")"; ok=0
  else
    msg=$(check_frame_rates) || { fail "$label" "$msg"; ok=0; }
    # A damaged model leaves its error line in log.txt; the others leave it empty.
    clean=1
    [[ "$f" == *.ase ]] && clean=0
    msg=$(check_files "$dir" "$keycfg" $clean) || { fail "$label" "$msg"; ok=0; }
    if [ "$f" = ResourceART/Sounds ] && [ "$mode" != truncated ]; then
      for t in "${targets[@]}"; do
        n=$(grep -c -- "$(basename "$t")" "$dir/stderr.txt")
        [ "$n" = 1 ] || { fail "$label" "standard error names $(basename "$t") $n times"; ok=0; }
      done
    elif [ "$mode" = missing ] && [ "$f" != keycfg.cfg ]; then
      n=$(grep -c -- "^$f: " "$dir/stderr.txt")
      [ "$n" = 1 ] || { fail "$label" "standard error names $f $n times: $(head -c 300 "$dir/stderr.txt")"; ok=0; }
    fi
    echo "$label: played, exit 0$([ $clean = 0 ] && [ -s "$dir/log.txt" ] && echo ", log.txt: $(head -1 "$dir/log.txt")")"
  fi
  [ "$keycfg" != "$expected" ] && rm -f "$keycfg"
  [ $ok = 1 ] && rm -rf "$dir"
done
rm -f "$expected"
echo "$mode: ${#files[@]} runs, $failures failed"
exit $((failures > 0))
