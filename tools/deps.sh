#!/usr/bin/env bash
# Installs the Debian packages the build, the game and the tests need, when any is missing.
#   tools/deps.sh             the Linux build
#   tools/deps.sh --windows   and the Windows build: cross compiler, Wine, NSIS, the tools
#                             that fetch and unpack Debian's source packages
set -euo pipefail

packages=(
  cmake g++ pkg-config flex ccache
  libsdl2-dev libx11-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri libfreetype-dev
  fonts-dejavu-core libsquish-dev libstb-dev
  libgtest-dev libbenchmark-dev
  xvfb xauth xdotool x11-utils imagemagick
  libassimp-dev assimp-utils
  libsdl2-mixer-dev libvorbis-dev sox
  libxxhash-dev
  zlib1g-dev
  libenet-dev
  libminiupnpc-dev libnatpmp-dev
  iproute2 nftables miniupnpd-nftables python3
  dpkg-dev lintian desktop-file-utils
)
if [ "${1:-}" = "--windows" ]; then
  packages+=(
    g++-mingw-w64-x86-64-posix libz-mingw-w64-dev wine64 nsis
    debian-archive-keyring xz-utils icoutils
  )
fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
"${sudo_cmd[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
