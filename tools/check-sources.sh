#!/usr/bin/env bash
# Checks what the build does not: every C++ source is formatted with the project's
# .clang-format, and res/DataSrc/ is what tools/gamedata/generate.py writes.
set -euo pipefail
cd "$(dirname "$0")/.."

echo "-- clang-format"
find . \( -path ./build -o -path ./out -o -path ./.git \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' \) -print0 |
  xargs -0 clang-format --dry-run --Werror

echo "-- generated game data"
python3 tools/gamedata/generate.py --check
