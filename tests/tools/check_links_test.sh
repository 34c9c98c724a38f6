#!/bin/sh
# Runs tools/check_links.py on a small tree: every kind of link that leads somewhere passes,
# every one that leads nowhere is named with its page and line, and code is never read
# as a link.
set -u
check=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

mkdir -p "$dir/docs/guide" "$dir/docs/images"
touch "$dir/docs/images/shot.png"
cat > "$dir/docs/guide/keys.md" <<'PAGE'
# Keys and `--options`
## Fire, again!
## Fire, again!
PAGE
good='[keys](docs/guide/keys.md) ![shot](docs/images/shot.png "A shot") [web](https://example.org/x)
[heading](docs/guide/keys.md#keys-and---options) [second](docs/guide/keys.md#fire-again-1) [here](#top)
`[in code](missing.md)`
```
[in a block](missing.md)
```
# Top'
printf '%s\n' "$good" > "$dir/README.md"
printf '%s\n' '[up](../../README.md#top) [same](#fire-again)' >> "$dir/docs/guide/keys.md"

python3 "$check" "$dir" 2>"$dir/out" || fail "good links refused: $(cat "$dir/out")"
[ ! -s "$dir/out" ] || fail "output for good links: $(cat "$dir/out")"

printf '%s\n' '[gone](docs/gone.md) [no heading](docs/guide/keys.md#fire-again-2)' >> "$dir/README.md"
printf '%s\n' '[beside](keys.png)' >> "$dir/docs/guide/keys.md"
python3 "$check" "$dir" 2>"$dir/out" && fail "broken links passed"
expected='README.md:8: docs/gone.md: no such file
README.md:8: docs/guide/keys.md#fire-again-2: no such heading
docs/guide/keys.md:5: keys.png: no such file'
[ "$(cat "$dir/out")" = "$expected" ] || fail "reported:
$(cat "$dir/out")
expected:
$expected"
echo "check_links: ok"
