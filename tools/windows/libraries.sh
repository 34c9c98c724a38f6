#!/usr/bin/env bash
# Builds the libraries the Windows build needs that Debian packages for Linux only, from
# Debian's own source packages, with the cross compiler. Each is pinned to its Debian
# version and built once into a cache outside the clone
# (${XDG_CACHE_HOME:-$HOME/.cache}/corvelane/windows/NAME-VERSION), then reused while the
# version stays. The sources are fetched with apt-get through a source list and package
# lists kept in the build folder: the machine's own apt sources are not touched.
#   tools/windows/libraries.sh BUILD_FOLDER
# Prints the installed prefixes, separated by ';', on its last line of standard output.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=${1:?usage: libraries.sh BUILD_FOLDER}
mkdir -p "$build"
build=$(cd "$build" && pwd)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/corvelane/windows
toolchain=$root/cmake/mingw-w64.cmake
jobs=$(nproc)

# name, Debian version, suite. ENet's bookworm files are no longer served; trixie serves
# its upstream tarball (1.3.18, the same protocol as Linux's 1.3.17) but not its .dsc.
libraries=(
  "libsdl2 2.26.5+dfsg-1 bookworm"
  "libsdl2-mixer 2.6.2+dfsg-2 bookworm"
  "enet 1.3.18+ds-1 trixie"
  "libsquish 1.15-3 bookworm"
  "googletest 1.12.1-0.2 bookworm"
)

apt_dir=$build/apt
apt_options=(
  -o "Dir::Etc::SourceList=$apt_dir/sources.list"
  -o "Dir::Etc::SourceParts=$apt_dir/sources.list.d"
  -o "Dir::State::Lists=$apt_dir/lists"
  -o "Dir::Cache=$apt_dir/cache"
  -o "Debug::NoLocking=1"
  -o "APT::Sandbox::User=root"
)
apt_ready=no

say() { echo "windows libraries: $*" >&2; }

prepare_apt() {
  [ $apt_ready = yes ] && return
  mkdir -p "$apt_dir/sources.list.d" "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial"
  local keyring=/usr/share/keyrings/debian-archive-keyring.gpg
  {
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian bookworm main"
    echo "deb-src [signed-by=$keyring] http://deb.debian.org/debian trixie main"
  } >"$apt_dir/sources.list"
  say "reading Debian's source index"
  apt-get "${apt_options[@]}" -qq update >&2
  apt_ready=yes
}

# Unpacks NAME=VERSION's sources into $2 (empty before). A package whose .dsc is served is
# unpacked with its Debian patches; one whose .dsc is not (ENet) from its upstream tarball.
fetch() {
  local name=$1 version=$2 into=$3
  prepare_apt
  local downloads=$build/sources/$name-$version
  local upstream=${version%-*}
  mkdir -p "$downloads"
  # apt-get ends with an error when a file of the package is missing: what counts is
  # whether the files needed arrived.
  (cd "$downloads" && apt-get "${apt_options[@]}" -qq source --download-only "$name=$version" \
    >"$downloads/apt-get.log" 2>&1) || true
  local dsc=$downloads/${name}_${version}.dsc
  local orig
  orig=$(ls "$downloads/${name}_${upstream}.orig.tar."* 2>/dev/null | head -n 1 || true)
  if [ -f "$dsc" ] && [ -f "$downloads/${name}_${version}.debian.tar.xz" ]; then
    mkdir -p "$(dirname "$into")"
    dpkg-source --no-check -x "$dsc" "$into" >/dev/null
  elif [ -n "$orig" ]; then
    mkdir -p "$into"
    tar -xf "$orig" -C "$into" --strip-components=1
  else
    say "$name $version: Debian serves neither its source package nor its upstream tarball"
    exit 1
  fi
}

cmake_build() {
  local src=$1 work=$2 prefix=$3
  shift 3
  cmake -S "$src" -B "$work" -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefixes" "$@" >/dev/null
  cmake --build "$work" -j "$jobs" >/dev/null
  cmake --install "$work" >/dev/null
}

build_libsdl2() {
  # The game uses its sound alone (the window, OpenGL context and input are its own), but
  # on Windows the library links only with its video part in.
  cmake_build "$1" "$2" "$3" -DSDL_SHARED=ON -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON
}

build_libsdl2-mixer() {
  # WAV, and Ogg through the decoder bundled in its sources: no other codec library.
  cmake_build "$1" "$2" "$3" -DBUILD_SHARED_LIBS=ON -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VENDORED=OFF \
    -DSDL2MIXER_VORBIS=STB -DSDL2MIXER_WAVE=ON -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF \
    -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF
}

build_enet() {
  # A static library of its C files; its CMake file installs into an odd folder.
  local src=$1 work=$2 prefix=$3
  mkdir -p "$work" "$prefix/lib" "$prefix/include"
  local objects=()
  for c in callbacks compress host list packet peer protocol win32; do
    x86_64-w64-mingw32-gcc-posix -O2 -I"$src/include" -c "$src/$c.c" -o "$work/$c.o"
    objects+=("$work/$c.o")
  done
  x86_64-w64-mingw32-ar rcs "$prefix/lib/libenet.a" "${objects[@]}"
  cp -r "$src/include/enet" "$prefix/include/"
}

build_libsquish() {
  cmake_build "$1" "$2" "$3" -DBUILD_SHARED_LIBS=OFF -DBUILD_SQUISH_WITH_OPENMP=OFF -DBUILD_SQUISH_EXTRA=OFF
}

build_googletest() {
  cmake_build "$1" "$2" "$3" -DBUILD_GMOCK=OFF -DINSTALL_GTEST=ON -DBUILD_SHARED_LIBS=OFF
}

prefixes=
for entry in "${libraries[@]}"; do
  read -r name version _suite <<<"$entry"
  prefix=$cache/$name-$version
  if [ ! -f "$prefix/.built" ]; then
    say "building $name $version (once; kept in $cache)"
    work=$build/libraries/$name-$version
    rm -rf "$work" "$prefix.partial"
    fetch "$name" "$version" "$work/source"
    "build_$name" "$work/source" "$work/build" "$prefix.partial"
    touch "$prefix.partial/.built"
    rm -rf "$prefix"
    mv "$prefix.partial" "$prefix"
    rm -rf "$work"
  fi
  prefixes=${prefixes:+$prefixes;}$prefix
done
echo "$prefixes"
