#!/usr/bin/env bash
# The Debian package of the build folder, made with cpack as tools/deb.sh makes it: lintian
# finds no error in it; apt installs it, its libraries' packages by dependency; it puts the
# game and the server program on the PATH, its menu entry and icon where the desktop finds
# them; the game it installs starts from the menu entry's command under a virtual X server
# of its own, draws its window and keeps its files in the person's ~/.local/share/corvelane;
# the server says its options, and hosts (its art found beside it, its replays kept in
# that folder) until stopped; removing
# the package takes every file of it away and leaves the person's files. It installs into
# the system, so it runs as root (as CI does) and one at a time on a machine.
#   deb_install.sh <build folder>
set -uo pipefail
here=$(dirname "${BASH_SOURCE[0]}")
source "$here/../e2e_play/virtual_x.sh"
build=$(cd "$1" && pwd)
out=$PWD/deb_install
rm -rf "$out"
mkdir -p "$out/home"
cd "$out"

if [ "$(id -u)" -ne 0 ]; then
  echo "SKIP: installing a package needs root"
  exit 77
fi
exec 9>/tmp/corvelane-deb-install.lock
flock -w 900 9 || { echo "FAIL: another package test held the machine's lock for 15 minutes" >&2; exit 1; }

failures=0
fail() { echo "FAIL: $1" >&2; failures=$((failures + 1)); }
pid=
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  stop_x
  dpkg -s corvelane >/dev/null 2>&1 && apt-get remove -y -qq corvelane >/dev/null 2>&1
}
trap cleanup EXIT
apt_get() { DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600 -y -qq "$@"; }

(cd "$build" && cpack -G DEB -B "$out/pack") >cpack.log 2>&1 || { cat cpack.log >&2; echo "FAIL: cpack" >&2; exit 1; }
deb=$(ls "$out"/pack/corvelane_*_amd64.deb)
echo "package: $(basename "$deb"), $(stat -c %s "$deb") bytes"
lintian "$deb" >lintian.txt 2>&1
grep '^E: ' lintian.txt && fail "lintian finds errors"
echo "lintian: $(grep -c '^W: ' lintian.txt) warnings, no errors"

dpkg -s corvelane >/dev/null 2>&1 && fail "a corvelane package was installed before the test"
apt_get install "$deb" >install.log 2>&1 || { cat install.log >&2; echo "FAIL: apt install" >&2; exit 1; }
for f in /usr/games/corvelane /usr/lib/games/corvelane/Corvelane /usr/lib/games/corvelane/libravik.so \
         /usr/games/corvelane-server /usr/lib/games/corvelane/corvelane-server \
         /usr/share/applications/corvelane.desktop /usr/share/icons/hicolor/256x256/apps/corvelane.png; do
  [ -e "$f" ] || fail "$f is not installed"
done
desktop-file-validate /usr/share/applications/corvelane.desktop || fail "the menu entry does not validate"
command=$(sed -n 's/^Exec=//p' /usr/share/applications/corvelane.desktop)
icon=$(sed -n 's/^Icon=//p' /usr/share/applications/corvelane.desktop)
[ -e "/usr/share/icons/hicolor/256x256/apps/$icon.png" ] || fail "the menu entry's icon $icon is not installed"
PATH=/usr/local/bin:/usr/bin:/bin:/usr/games
[ "$(command -v "$command")" = /usr/games/corvelane ] || fail "the menu entry's command $command is not on a player's PATH"

# The installed game, started as the menu entry starts it, by a person whose home is here.
start_x
export HOME=$out/home LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME
(cd / && exec "$command") >game.out 2>game.err &
pid=$!
wid=
for ((i = 0; i < 150; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  wid=$(xdotool search --name '^CorvelaneDBG' 2>/dev/null | head -1)
  [ -n "$wid" ] && break
  sleep 0.2
done
[ -n "$wid" ] || fail "the installed game shows no window: $(head -c 300 game.err)"
sleep 3
import -window root -crop 1024x768+0+0 +repage installed.png 2>/dev/null
data=$HOME/.local/share/corvelane
[ -s "$data/keycfg.cfg" ] || fail "the game keeps no keycfg.cfg in $data"
kill "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the game ended with status $status on SIGTERM: $(head -c 300 game.err)"
[ -d "$data/replays" ] || fail "the game keeps no replays in $data"

# The installed server, from the PATH: its --help, then a host on a port the system chooses,
# stopped once it says so.
(cd / && corvelane-server --help) >server_help.txt 2>&1 || fail "corvelane-server --help: $(head -c 300 server_help.txt)"
grep -q '^Usage: corvelane-server' server_help.txt || fail "corvelane-server --help says: $(head -c 300 server_help.txt)"
(cd / && exec corvelane-server --host 0) >server.out 2>server.err &
pid=$!
for ((i = 0; i < 150; i++)); do
  grep -q '^Hosting on port ' server.err && break
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.2
done
grep -q '^Hosting on port ' server.err || fail "the installed server does not host: $(head -c 300 server.err)"
grep -qx "Keeping the newest 20 replays of its games in $data/replays" server.err ||
  fail "the installed server keeps its replays elsewhere: $(head -c 300 server.err)"
kill "$pid"
wait "$pid"
status=$?
pid=
[ "$status" -eq 0 ] || fail "the server ended with status $status on SIGTERM: $(head -c 300 server.err)"

apt_get remove corvelane >remove.log 2>&1 || fail "apt remove: $(tail -3 remove.log)"
dpkg-query -W -f='${Status}' corvelane 2>/dev/null | grep -q ' installed$' && fail "the package is still installed"
left=$(ls -d /usr/lib/games/corvelane /usr/games/corvelane /usr/games/corvelane-server /usr/share/doc/corvelane \
       /usr/share/applications/corvelane.desktop /usr/share/icons/hicolor/256x256/apps/corvelane.png 2>/dev/null)
[ -z "$left" ] || fail "removed, the package leaves: $left"
[ -s "$data/keycfg.cfg" ] || fail "removing the package took the person's files"

if [ "$failures" -gt 0 ]; then
  echo "$failures failures; the files are in $out" >&2
  exit 1
fi
echo "installed, started and removed cleanly"
