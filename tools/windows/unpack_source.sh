#!/usr/bin/env bash
# Unpacks one library's sources from files that match the SHA-256 kept for each of them:
#   tools/windows/unpack_source.sh DOWNLOADS INTO FILE=SHA256...
# Every FILE named must be in DOWNLOADS and match its SHA-256, or nothing is unpacked and
# the script fails naming it. With a .dsc among them the package is unpacked by
# dpkg-source with Debian's patches (it checks the tarballs against the .dsc as well);
# otherwise the one tarball named is unpacked. No other file of DOWNLOADS is read, such as
# a download apt gave up on (NAME.FAILED). INTO must not exist yet.
set -euo pipefail
downloads=${1:?usage: unpack_source.sh DOWNLOADS INTO FILE=SHA256...}
into=${2:?usage: unpack_source.sh DOWNLOADS INTO FILE=SHA256...}
shift 2
[ $# -gt 0 ] || { echo "unpack_source: no file named" >&2; exit 2; }
[ -e "$into" ] && { echo "unpack_source: $into exists already" >&2; exit 2; }

dsc=
tarballs=()
for pinned in "$@"; do
  file=${pinned%%=*}
  sum=${pinned#*=}
  case $file in
    */* | "" | .*) echo "unpack_source: '$file' is no plain file name" >&2; exit 2 ;;
  esac
  [[ $sum =~ ^[0-9a-f]{64}$ ]] || { echo "unpack_source: '$sum' is no SHA-256 for $file" >&2; exit 2; }
  path=$downloads/$file
  [ -f "$path" ] || { echo "unpack_source: $file was not downloaded" >&2; exit 1; }
  actual=$(sha256sum "$path" | cut -d ' ' -f 1)
  if [ "$actual" != "$sum" ]; then
    echo "unpack_source: $file is not the file kept: SHA-256 $actual, not $sum" >&2
    exit 1
  fi
  case $file in
    *.dsc) dsc=$path ;;
    *) tarballs+=("$path") ;;
  esac
done

if [ -n "$dsc" ]; then
  mkdir -p "$(dirname "$into")"
  # It says it cannot check the uploader's signature (no Debian keyring here): the files
  # are the ones kept, which is what counts. Its words are shown when it fails.
  said=$(dpkg-source -x "$dsc" "$into" 2>&1) || { echo "$said" >&2; exit 1; }
elif [ ${#tarballs[@]} -eq 1 ]; then
  mkdir -p "$into"
  tar -xf "${tarballs[0]}" -C "$into" --strip-components=1
else
  echo "unpack_source: without a .dsc, one tarball is unpacked, not ${#tarballs[@]}" >&2
  exit 2
fi
