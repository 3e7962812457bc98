#!/usr/bin/env bash
# with_xvfb.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
# Runs the command in a real window system: a private Xvfb of that screen size (its own display
# number, chosen by Xvfb through -displayfd), with SDL on X11 and no audio device. Exits 77
# (skipped) where Xvfb is not installed; otherwise with the command's status. A command whose
# window could not reach the new server (seen now and then when several test runs share the
# machine) runs again on a fresh server, up to three times in all.
set -euo pipefail
screen=$1
shift

command -v Xvfb >/dev/null || { echo "Xvfb not installed"; exit 77; }
work=$(mktemp -d)
xvfb=
stop_xvfb() {
  if [ -n "$xvfb" ]; then
    kill "$xvfb" 2>/dev/null || true
    wait "$xvfb" 2>/dev/null || true
    xvfb=
  fi
}
trap 'stop_xvfb; rm -rf "$work"' EXIT

start_xvfb() {
  rm -f "$work/display"
  mkfifo "$work/display"
  Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -auth /dev/null 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  # Blocks until Xvfb has written its display number.
  read -r display <"$work/display" || { cat "$work/xvfb.log"; exit 1; }
}

for attempt in 1 2 3; do
  start_xvfb
  set +e
  DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@" 2>&1 | tee "$work/out"
  status=${PIPESTATUS[0]}
  set -e
  if [ "$status" -eq 0 ] || ! grep -q "window not opened" "$work/out" || [ "$attempt" -eq 3 ]; then
    exit "$status"
  fi
  echo "with_xvfb.sh: the window did not reach display :$display; again on a new server"
  stop_xvfb
done
