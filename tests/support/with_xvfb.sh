#!/usr/bin/env bash
# with_xvfb.sh WIDTHxHEIGHT COMMAND [ARGUMENT...]
# Runs the command in a real window system: a private Xvfb of that screen size (its own display
# number, chosen by Xvfb through -displayfd), with SDL on X11 and no audio device. Exits 77
# (skipped) where Xvfb is not installed; otherwise with the command's status.
set -euo pipefail
screen=$1
shift

command -v Xvfb >/dev/null || { echo "Xvfb not installed"; exit 77; }
work=$(mktemp -d)
xvfb=
cleanup() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

mkfifo "$work/display"
Xvfb -displayfd 3 -screen 0 "${screen}x24" -nolisten tcp -auth /dev/null 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
# Blocks until Xvfb has written its display number.
read -r display <"$work/display" || { cat "$work/xvfb.log"; exit 1; }

# Under a heavily loaded machine SDL now and then fails to reach a server that runs ("x11 not
# available"); such a run never started the program's work, so it is run again, twice at most.
for attempt in 1 2 3; do
  set +e
  DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy "$@" 2>&1 | tee "$work/output"
  status=${PIPESTATUS[0]}
  set -e
  grep -q "x11 not available" "$work/output" || exit "$status"
  echo "the window system was not reached (attempt $attempt)"
done
exit "$status"
