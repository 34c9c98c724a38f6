#!/bin/sh
# The program carries what Windows shows of it: an icon in the sizes Explorer, the taskbar
# and the Start menu ask for, version information naming the product and its version, and
# a manifest declaring per-monitor DPI awareness and the supported Windows versions.
#   resources.sh Corvelane.exe VERSION
set -u
exe=$1
version=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

wrestool -l "$exe" >"$work/list.txt" 2>&1 || { echo "FAIL: wrestool cannot read $exe: $(cat "$work/list.txt")" >&2; exit 1; }
for kind in group_icon version; do
  grep -q "type=$kind " "$work/list.txt" || fail "no $kind resource"
done
grep -q -- '--type=24 --name=1 ' "$work/list.txt" || fail "no manifest (resource type 24, id 1)"

wrestool -x --type=group_icon "$exe" >"$work/icon.ico" 2>/dev/null
for size in 16 24 32 48 256; do
  icotool -l "$work/icon.ico" 2>/dev/null | grep -q -- "--width=$size --height=$size --bit-depth=32" ||
    fail "the icon has no $size x $size image"
done

wrestool -x --raw --type=version "$exe" 2>/dev/null | tr -d '\000' >"$work/version.txt"
for field in "ProductName" "Corvelane" "FileDescription" "ProductVersion" "$version"; do
  grep -aq -- "$field" "$work/version.txt" || fail "the version information lacks $field"
done

wrestool -x --raw --type=24 --name=1 "$exe" >"$work/manifest.xml" 2>/dev/null
for wanted in '<dpiAwareness[^>]*>PerMonitorV2' '<dpiAware[^>]*>true/pm' \
  '35138b9a-5d96-4fbd-8e2d-a2440225f93a' '8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a' 'level="asInvoker"'; do
  grep -q -- "$wanted" "$work/manifest.xml" || fail "the manifest lacks $wanted"
done
[ $failures -eq 0 ] || exit 1
echo "resources: an icon of 5 sizes, version $version, a per-monitor DPI-aware manifest"
