#!/usr/bin/env bash
# A kill of the client while an update downloads leaves resources that still start.
# 1. The client installs version 1 (one small file) from a local server.
# 2. Version 2 adds a big file that the server stalls in the middle; the client is killed
#    (SIGKILL) while that download is in flight. Version 1 must still be installed, whole.
# 3. With the server gone the client starts again and reaches the login scene (its screenshot
#    with the notice board of the first visit over it, against reference/login_headless.png).
# Exits 77 (skipped) where python3 is not installed.
set -euo pipefail
client=$1
expect=$2
here=$3

command -v python3 >/dev/null || { echo "python3 not installed"; exit 77; }
work=$(mktemp -d)
home=$work/home
site=$work/site
server=
running=
cleanup() {
  [ -n "$running" ] && kill -9 "$running" 2>/dev/null && wait "$running" 2>/dev/null
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# The resource files and the two version files (sizes and CRC-32s computed here).
python3 - "$site" <<'PY'
import json, os, sys, zlib
site = sys.argv[1]
def put(path, data):
    os.makedirs(os.path.dirname(os.path.join(site, path)), exist_ok=True)
    with open(os.path.join(site, path), "wb") as f:
        f.write(data)
    return {"path": path, "size": len(data), "crc32": "%08x" % zlib.crc32(data)}
kept = put("res/probe/kept.txt", b"installed by version 1\n")
big = put("res/probe/big.bin", os.urandom(8 << 20))
for version, files in ((1, [kept]), (2, [kept, big])):
    with open(os.path.join(site, "v%d.json" % version), "w") as f:
        json.dump({"Current_Version": version, "Resources": {"files": files}}, f)
PY

mkfifo "$work/events"
python3 "$here/trickle_server.py" "$site" --stall /res/probe/big.bin >"$work/events" &
server=$!
exec 3<"$work/events"
read -r _ port <&3
base=http://127.0.0.1:$port

export IC_WRITABLE_PATH=$home SDL_AUDIODRIVER=dummy
installed() { python3 -c 'import json,sys; print(json.load(open(sys.argv[1]))["version"])' "$home/newResouce/.installed.json"; }

"$client" --headless --version-url "$base/v1.json" --screenshot "$work/first.png" --after 3
[ "$(installed)" = 1 ] || { echo "version 1 was not installed"; exit 1; }

# Started directly, so that $! is the client itself.
"$client" --headless --version-url "$base/v2.json" &
running=$!
read -r event <&3
[ "$event" = "stalled /res/probe/big.bin" ] || { echo "unexpected server event: $event"; exit 1; }
kill -9 "$running"
wait "$running" 2>/dev/null || true
running=

[ "$(installed)" = 1 ] || { echo "the installed version changed: $(installed)"; exit 1; }
cmp "$site/res/probe/kept.txt" "$home/newResouce/res/probe/kept.txt"
[ ! -e "$home/newResouce/res/probe/big.bin" ] || { echo "a half-downloaded file is among the resources"; exit 1; }

kill "$server"
wait "$server" 2>/dev/null || true
server=

"$client" --headless --screenshot "$work/login.png" --after 3
"$expect" "$work/login.png" "$here/reference/login_headless.png"
