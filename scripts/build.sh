#!/usr/bin/env bash
# Configures and builds one flavour of the game: release (default) or sanitize
# (Debug with AddressSanitizer and UndefinedBehaviorSanitizer), or fuzz (clang, libFuzzer).
set -euo pipefail
cd "$(dirname "$0")/.."
flavour="${1:-release}"
jobs="${MP_JOBS:-$(nproc)}"
case "$flavour" in
  release)  dir=build/release; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  sanitize) dir=build/sanitize; flags=(-DCMAKE_BUILD_TYPE=Debug -DMP_SANITIZE=ON) ;;
  fuzz)     dir=build/fuzz; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DMP_FUZZ=ON -DMP_DESKTOP=OFF
                                   -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_C_COMPILER=clang) ;;
  *) echo "build.sh: unknown flavour $flavour (release, sanitize or fuzz)" >&2; exit 2 ;;
esac
# Warnings are errors here, as in CI; MP_WERROR=OFF lets an experiment build anyway.
flags+=(-DMP_WERROR="${MP_WERROR:-ON}")
cmake -S . -B "$dir" -G Ninja "${flags[@]}" >/dev/null
if [ "$flavour" = fuzz ]; then
  targets=$(cd fuzz && ls *_fuzz.cpp 2>/dev/null | sed 's/\.cpp$//' || true)
  [ -n "$targets" ] && ninja -C "$dir" -j "$jobs" $targets
else
  ninja -C "$dir" -j "$jobs"
fi
