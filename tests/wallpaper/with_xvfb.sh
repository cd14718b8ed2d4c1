#!/usr/bin/env bash
# Runs a test program on a private 1024 x 768 X server; without Xvfb the program runs without a
# display and skips what needs one.
set -uo pipefail
tmp=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null; wait ${xvfb_pid:-} 2>/dev/null; rm -rf "$tmp"' EXIT
if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null; then
  source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
  start_xvfb 1024x768 "$tmp/xvfb.log" || exit 1
else
  unset DISPLAY
fi
"$@"
