#!/usr/bin/env bash
# Builds and runs the whole test suite: under AddressSanitizer and UndefinedBehaviorSanitizer,
# with g++ (optimised) and with clang, plus the battle tests unoptimised.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/install-deps.sh

jobs=$(nproc)

# The battle corpus must also replay unoptimised: the battle tests alone, built at -O0.
echo "== debug: battle tests at -O0 =="
cmake --preset debug >/dev/null
cmake --build --preset debug -j "$jobs" --target test_common_battle
build/debug/tests/common/logic/battle/test_common_battle

for preset in asan ci clang; do
  echo "== $preset =="
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done

