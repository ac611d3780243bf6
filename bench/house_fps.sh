#!/usr/bin/env bash
# Frames per second of the house at 1280 x 720 in the window, with soft edges
# (multisampling) on and off, neither vsync nor a frame cap. Under Xvfb with Mesa's
# software renderer this is the slowest machine the game meets; the target is 60 frames
# per second or more with soft edges on. Prints both figures and whether the target is met.
# Usage: bench/house_fps.sh [BINARY] [SECONDS]   (under a display, or it starts Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build/release/meadowpurrs}"
seconds="${2:-8}"
source "$(dirname "$0")/window_bench.sh"
under_display "$0" "$binary" "$seconds"
# Plays the house for the measured seconds and prints its frames per second.
fps() {
  local samples="$1"
  env SDL_AUDIODRIVER=dummy MEADOWPURRS_MSAA="$samples" "$binary" --size 1280x720 --no-vsync --stats \
    --data-dir "$work/data$samples" --lang en --script "$work/house.txt" \
    --screenshot "$work/shot$samples.png" --after "$seconds" > "$work/out$samples" 2>&1
  sed -n 's/.*: \([0-9.]*\) frames per second.*/\1/p' "$work/out$samples"
}
soft=$(fps 4)
sharp=$(fps 0)
echo "the house at 1280 x 720 over ${seconds} s: ${soft} frames per second with soft edges, ${sharp} without"
awk -v f="$soft" 'BEGIN { if (f >= 60) print "target met: 60 or more with soft edges"; else { print "target missed: under 60 with soft edges"; exit 1 } }'
