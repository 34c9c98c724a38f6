#!/bin/sh
# The installer run silently under Wine: the game, its art, installed.txt and the
# uninstaller land in Program Files\Corvelane, with the Start-menu entries and an entry in
# "Apps" with publisher, version, size and icon; the uninstaller then removes what the
# installer put there and nothing else: files the person added to the game's folder stay,
# and so do the person's files in %APPDATA%\Corvelane.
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

# The entry in "Apps".
entry=$("$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvelane' 2>/dev/null | tr -d '\r')
for value in 'DisplayName.*Corvelane' 'DisplayVersion.*[0-9]\.[0-9]' 'Publisher.*REG_SZ.*[A-Za-z]' \
  'DisplayIcon.*Corvelane\.exe' 'EstimatedSize.*REG_DWORD.*0x[0-9a-f]' 'UninstallString.*Uninstall\.exe'; do
  echo "$entry" | grep -q "$value" || fail "the uninstall entry lacks $value: $entry"
done

# Files the person put beside the game, and the person's settings where the installed
# game keeps them.
echo mine >"$folder/notes.txt"
echo mine >"$folder/ResourceART/mine.dds"
appdata=$(ls -d "$WINEPREFIX"/drive_c/users/*/AppData/Roaming | grep -v /Public/ | head -n 1)
mkdir -p "$appdata/Corvelane"
echo kept >"$appdata/Corvelane/options.cfg"
"$wine" "C:\\Program Files\\Corvelane\\Uninstall.exe" /S || fail "the uninstaller ended with status $?"
# The uninstaller runs on from a copy of itself: it is done within 30 s.
i=0
while [ -e "$folder/Uninstall.exe" ] && [ $i -lt 150 ]; do sleep 0.2; i=$((i + 1)); done
sleep 1
left=$(cd "$folder" && find . -type f | sort | tr '\n' ' ')
[ "$left" = "./ResourceART/mine.dds ./notes.txt " ] || fail "the uninstaller left $left"
"$wine" reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Corvelane' >/dev/null 2>&1 &&
  fail "the uninstall entry stays"
[ -e "$menu" ] && fail "the uninstaller left the Start-menu entries"
[ "$(cat "$appdata/Corvelane/options.cfg")" = kept ] || fail "the uninstaller touched the person's settings"
rm -rf "$appdata/Corvelane" "$folder"
echo "installed with its entry in Apps, uninstalled, the person's own files kept"
