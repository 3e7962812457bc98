#!/usr/bin/env bash
# Runs the secret-service test under a private session bus with a keyring daemon of its own,
# whose keyring files go to a temporary home removed afterwards. Exits 77 (skipped) where
# dbus-run-session or gnome-keyring-daemon is not installed.
set -euo pipefail
test_program=$1

command -v dbus-run-session >/dev/null || { echo "dbus-run-session not installed (package dbus)"; exit 77; }
command -v gnome-keyring-daemon >/dev/null || { echo "gnome-keyring-daemon not installed (package gnome-keyring)"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -m 700 "$work/run"
export HOME="$work" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run"
unset DISPLAY

dbus-run-session -- bash -euo pipefail -c '
  mkfifo "$HOME/ready"
  # The daemon creates and unlocks the login keyring with the password on its input, and closes
  # its output once it serves the bus.
  printf "keyring-of-the-test" | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >"$HOME/ready" 2>"$HOME/keyring.log" &
  keyring=$!
  trap "kill $keyring 2>/dev/null; wait $keyring 2>/dev/null || true" EXIT
  cat "$HOME/ready" >/dev/null
  kill -0 $keyring 2>/dev/null || { cat "$HOME/keyring.log"; exit 1; }
  "$0"
' "$test_program"
