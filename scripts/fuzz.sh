#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for SECONDS (default 60).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-60}"
bash scripts/setup.sh
bash scripts/build.sh fuzz
# The seeds of each target are the game's own files of that kind, taken fresh from
# content/ on every run, so the fuzzer starts from what the game really reads.
seed_files() {
  case "$1" in
    config_fuzz) echo content/config.xml ;;
    eventtokens_fuzz) echo content/eventtokens.json ;;
    scene_fuzz) find content/scenes content/prefabs -name '*.json' | sort ;;
    script_fuzz) find content/scripts -name '*.txt' | sort ;;
  esac
}
for f in fuzz/*_fuzz.cpp; do
  [ -e "$f" ] || continue
  name="$(basename "$f" .cpp)"
  corpus="build/fuzz/corpus-$name"
  seeds="build/fuzz/seeds-$name"
  rm -rf "$seeds"
  mkdir -p "$corpus" "$seeds"
  for s in $(seed_files "$name"); do cp "$s" "$seeds/$(echo "$s" | tr / _)"; done
  [ -d "fuzz/seeds/$name" ] && cp "fuzz/seeds/$name"/* "$seeds/"
  echo "fuzz: $name for ${seconds}s ($(ls "$seeds" | wc -l) seeds)"
  # The largest seed (the house scene) sets how long an input may grow.
  biggest=$(find "$seeds" -type f -printf '%s\n' | sort -n | tail -1)
  max_len=$(( ${biggest:-0} + 4096 ))
  "build/fuzz/$name" -max_total_time="$seconds" -max_len="$max_len" -print_final_stats=0 "$corpus" "$seeds" 2>&1 | tail -3
done
