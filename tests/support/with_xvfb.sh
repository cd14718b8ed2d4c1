#!/usr/bin/env bash
# Runs a test program on a private X server: with_xvfb.sh [--size WxH] PROGRAM [ARGS...]
# (default 1024x768). Without Xvfb the program runs without a display and skips what needs one.
set -uo pipefail
size=1024x768
if [ "${1:-}" = "--size" ]; then size=$2; shift 2; fi
tmp=$(mktemp -d)
trap 'kill ${xvfb_pid:-} 2>/dev/null; wait ${xvfb_pid:-} 2>/dev/null; rm -rf "$tmp"' EXIT
if command -v Xvfb >/dev/null && command -v xwininfo >/dev/null; then
  source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
  start_xvfb "$size" "$tmp/xvfb.log" || exit 1
else
  unset DISPLAY
fi
"$@"
