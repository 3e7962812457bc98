#!/usr/bin/env bash
# idle_cpu_under_xvfb.sh [BUILD]  (default build/default)
# What a still screen costs: the client in a real window under a private Xvfb (SDL's software
# drawing), against the loopback game server with the sample save. It takes the login scene's
# share of one core, then enters the game as the hub test does (tests/program) and takes the
# still hub's, each over ten seconds of the process's user and system time (/proc/PID/stat).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/default}
work=$(mktemp -d)
server=
cleanup() {
  [ -n "$server" ] && kill "$server" 2>/dev/null && wait "$server" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

cp tools/gameServer/saves/sample.json "$work/save.json"
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
"$build/tools/gameServer/loopback-game-server" --port "$port" --save "$work/save.json" >"$work/server.log" 2>&1 &
server=$!

cat >"$work/session.sh" <<'SESSION'
set -euo pipefail
client=$1
port=$2
# Share of one core over ten seconds, from the process's clock ticks.
share() {
  local ticks=$(getconf CLK_TCK) before after
  before=$(awk '{print $14 + $15}' "/proc/$program/stat")
  sleep 10
  after=$(awk '{print $14 + $15}' "/proc/$program/stat")
  awk -v t="$((after - before))" -v hz="$ticks" 'BEGIN {printf "%.1f %% of one core\n", 100 * t / hz / 10}'
}
"$client" --server "127.0.0.1:$port" >/dev/null 2>&1 &
program=$!
window=$(xdotool search --sync --name "immortal client" | head -n 1)
sleep 5
echo "login scene: $(share)"
# The notice board's OK, then the enter-game button (see tests/program/hub_under_xvfb.sh).
xdotool mousemove --window "$window" 180 542 click 1
sleep 1
xdotool mousemove --window "$window" 180 504 click 1
sleep 8
echo "still hub: $(share)"
kill "$program"
SESSION

IC_WRITABLE_PATH=$work/home tests/support/with_xvfb.sh 400x800 bash "$work/session.sh" "$build/src/client/client" "$port"
