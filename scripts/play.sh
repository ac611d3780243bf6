#!/usr/bin/env bash
# Sets everything up, builds, and plays: opens the game's window. Without a display it
# plays the demo script headless instead and says so.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh release
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/meadowpurrs "$@"
fi
echo "play.sh: no display found; playing the demo script headless (content/scripts/first_start.txt)."
data="$(mktemp -d)"
build/release/meadowpurrs --headless --script content/scripts/first_start.txt --data-dir "$data" "$@"
echo "play.sh: the demo chose the second kitten and walked into the house; its save is in $data."
echo "play.sh: run this command on a desktop to play in the window."
