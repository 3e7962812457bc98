#!/usr/bin/env bash
# The program in a real window under a private Xvfb: its first scene after the update, the
# login scene with the notice board of the first visit over it, against
# reference/login_window.png. Exits 77 (skipped) where Xvfb is not
# installed.
set -euo pipefail
client=$1
expect=$2
here=$3

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# 400 x 800: the window is the design size at a scale of 0.5625 (nine tenths of the width).
IC_WRITABLE_PATH=$work/home "$here/../support/with_xvfb.sh" 400x800 \
  "$client" --screenshot "$work/login.png" --after 3
"$expect" "$work/login.png" "$here/reference/login_window.png"
