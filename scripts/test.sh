#!/usr/bin/env bash
# Sets everything up, builds, and runs every test: the unit tests, the headless scripts
# in content/scripts/ and the window tests under a virtual display.
# `scripts/test.sh sanitize` does the same on the AddressSanitizer build.
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-release}"
bash scripts/setup.sh
bash scripts/build.sh "$flavour"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
# The window tests want a display; Xvfb with Mesa's software renderer gives one.
run=(ctest --test-dir "build/$flavour" --output-on-failure -j "$(nproc)" --timeout 600)
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  LIBGL_ALWAYS_SOFTWARE=1 xvfb-run -a -s "-screen 0 1920x1200x24" "${run[@]}"
else
  "${run[@]}"
fi
