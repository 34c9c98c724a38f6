#!/usr/bin/env bash
# Lays out the Windows game in BUILD/package/Corvelane (the program, the server program, the
# plug-in, the DLLs they need, the font and the default art from the Linux build LINUX, a read-me) and makes
# from it BUILD/Corvelane-VERSION-windows-x64.zip and BUILD/Corvelane-VERSION-setup.exe.
#   tools/windows/package.sh BUILD LINUX
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$(cd "$1" && pwd)
linux=$(cd "$2" && pwd)

for file in Corvelane.exe corvelane-server.exe ravik.dll SDL2.dll SDL2_mixer.dll; do
  [ -f "$build/$file" ] || { echo "windows package: $build/$file is not built" >&2; exit 1; }
done
version=$(sed -n 's/^project(Corvelane VERSION \([0-9.]*\).*/\1/p' "$root/CMakeLists.txt")
stage=$build/package/Corvelane
rm -rf "$build/package"
mkdir -p "$stage"
cp "$build/Corvelane.exe" "$build/corvelane-server.exe" "$build/ravik.dll" "$build/SDL2.dll" "$build/SDL2_mixer.dll" "$stage/"
cp "$linux/BORG9.ttf" "$stage/"
cp -r "$linux/ResourceART" "$stage/"
cp "$root/packaging/windows/README.txt" "$stage/README.txt"
x86_64-w64-mingw32-strip "$stage/Corvelane.exe" "$stage/corvelane-server.exe" "$stage/ravik.dll"

# What the uninstaller removes: each file laid down, then each folder, deepest first.
remove=$build/package/uninstall.nsh
{
  (cd "$stage" && find . -type f | sort) | while IFS= read -r f; do
    f=${f#./}
    echo "  Delete \"\$INSTDIR\\${f//\//\\}\""
  done
  (cd "$stage" && find . -mindepth 1 -type d | sort -r) | while IFS= read -r d; do
    d=${d#./}
    echo "  RMDir \"\$INSTDIR\\${d//\//\\}\""
  done
} >"$remove"
size_kb=$(du -sk "$stage" | cut -f1)

zip=$build/Corvelane-$version-windows-x64.zip
rm -f "$zip"
(cd "$build/package" && cmake -E tar cf "$zip" --format=zip Corvelane)
publisher=$(sed -n 's/^CORVELANE_PUBLISHER:STRING=//p' "$build/CMakeCache.txt")
makensis -V2 -DVERSION="$version" -DSTAGE="$stage" -DOUTFILE="$build/Corvelane-$version-setup.exe" \
  -DICON="$linux/Corvelane.ico" -DPUBLISHER="${publisher:-The Corvelane developers}" -DSIZE_KB="$size_kb" \
  -DREMOVE="$remove" "$root/packaging/windows/installer.nsi"
echo "windows package: $zip"
echo "windows package: $build/Corvelane-$version-setup.exe"
