# A virtual X server of the test's own, so that runs never see each other's windows.
# Sourced by the play scripts: start_x starts one and sets DISPLAY (its arguments go to
# Xvfb as well), stop_x ends it.
xvfb_pid=
start_x() {
  local fifo
  fifo=$(mktemp -u)
  mkfifo "$fifo"
  # -noreset: the server would otherwise reset whenever its last client leaves (xset below),
  # and a game connecting just then could find no display.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset "$@" 3>"$fifo" >/dev/null 2>&1 &
  xvfb_pid=$!
  local n
  read -r -t 20 n <"$fifo"
  rm -f "$fifo"
  [ -n "$n" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  export DISPLAY=:$n
  # The game starts only once the server answers.
  local i
  for ((i = 0; i < 100; i++)); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  xset m 1 1 2>/dev/null || true   # the virtual cursor follows raw motion
}
stop_x() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null; xvfb_pid=; }
