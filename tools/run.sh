#!/usr/bin/env bash
# Sets up a fresh machine, builds, starts the loopback game server on a free loopback port with
# the demo save and runs the client against it in a window. Without a display the same session
# runs headless for a few seconds and leaves a screenshot. Stopping the client stops the server.
#
#   bash tools/run.sh                 the demo save: a level-12 player past the tutorial
#   bash tools/run.sh --new-player    no save: a new account creates its role and plays the
#                                     opening story, the prologue and the tutorial
set -euo pipefail
cd "$(dirname "$0")/.."

save=(--save tools/gameServer/saves/sample.json)
case "${1:-}" in
  "") ;;
  --new-player) save=() ;;
  *) echo "usage: bash tools/run.sh [--new-player]" >&2; exit 2 ;;
esac

bash tools/install-deps.sh
cmake --preset default >/dev/null
# Only what runs: the client (with the resource folder it reads) and the loopback game server.
# tools/test.sh builds the tests.
cmake --build --preset default -j "$(nproc)" --target client_program loopback-game-server

build=build/default
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$build/tools/gameServer/loopback-game-server" --port "$port" "${save[@]}" &
server=$!
trap 'kill "$server" 2>/dev/null; wait "$server" 2>/dev/null || true' EXIT
echo "loopback game server on 127.0.0.1:$port (${save[1]:-no save: a new account})"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ]; then
  "$build/src/client/client" --server "127.0.0.1:$port"
else
  shot=$PWD/$build/client-screenshot.png
  echo "no display: running the client headless"
  "$build/src/client/client" --server "127.0.0.1:$port" --headless --screenshot "$shot" --after 3
  echo "screenshot: $shot"
fi
