# Input for the game under test, through xdotool on the current DISPLAY. Sourced by the
# play scripts.

# Moves the mouse in steps of at most 40 pixels, so that the motion spreads over polls.
nudge() {
  local dx=$1 dy=$2 n i
  n=$(( (${dx#-} > ${dy#-} ? ${dx#-} : ${dy#-}) / 40 + 1 ))
  for ((i = 0; i < n; i++)); do
    xdotool mousemove_relative -- $(( dx * (i + 1) / n - dx * i / n )) $(( dy * (i + 1) / n - dy * i / n ))
    sleep 0.02
  done
}
# Held long enough to span several ticks even when a software-rendered frame is slow.
hold_key() { xdotool keydown "$1"; sleep "$2"; xdotool keyup "$1"; }
hold_button() { xdotool mousedown "$1"; sleep "$2"; xdotool mouseup "$1"; }
