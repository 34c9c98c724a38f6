#!/usr/bin/env bash
# Builds the libraries the Windows build needs that Debian packages for Linux only, from
# Debian's own source packages, with the cross compiler. Each is pinned to its Debian
# version and built once into a cache outside the clone
# (${XDG_CACHE_HOME:-$HOME/.cache}/corvelane/windows/NAME-VERSION), then reused while the
# version stays. The sources are fetched with apt through a source list and package lists
# kept in the build folder: the machine's own apt sources are not touched. Every file
# unpacked must match the SHA-256 kept for it below: a download that fails or differs
# ends the script, and nothing of it is unpacked or built.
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

# One line a library: name, Debian version, suite, then FILE=SHA-256 for every file it is
# unpacked from (the .dsc and its tarballs, or one upstream tarball). ENet's bookworm
# files are no longer served; trixie serves its upstream tarball (1.3.18, the same
# protocol as Linux's 1.3.17) but not its .dsc.
libraries=(
  "libsdl2 2.26.5+dfsg-1 bookworm libsdl2_2.26.5+dfsg-1.dsc=95b9a18130d98164e7856eca8ac1a2eb65d822ac4872ef8862ceed2cb1662136 libsdl2_2.26.5+dfsg.orig.tar.gz=b3f2c822151804125d08db94c65852f711c2e5df2145a59da120748dc32eb9c3 libsdl2_2.26.5+dfsg-1.debian.tar.xz=45a0454e18b1bea85960d090e691c39216442610e600a6aec7cc99de525f4158"
  "libsdl2-mixer 2.6.2+dfsg-2 bookworm libsdl2-mixer_2.6.2+dfsg-2.dsc=ef16e515917151751644bc9413383864527bbb58707803deb683e0c91b0aacc0 libsdl2-mixer_2.6.2+dfsg.orig.tar.xz=648d9545a92a4839b5edecc775d54608516bc8963d609a8d2193df94518ca072 libsdl2-mixer_2.6.2+dfsg-2.debian.tar.xz=46b574b7567c8cc682a387f7199cca229d59e6dcfca2a2d8e608b74d4f478b3a"
  "enet 1.3.18+ds-1 trixie enet_1.3.18+ds.orig.tar.xz=f1ba5f8aaf253cb19b9545031450bf74122f151435998259ca978808e9e4fec3"
  "libsquish 1.15-3 bookworm libsquish_1.15-3.dsc=4bb0642f92b18ec35ec596f638fe5887820041b16e4c27feefe5c6a374701645 libsquish_1.15.orig.tar.gz=628796eeba608866183a61d080d46967c9dda6723bc0a3ec52324c85d2147269 libsquish_1.15-3.debian.tar.xz=e39cb7b29a620bda57fa32bffcceb1e5ca8ef028d5a40bf378d4bf872d89ed0d"
  "googletest 1.12.1-0.2 bookworm googletest_1.12.1-0.2.dsc=cc90251040c145be18d5090787d9ec79e48217c6cef3ae78eb20f0e31551404c googletest_1.12.1.orig.tar.gz=81964fe578e9bd7c94dfdb09c8e4d6e6759e19967e397dbea48d1c10e45d0df2 googletest_1.12.1-0.2.debian.tar.xz=03dca2d4c5d2add5afcca67a09c5664b04998ef2063b6bec0cb84563e6eef422"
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

# Unpacks NAME=VERSION's sources into $3 (which does not exist yet) from the files named
# after it, each FILE=SHA-256. Each is downloaded by apt from where Debian's source index
# says, checked against its SHA-256 as it arrives; then tools/windows/unpack_source.sh
# checks them again and unpacks them.
fetch() {
  local name=$1 version=$2 into=$3
  shift 3
  prepare_apt
  local downloads=$build/sources/$name-$version
  rm -rf "$downloads"
  mkdir -p "$downloads"
  local uris
  uris=$(apt-get "${apt_options[@]}" -qq source --print-uris "$name=$version") ||
    { say "$name $version: Debian's source index does not list it"; exit 1; }
  local pinned file uri
  for pinned in "$@"; do
    file=${pinned%%=*}
    uri=$(echo "$uris" | awk -v f="$file" '$2 == f { gsub("\047", "", $1); print $1 }')
    [ -n "$uri" ] || { say "$name $version: Debian's source index has no $file"; exit 1; }
    /usr/lib/apt/apt-helper "${apt_options[@]}" download-file "$uri" "$downloads/$file" "SHA256:${pinned#*=}" \
      >>"$downloads/apt.log" 2>&1 || { say "$name $version: $file cannot be downloaded as kept (apt.log in $downloads)"; exit 1; }
  done
  "$root/tools/windows/unpack_source.sh" "$downloads" "$into" "$@" ||
    { say "$name $version: its sources cannot be unpacked"; exit 1; }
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
  read -r name version _suite files <<<"$entry"
  prefix=$cache/$name-$version
  if [ ! -f "$prefix/.built" ]; then
    say "building $name $version (once; kept in $cache)"
    work=$build/libraries/$name-$version
    rm -rf "$work" "$prefix.partial"
    # shellcheck disable=SC2086 # one word a file
    fetch "$name" "$version" "$work/source" $files
    "build_$name" "$work/source" "$work/build" "$prefix.partial"
    touch "$prefix.partial/.built"
    rm -rf "$prefix"
    mv "$prefix.partial" "$prefix"
    rm -rf "$work"
  fi
  prefixes=${prefixes:+$prefixes;}$prefix
done
echo "$prefixes"
