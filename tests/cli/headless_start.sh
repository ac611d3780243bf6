#!/usr/bin/env bash
# The headless start-up's checks: flags with wrong values are refused, a frame count that
# does not fit is an error, a save kept aside is told once, and a message from outside is
# logged once with its control characters escaped.
set -uo pipefail
binary="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
printf 'frames 1\n' > "$work/one.txt"
failed=0 passed=0
check() {  # name, expected status, command...
  local name="$1" want="$2"; shift 2
  "$@" > "$work/out" 2> "$work/err"
  local got=$?
  if [ "$got" -eq "$want" ]; then passed=$((passed + 1)); else
    failed=$((failed + 1)); echo "$name: expected status $want, got $got"; cat "$work/err"; fi
}
for seed in -1 1e23 99999999999999999999999 ""; do
  check "--seed '$seed'" 2 "$binary" --headless --script "$work/one.txt" --data-dir "$work/d" --seed "$seed"
done
check "--data-dir ''" 2 "$binary" --headless --script "$work/one.txt" --data-dir ""
printf 'frames 3000000000\n' > "$work/huge.txt"
check "frames 3000000000" 1 "$binary" --headless --script "$work/huge.txt" --data-dir "$work/d"

mkdir -p "$work/broken"
printf 'not a saved game' > "$work/broken/prefs.sqlite"
check "a save kept aside" 0 "$binary" --headless --script "$work/one.txt" --data-dir "$work/broken"
n=$(grep -c "could not be read" "$work/err")
if [ "$n" -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "the kept-aside notice came $n times"; fi

printf 'message Nobody Hello "\033[31mred"\n' > "$work/escape.txt"
check "a message to nobody" 1 "$binary" --headless --script "$work/escape.txt" --data-dir "$work/d"
if grep -q $'\033' "$work/err"; then failed=$((failed + 1)); echo "a terminal escape reached the log"; else passed=$((passed + 1)); fi
n=$(grep -c "red" "$work/err")
if [ "$n" -eq 1 ]; then passed=$((passed + 1)); else failed=$((failed + 1)); echo "the message was logged $n times"; cat "$work/err"; fi

echo "headless start: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
