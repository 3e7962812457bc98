#!/usr/bin/env bash
# Shows the reference layout in a real window under a private Xvfb and compares the window's
# frame with the reference. Exits 77 (skipped) where Xvfb is not installed.
set -euo pipefail
preview=$1
data=$2

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$data/../../../support/with_xvfb.sh" 320x240 \
  "$preview" "$data" reference 240 160 --frames 3 --screenshot "$work/window.png" --expect "$data/reference.png"
