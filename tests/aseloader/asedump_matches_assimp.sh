#!/bin/sh
# asedump_matches_assimp.sh ASEDUMP ASSIMP FILE: the total face count that asedump
# reports for FILE must equal the one "assimp info" reports (assimp splits meshes and
# duplicates vertices per corner, but keeps every face).
set -eu
file=$(realpath "$3")
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
cd "$dir"
ours=$("$1" "$file" | sed -n 's/^faces: //p')
theirs=$("$2" info "$file" | sed -n 's/^Faces: *//p')
echo "asedump: $ours faces, assimp: $theirs faces"
[ -n "$ours" ] && [ "$ours" = "$theirs" ]
