#!/usr/bin/env bash
# corvelane-master: says its port, stops on SIGTERM, refuses bad options with status 2, and
# links nothing that draws, plays or reads a device.
set -u
master=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
fail() { echo "FAIL: $*"; cat "$out"; exit 1; }

"$master" --port 0 2>"$out" &
pid=$!
for _ in $(seq 50); do grep -q 'Master listening on port [0-9]' "$out" && break; sleep 0.1; done
grep -qE '^Master listening on port [1-9][0-9]*$' "$out" || { kill "$pid"; fail "no port line"; }
kill -TERM "$pid"
wait "$pid" || fail "status $? after SIGTERM"

for bad in "--port" "--port 70000" "--port x" "--lan"; do
  # shellcheck disable=SC2086
  "$master" $bad 2>"$out"
  status=$?
  [ $status = 2 ] || fail "'$bad' ended with status $status"
  grep -q 'corvelane-master --help' "$out" || fail "'$bad' says no way to help"
done

if command -v ldd >/dev/null; then
  ldd "$master" >"$out" 2>&1
  if grep -Ei 'sdl|libGL|libGLU|freetype|mixer|libX11' "$out"; then fail "links a library of the window or sound"; fi
fi
echo "master program: ok"
