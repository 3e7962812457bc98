#!/usr/bin/env bash
# Shows the reference layout in a real window under a private Xvfb (its own display number,
# chosen by Xvfb through -displayfd) and compares the window's frame with the reference.
# Exits 77 (skipped) where Xvfb is not installed.
set -euo pipefail
preview=$1
data=$2

command -v Xvfb >/dev/null || { echo "Xvfb not installed"; exit 77; }
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 320x240x24 -nolisten tcp -auth /dev/null 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
# Blocks until Xvfb has written its display number.
read -r display <"$work/display" || { cat "$work/xvfb.log"; exit 1; }

DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy \
  "$preview" "$data" reference 240 160 --frames 3 --screenshot "$work/window.png" --expect "$data/reference.png"
