#!/usr/bin/env bash
# Runs one headless script on a fresh data folder (ctest calls it for content/scripts/*.txt).
set -euo pipefail
binary="$1"; script="$2"
data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT
"$binary" --headless --script "$script" --data-dir "$data" --lang en
