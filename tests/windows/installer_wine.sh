#!/bin/sh
# The installer run silently under Wine: the game, its art, installed.txt and the
# uninstaller land in Program Files\Corvelane, with the Start-menu entries; the
# uninstaller then removes them all and leaves the person's files in %APPDATA%\Corvelane.
#   installer_wine.sh WINE SETUP.exe WINEPREFIX
set -eu
wine=$1
setup=$2
export WINEPREFIX=$3 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$setup" ] || fail "no installer $setup (tools/windows.sh makes it)"
folder="$WINEPREFIX/drive_c/Program Files/Corvelane"
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Corvelane"
rm -rf "$folder" "$menu"

"$wine" "$setup" /S || fail "the installer ended with status $?"
for file in Corvelane.exe corvelane-server.exe ravik.dll SDL2.dll SDL2_mixer.dll BORG9.ttf README.txt installed.txt \
  Uninstall.exe ResourceART; do
  [ -e "$folder/$file" ] || fail "the installer left out $file"
done
for entry in Corvelane.lnk "Uninstall Corvelane.lnk"; do
  [ -f "$menu/$entry" ] || fail "no Start-menu entry $entry"
done

# The person's settings, where the installed game keeps them.
appdata=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming | grep -v /Public/ | head -n 1)
mkdir -p "$appdata/Corvelane"
echo kept >"$appdata/Corvelane/options.cfg"
"$wine" "C:\\Program Files\\Corvelane\\Uninstall.exe" /S || fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself: its folder goes within 30 s.
i=0
while [ -e "$folder" ] && [ $i -lt 150 ]; do sleep 0.2; i=$((i + 1)); done
[ -e "$folder" ] && fail "the uninstaller left $(ls "$folder" | tr '\n' ' ')"
[ -e "$menu" ] && fail "the uninstaller left the Start-menu entries"
[ "$(cat "$appdata/Corvelane/options.cfg")" = kept ] || fail "the uninstaller touched the person's settings"
rm -rf "$appdata/Corvelane"
echo "installed, uninstalled, the person's settings kept"
