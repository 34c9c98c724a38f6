#!/bin/sh
# The plug-in's tests that need a window in the foreground, under Wine on a virtual X
# server of their own:
#   dinput_e2e.sh DEVICE_TESTS.exe DRIVER.exe
# First the device tests (input sent with SendInput). Then real X input end to end: runs
# the driver, brings its window to the front, and sends W, A, S, D, Space, Escape,
# Shift+W, a relative mouse motion of 30 right and 20 up and a click of the first button
# with xdotool; the driver says whether they all reached the plug-in. Then the driver once
# more, ending with exit(2) while the plug-in holds its devices: it must end with status
# 2. The Wine prefix is kept beside the driver (made on the first run). WINE names the
# Wine program when it is not wine64 on the path or under /usr/lib/wine.
set -eu

if [ -z "${DINPUT_E2E_DISPLAY:-}" ]; then
  export DINPUT_E2E_DISPLAY=1
  exec xvfb-run -a -s "-screen 0 1024x768x24" sh "$0" "$@"
fi

device_tests=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
driver=$(cd "$(dirname "$2")" && pwd)/$(basename "$2")
wine=${WINE:-$(command -v wine64 || echo /usr/lib/wine/wine64)}
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
export WINEPREFIX="$(dirname "$driver")/wine-prefix-input"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml="

log=$(mktemp)
pid=
finish() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  "$wineserver" -k 2>/dev/null || true
  rm -f "$log"
}
trap finish EXIT

# The driver's lines so far (Wine writes them with carriage returns).
lines() { tr -d '\r' <"$log"; }

fail() {
  echo "$1"
  lines
  exit 1
}

# True once the driver has printed this line; false when it ended first or time ran out.
wait_for() {
  for _ in $(seq 1 "$2"); do
    lines | grep -qx "$1" && return 0
    kill -0 "$pid" 2>/dev/null || return 1
    sleep 0.1
  done
  return 1
}

# Starts the driver with these arguments and brings its window to the front.
start_driver() {
  "$wine" "$driver" "$@" >"$log" 2>&1 &
  pid=$!
  # Searching can fail while Wine makes and drops windows of its own: look again.
  window=
  for _ in $(seq 1 300); do
    window=$(xdotool search --name '^dinput e2e probe$' 2>/dev/null | head -n 1) || true
    [ -n "$window" ] && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  # A driver may be done with its window before it is found. The pointer is left where
  # it is: the exclusive mouse brings it into the window, and a move of our own at the same
  # moment would be counted against the motion sent later.
  if [ -n "$window" ]; then
    timeout 10 xdotool windowfocus --sync "$window" || true
  fi
  wait_for ready 300 || fail "the driver's window never came to the foreground"
}

# Waits (at most 40 s) for the driver to end, and sets status to its exit status.
wait_end() {
  for _ in $(seq 1 400); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -0 "$pid" 2>/dev/null && fail "the driver did not end"
  status=0
  wait "$pid" || status=$?
  pid=
}

timeout 300 "$wine" wineboot -i >/dev/null 2>&1 || fail "the Wine prefix could not be made"

status=0
timeout 300 "$wine" "$device_tests" >"$log" 2>&1 || status=$?
lines
[ "$status" = 0 ] || exit 1

start_driver
for key in w a s d space Escape; do
  xdotool keydown "$key"
  sleep 0.1
  xdotool keyup "$key"
  sleep 0.1
done
xdotool keydown shift
sleep 0.1
xdotool keydown w
sleep 0.1
xdotool keyup w
sleep 0.1
xdotool keyup shift
# The driver counts the motion once Escape has been released.
sleep 0.3
xdotool mousemove_relative -- 30 -20
sleep 0.2
xdotool mousedown 1
sleep 0.1
xdotool mouseup 1
wait_end
lines
[ "$status" = 0 ] || exit 1

start_driver leave
wait_end
[ "$status" = 2 ] || fail "a driver that left holding the plug-in ended with $status, not 2"
echo "left holding the plug-in: ended with 2"
