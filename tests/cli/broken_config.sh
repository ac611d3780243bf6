#!/usr/bin/env bash
# A broken configuration stops the game with a non-zero status and a message naming the
# file, the list, the row and the attribute; nothing of the game runs.
set -euo pipefail
binary="$1"; content="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
cp -r "$content" "$work/content"
sed -i '0,/level="2"/s//level="2x"/' "$work/content/config.xml"
printf 'frames 1\n' > "$work/script.txt"
set +e
MP_CONTENT="$work/content" "$binary" --headless --script "$work/script.txt" --data-dir "$work/data" 2> "$work/err"
status=$?
set -e
cat "$work/err"
[ "$status" -eq 1 ] || { echo "expected exit status 1, got $status"; exit 1; }
grep -q 'config.xml: list "propertys", row 2 (line [0-9]*), attribute "level"' "$work/err" || { echo "the message does not name file, list, row and attribute"; exit 1; }
[ ! -e "$work/data/prefs.sqlite" ] || { echo "the game started on a broken configuration"; exit 1; }
echo "broken configuration: 1 passed, 0 failed"
