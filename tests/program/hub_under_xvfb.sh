#!/usr/bin/env bash
# The program in a real window under a private Xvfb, against the loopback game server with the
# sample save: once the login scene shows, xdotool closes the notice board of the first visit
# and clicks the enter-game button, the guest login
# reaches the save's player, and the hub's frame (taken while the marquee line rests) is
# compared with reference/hub_window.png. Exits 77 (skipped) where Xvfb or xdotool is missing.
set -euo pipefail
client=$1
expect=$2
here=$3
game_server=$4
save=$5

command -v xdotool >/dev/null || { echo "xdotool not installed"; exit 77; }
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cp "$save" "$work/save.json"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$game_server" --port "$port" --save "$work/save.json" >"$work/server.log" 2>&1 &
server=$!

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
client=$1
port=$2
shot=$3
"$client" --server "127.0.0.1:$port" --screenshot "$shot" --after 14 &
program=$!
window=$(xdotool search --sync --name "immortal client" | head -n 1)
# The update pass finds the resources current and the login scene is up well within this.
sleep 3
# The board's OK at the design point (320, 173), then the enter-game button at (320, 240), in a
# window at 0.5625 of the design.
xdotool mousemove --window "$window" 180 542 click 1
sleep 1
xdotool mousemove --window "$window" 180 504 click 1
wait "$program"
SESSION

# 400 x 800: the window is the design size at a scale of 0.5625 (nine tenths of the width).
IC_WRITABLE_PATH=$work/home "$here/../support/with_xvfb.sh" 400x800 \
  bash "$work/session.sh" "$client" "$port" "$work/hub.png"
"$expect" "$work/hub.png" "$here/reference/hub_window.png"
