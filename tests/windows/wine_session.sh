# What the Windows play scripts share, sourced once WINE names the Wine program (wine is
# its variable) and WINEPREFIX is exported:
# - unpacked_game FROM TO: the Windows programs with their DLLs laid out in folder TO, as the
#   zip lays it out (an unpacked game keeps its files beside itself);
# - wine_start: a virtual X server and the Wine prefix of the test's own; the programs
#   whose pids the script adds to `pids`, and Wine's processes, end with the script.
source "$(dirname "${BASH_SOURCE[0]}")/../e2e_play/virtual_x.sh"
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=wineserver
pids=()

unpacked_game() {
  local f
  for f in Corvelane.exe corvelane-server.exe ravik.dll SDL2.dll SDL2_mixer.dll; do
    ln -f "$1/$f" "$2/" 2>/dev/null || cp "$1/$f" "$2/"
  done
}

wine_finish() {
  local p
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  "$wineserver" -k 2>/dev/null
  stop_x
}

# False when the prefix cannot be made.
wine_start() {
  trap wine_finish EXIT
  "$wineserver" -k 2>/dev/null
  start_x
  timeout 300 "$wine" wineboot -i >/dev/null 2>&1
}
