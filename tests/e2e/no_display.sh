#!/usr/bin/env bash
# The real program started where no display can be opened: a DISPLAY no X server answers,
# and no DISPLAY at all. Each start must end within a few seconds with status 1 and one
# line on standard error that says why. --version needs no window: one line with the
# version and the simulation's build identifier, and status 0.
#   no_display.sh <Corvelane>
set -uo pipefail
program=$1
err=$(mktemp)
# Under the leak checker its list of suppressions would add lines of its own.
export LSAN_OPTIONS="${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0"
trap 'rm -f "$err"' EXIT

check() {
  local what=$1 status lines
  shift
  timeout 10 env -u WAYLAND_DISPLAY "$@" "$program" 2>"$err" >/dev/null
  status=$?
  lines=$(wc -l <"$err")
  if [ "$status" -ne 1 ] || [ "$lines" -ne 1 ] ||
     ! grep -q '^Corvelane: Cannot open the game window: no display can be opened' "$err"; then
    echo "FAIL ($what): status $status, standard error:" >&2
    cat "$err" >&2
    exit 1
  fi
}

check "unreachable DISPLAY" DISPLAY=:64999
check "no DISPLAY" -u DISPLAY

version=$(timeout 10 env -u DISPLAY -u WAYLAND_DISPLAY "$program" --version 2>"$err")
status=$?
if [ "$status" -ne 0 ] || [ -s "$err" ] ||
   ! [[ "$version" =~ ^Corvelane\ [0-9]+\.[0-9]+\.[0-9]+\ \(simulation\ [0-9a-f]{16}\)$ ]]; then
  echo "FAIL (--version): status $status, standard output: $version, standard error:" >&2
  cat "$err" >&2
  exit 1
fi
echo "ok"
