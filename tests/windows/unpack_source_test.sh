#!/usr/bin/env bash
# tools/windows/unpack_source.sh unpacks only files that match their kept SHA-256: a
# tampered tarball, a missing one (apt's NAME.FAILED beside it) and a file that is not
# named are never unpacked, and the script fails naming the file.
#   unpack_source_test.sh UNPACK_SOURCE.sh
set -uo pipefail
unpack=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$work/lib-1.0" "$work/downloads"
echo 'int answer = 42;' >"$work/lib-1.0/lib.c"
tar -C "$work" -cJf "$work/downloads/lib_1.0.orig.tar.xz" lib-1.0
sum=$(sha256sum "$work/downloads/lib_1.0.orig.tar.xz" | cut -d ' ' -f 1)

# Runs the script; sets out to what it said and status to its exit status.
run() { out=$("$unpack" "$@" 2>&1); status=$?; }

run "$work/downloads" "$work/good" "lib_1.0.orig.tar.xz=$sum"
[ $status -eq 0 ] && [ -f "$work/good/lib.c" ] || fail "the kept tarball was not unpacked: $out"

# One byte changed at the end of the tarball.
cp "$work/downloads/lib_1.0.orig.tar.xz" "$work/tampered.tar.xz"
printf 'x' >>"$work/downloads/lib_1.0.orig.tar.xz"
run "$work/downloads" "$work/tampered" "lib_1.0.orig.tar.xz=$sum"
[ $status -ne 0 ] || fail "a tampered tarball was accepted"
[ -e "$work/tampered" ] && fail "a tampered tarball was unpacked"
echo "$out" | grep -q "lib_1.0.orig.tar.xz is not the file kept" || fail "the tampered file was not named: $out"

# apt leaves a download it rejected as NAME.FAILED: it is not the file named.
mv "$work/tampered.tar.xz" "$work/downloads/lib_1.0.orig.tar.xz.FAILED"
rm "$work/downloads/lib_1.0.orig.tar.xz"
run "$work/downloads" "$work/failed" "lib_1.0.orig.tar.xz=$sum"
[ $status -ne 0 ] && [ ! -e "$work/failed" ] || fail "a .FAILED download was unpacked"
echo "$out" | grep -q "lib_1.0.orig.tar.xz was not downloaded" || fail "the missing file was not named: $out"

# Names and sums that are no file name or SHA-256 are refused before anything is read.
run "$work/downloads" "$work/bad" "../lib_1.0.orig.tar.xz=$sum"
[ $status -eq 2 ] && [ ! -e "$work/bad" ] || fail "a path outside the downloads was taken: $out"
run "$work/downloads" "$work/bad" "lib_1.0.orig.tar.xz.FAILED=not-a-sum"
[ $status -eq 2 ] && [ ! -e "$work/bad" ] || fail "a file without a SHA-256 was taken: $out"
echo "unpack_source: 5 passed, 0 failed"
