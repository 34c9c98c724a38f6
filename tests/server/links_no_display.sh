#!/bin/sh
# The server program needs no display library: neither it nor any library it loads is SDL,
# OpenGL, GLU, FreeType, X11 or the sound mixer, so that it runs on a machine without them.
#   links_no_display.sh ldd PROGRAM            the libraries the loader finds, all of them
#   links_no_display.sh OBJDUMP PROGRAM.exe    the DLLs a Windows program imports
set -eu
tool=$1
program=$2
case $tool in
  ldd) libraries=$(ldd "$program") ;;
  *) libraries=$("$tool" -p "$program" | sed -n 's/^[[:space:]]*DLL Name: //p') ;;
esac
[ -n "$libraries" ] || { echo "no libraries listed for $program" >&2; exit 1; }
display=$(printf '%s\n' "$libraries" | grep -Ei 'sdl|libgl|opengl|glu|freetype|x11|xcb|mixer|gdi32|user32' || true)
if [ -n "$display" ]; then
  echo "$program links display libraries:" >&2
  printf '%s\n' "$display" >&2
  exit 1
fi
echo "$program links no display library"
