#!/usr/bin/env bash
# Checks that every C++ file of src, tests, bench and fuzz reads as .clang-format writes
# it (clang-format 14). Prints each file and line that differs; to mend them run
#   clang-format-14 -i FILE...
set -euo pipefail
cd "$(dirname "$0")/.."
format="$(command -v clang-format-14 || command -v clang-format || true)"
if [ -z "$format" ]; then
  echo "check_format: clang-format-14 is missing (bash scripts/setup.sh installs it)" >&2
  exit 1
fi
mapfile -d '' files < <(find src tests bench fuzz -type f \( -name '*.h' -o -name '*.cpp' \) -print0 | sort -z)
"$format" --dry-run --Werror "${files[@]}"
echo "check_format: ${#files[@]} files formatted as .clang-format says"
