#!/usr/bin/env bash
# Builds the fuzz preset and replays every target once over its committed corpus (no
# fuzzing). Exits non-zero when a target does not build or an input crashes, leaks, hangs or
# shows undefined behaviour. A CMAKE_CXX_COMPILER_LAUNCHER in the environment (ccache, with
# its CCACHE_DIR and CCACHE_BASEDIR) is used even for a build folder configured without it.
set -euo pipefail
cd "$(dirname "$0")/.."

launcher=()
if [[ -n "${CMAKE_CXX_COMPILER_LAUNCHER:-}" ]]; then
    launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER="$CMAKE_CXX_COMPILER_LAUNCHER")
fi
cmake --preset fuzz "${launcher[@]}" >/dev/null
cmake --build --preset fuzz -j "$(nproc)" --target fuzz_targets

passed=0
failed=0
for corpus in fuzz/corpus/*/; do
    target="$(basename "$corpus")"
    log="build/fuzz/smoke-$target.log"
    # Each file as an input of its own: every one runs, none is merged away.
    if build/fuzz/fuzz/"fuzz_$target" -timeout=10 -rss_limit_mb=2048 "$corpus"* >"$log" 2>&1; then
        echo "fuzz smoke: $target, $(find "$corpus" -type f | wc -l) inputs, clean"
        passed=$((passed + 1))
    else
        echo "fuzz smoke: $target FAILED (log: $log)"
        tail -n 40 "$log"
        failed=$((failed + 1))
    fi
done
echo "fuzz: $passed passed, $failed failed"
[[ "$failed" -eq 0 ]]
