#!/usr/bin/env bash
# The program in a real window under a private Xvfb (its own display number, chosen by Xvfb
# through -displayfd): its first scene after the update, the login scene, against
# reference/login_window.png. Exits 77 (skipped) where Xvfb is not installed.
set -euo pipefail
client=$1
expect=$2
here=$3

command -v Xvfb >/dev/null || { echo "Xvfb not installed"; exit 77; }
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
# 400 x 800: the window is the design size at a scale of 0.5625 (nine tenths of the width).
Xvfb -displayfd 3 -screen 0 400x800x24 -nolisten tcp -auth /dev/null 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
read -r display <"$work/display" || { cat "$work/xvfb.log"; exit 1; }

DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy IC_WRITABLE_PATH=$work/home \
  "$client" --screenshot "$work/login.png" --after 3
"$expect" "$work/login.png" "$here/reference/login_window.png"
