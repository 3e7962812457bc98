#!/usr/bin/env bash
# Builds and runs the whole test suite, as CI does: the source checks, the fuzz targets over
# their corpora, then every test
#   asan     g++ unoptimised under AddressSanitizer and UndefinedBehaviorSanitizer (this is also
#            the battle corpus replayed at -O0),
#   release  g++ optimised, the benchmark build: the tests, and each benchmark run once,
#   clang    clang optimised,
#   aarch64  the shared logic cross-built for 64-bit ARM (g++-aarch64-linux-gnu), its battle tests
#            and the battle corpus run under qemu-user.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

bash tools/install-deps.sh aarch64

jobs=$(nproc)

# ccache, when installed, keeps its cache outside the checkout (by default ~/.cache/ccache).
# The sloppiness lets it cache the sources compiled with the tests' precompiled header.
if command -v ccache >/dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-$HOME/.cache/ccache}
  export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
  export CCACHE_SLOPPINESS=${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}
  export CMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER:-ccache}
  case "$(realpath -m "$CCACHE_DIR")/" in
    "$root"/*) echo "CCACHE_DIR ($CCACHE_DIR) must lie outside the checkout" >&2; exit 1 ;;
  esac
fi

stage() { printf '\n== %s (at %d s) ==\n' "$1" "$SECONDS"; }

stage "sources"
bash tools/check-sources.sh

# Every fuzz target over its committed corpus, before the test stages, so the output still
# ends with CTest's summary.
stage "fuzz"
bash fuzz/smoke.sh

for preset in asan release clang aarch64; do
  stage "$preset"
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
