#!/usr/bin/env bash
# Idle CPU of the window: a still house nobody touches against a bare SDL2 + GL window that
# only clears and swaps at the same pace, then the house paused and hidden. Each figure is
# the process's own CPU time (user + system of all its threads, from /proc) over the same
# seconds, the two processes of a pair side by side so that other work on the machine
# weighs on both alike; the pairs run several times and the medians count. Prints each run,
# the medians, where the house's frame goes (--stats), and whether the targets are met: the
# house under 1.5 times the bare window, the hidden house under 1 % of a core.
# Usage: bench/idle_cpu.sh [BINARY] [SECONDS] [RUNS]   (each window gets an Xvfb display of its own)
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build/release/meadowpurrs}"
seconds="${2:-5}"
runs="${3:-5}"
source "$(dirname "$0")/window_bench.sh"
under_display "$0" "$binary" "$seconds" "$runs"
ticks=$(getconf CLK_TCK)

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null || echo 0; }
# Starts the program with the given window events and arguments on a display of its own
# (two windows on one display would take the focus from each other, and an unfocused house
# pauses); prints its process id. The displays end with the bench.
start() {
  local name="$1" events="$2"; shift 2
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> "$work/$name.display" 2> /dev/null &
  servers+=($!)
  while [ ! -s "$work/$name.display" ]; do sleep 0.05; done
  env DISPLAY=":$(cat "$work/$name.display")" LIBGL_ALWAYS_SOFTWARE=1 SDL_AUDIODRIVER=dummy \
    MEADOWPURRS_WINDOW_EVENTS="$events" "$binary" --size 1280x720 "$@" > "$work/$name.out" 2>&1 &
  echo $! > "$work/$name.pid"
}
servers=()
trap 'kill "${servers[@]}" 2>/dev/null; rm -rf "$work"' EXIT
# Lets a pair settle, then prints the share of one core each used over the same seconds.
measure_pair() {
  local a="$1" b="$2"
  sleep 3
  local a0 b0 a1 b1
  a0=$(cpu_ticks "$a"); b0=$(cpu_ticks "$b")
  sleep "$seconds"
  a1=$(cpu_ticks "$a"); b1=$(cpu_ticks "$b")
  if ! kill "$a" "$b" 2>/dev/null; then
    echo "idle_cpu.sh: a window ended before it was measured; its last words:" >&2
    for f in "$work"/*.out; do tail -n 3 "$f" >&2; done
    exit 1
  fi
  while kill -0 "$a" 2>/dev/null || kill -0 "$b" 2>/dev/null; do sleep 0.1; done
  awk -v a="$((a1 - a0))" -v b="$((b1 - b0))" -v t="$ticks" -v s="$seconds" \
    'BEGIN { printf "%.2f %.2f", 100 * a / t / s, 100 * b / t / s }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2) }'; }

: > "$work/still"; : > "$work/away"
echo "idle CPU over ${seconds} s a run, in % of one core (load average $(cut -d' ' -f1-3 /proc/loadavg)):"
for run in $(seq 1 "$runs"); do
  start bare "" --bare-window
  start house "" --stats --data-dir "$work/d1-$run" --lang en --script "$work/house.txt"
  read -r b h <<< "$(measure_pair "$(cat "$work/bare.pid")" "$(cat "$work/house.pid")")"
  [ -n "${h:-}" ] || exit 1
  start paused "blur@1" --data-dir "$work/d2-$run" --lang en --script "$work/house.txt"
  start hidden "hide@1" --data-dir "$work/d3-$run" --lang en --script "$work/house.txt"
  read -r p x <<< "$(measure_pair "$(cat "$work/paused.pid")" "$(cat "$work/hidden.pid")")"
  [ -n "${x:-}" ] || exit 1
  kill "${servers[@]}" 2>/dev/null || true
  servers=()
  rm -f "$work"/*.display
  echo "$b $h $p $x" >> "$work/still"
  echo "  run $run: bare window $b, still house $h ($(awk -v b="$b" -v h="$h" 'BEGIN { printf "%.2f", (b > 0 ? h / b : 0) }') x), paused $p, hidden $x"
done
bare=$(cut -d' ' -f1 "$work/still" | median)
house=$(cut -d' ' -f2 "$work/still" | median)
ratio=$(awk '{ print ($1 > 0 ? $2 / $1 : 0) }' "$work/still" | median)
paused=$(cut -d' ' -f3 "$work/still" | median)
hidden=$(cut -d' ' -f4 "$work/still" | median)
echo "medians of ${runs} runs:"
echo "  bare SDL2 + GL window: $bare"
echo "  still house:           $house ($ratio x the bare window, the median of the runs' ratios)"
echo "  house, paused:         $paused"
echo "  house, hidden:         $hidden"
# Where the still house's frame goes, from the last run's --stats.
sed -n 's/^\(per frame: .*\)/  \1/p; s/^\(drawn and shown: .*\)/  \1/p; s/^\(pacing: .*\)/  \1/p' "$work/house.out"
awk -v r="$ratio" -v x="$hidden" 'BEGIN {
  printf "targets: house under 1.5 x bare (%.2f x): %s; hidden under 1 %%: %s\n", r,
         (r < 1.5 ? "met" : "MISSED"), (x < 1 ? "met" : "MISSED") }'
