#!/usr/bin/env bash
# Fuzzes one target of an existing fuzz build: fuzz/run.sh <target> [seconds] [libFuzzer flags...]
# e.g. fuzz/run.sh layout_reader 180. New inputs collect in build/fuzz/corpus/<target>, the
# committed seeds stay as they are; a crash leaves crash-* in the current folder.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
target="$1"
seconds="${2:-180}"
shift $(($# < 2 ? $# : 2))

build="$here/../build/fuzz"
work="$build/corpus/$target"
mkdir -p "$work"

# The JSON tokens go with every target whose input is a JSON document.
dict="$build/$target.dict"
case "$target" in
json_decode | layout_reader | layout_contract | sprite_atlas | armature | particle_system)
    cat "$here/dict/json.dict" >"$dict" ;;
# Every message name of the schemas, with the line feed that ends a name in this input.
message_decoder | server_messages)
    sed -n 's/^message \([A-Za-z0-9_]*\).*/"\1\\x0a"/p' "$here/../res/ProtoBuf/"*.proto >"$dict" ;;
*) : >"$dict" ;;
esac
if [[ -f "$here/dict/$target.dict" ]]; then
    cat "$here/dict/$target.dict" >>"$dict"
fi
dictFlag=()
if [[ -s "$dict" ]]; then
    dictFlag=(-dict="$dict")
fi

exec "$build/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 "${dictFlag[@]}" "$@" "$work" "$here/corpus/$target"
