#!/usr/bin/env bash
# Frames per second of the house at 1280 x 720 in the window, neither vsync nor a frame
# cap: the house as it stands (the kitten breathing, so each frame draws again only round
# it) with soft edges (multisampling) on, and every frame drawn whole (as while the camera
# moves) with soft edges on and off. Frames counted are those drawn and shown. Under Xvfb
# with Mesa's software renderer this is the slowest machine the game meets; the target is
# 60 frames per second or more with soft edges on. Prints the figures, the load average,
# and whether the target is met.
# Usage: bench/house_fps.sh [BINARY] [SECONDS]   (under a display, or it starts Xvfb)
set -euo pipefail
cd "$(dirname "$0")/.."
binary="${1:-build/release/meadowpurrs}"
seconds="${2:-8}"
source "$(dirname "$0")/window_bench.sh"
under_display "$0" "$binary" "$seconds"
# Plays the house for the measured seconds and prints the frames drawn a second.
fps() {
  local samples="$1" whole="$2" name="$1-$2"
  env SDL_AUDIODRIVER=dummy MEADOWPURRS_MSAA="$samples" MEADOWPURRS_WHOLE_FRAMES="$whole" "$binary" --size 1280x720 \
    --no-vsync --stats --data-dir "$work/data$name" --lang en --script "$work/house.txt" \
    --screenshot "$work/shot$name.png" --after "$seconds" > "$work/out$name" 2>&1
  sed -n 's/^drawn and shown: \([0-9.]*\) frames per second.*/\1/p' "$work/out$name"
}
soft=$(fps 4 0)
softWhole=$(fps 4 1)
sharpWhole=$(fps 0 1)
echo "the house at 1280 x 720 over ${seconds} s, frames drawn a second:"
echo "  as it stands, soft edges:      ${soft}"
echo "  drawn whole, soft edges:       ${softWhole}"
echo "  drawn whole, sharp edges:      ${sharpWhole}"
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
awk -v f="$soft" 'BEGIN { if (f >= 60) print "target met: 60 or more with soft edges"; else { print "target missed: under 60 with soft edges"; exit 1 } }'
