#!/usr/bin/env bash
# Idle CPU of the window: a still house nobody touches, the same house paused and hidden,
# against a bare SDL2 + GL window that only clears and swaps at the same pace. Prints the
# share of one core each used over a few seconds, and whether the targets are met (the
# house under 1.5 times the bare window, the hidden house under 1 % of a core).
# Usage: bench/idle_cpu.sh [BINARY] [SECONDS]   (under a display, or it starts Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build/release/meadowpurrs}"
seconds="${2:-6}"
source "$(dirname "$0")/window_bench.sh"
under_display "$0" "$binary" "$seconds"
ticks=$(getconf CLK_TCK)
# Runs the program with the given settings, lets it settle, and prints the share of one
# core it used (user and system time of all its threads) over the measured seconds.
measure() {
  local events="$1"; shift
  env SDL_AUDIODRIVER=dummy MEADOWPURRS_WINDOW_EVENTS="$events" "$binary" --size 1280x720 "$@" \
    > "$work/out" 2>&1 &
  local pid=$!
  sleep 3
  local before after
  before=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep "$seconds"
  after=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  awk -v d="$((after - before))" -v t="$ticks" -v s="$seconds" 'BEGIN { printf "%.1f", 100 * d / t / s }'
}
bare=$(measure "" --bare-window)
house=$(measure "" --data-dir "$work/d1" --lang en --script "$work/house.txt")
paused=$(measure "blur@1" --data-dir "$work/d2" --lang en --script "$work/house.txt")
hidden=$(measure "hide@1" --data-dir "$work/d3" --lang en --script "$work/house.txt")
echo "idle CPU over ${seconds} s, in % of one core:"
echo "  bare SDL2 + GL window: $bare"
echo "  still house:           $house"
echo "  house, paused:         $paused"
echo "  house, hidden:         $hidden"
awk -v b="$bare" -v h="$house" -v x="$hidden" 'BEGIN {
  printf "targets: house under 1.5 x bare (%.2f x): %s; hidden under 1 %%: %s\n", (b > 0 ? h / b : 0),
         (h < 1.5 * b ? "met" : "MISSED"), (x < 1 ? "met" : "MISSED") }'
