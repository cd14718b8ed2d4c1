#!/usr/bin/env bash
# The real program in a real X window (Xvfb, no window manager): first-run placement and
# size, the position stored at a close (SIGTERM closes the window like its Exit command)
# and restored at the next start, and a minimized start without the splash.
set -euo pipefail
bin=$1
command -v Xvfb >/dev/null && command -v xwininfo >/dev/null || { echo "Xvfb or xwininfo missing"; exit 1; }
tmp=$(mktemp -d)
fail() { echo "FAIL: $*"; exit 1; }
# A failure must not leave the program running: it holds the test's output open.
trap 'kill -9 ${app:-} 2>/dev/null || true; kill ${xvfb_pid:-} 2>/dev/null; rm -rf "$tmp"' EXIT
source "$(dirname "$0")/../../scripts/lib/xvfb.sh"
start_xvfb 800x600 "$tmp/xvfb.log" || fail "no X server"
export XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_DATA_HOME=$tmp/data
unset QT_QPA_PLATFORM
ini=$XDG_CONFIG_HOME/Skyglass/Skyglass.ini

# The id of the program's top-level window called "$1". Qt also makes an unmapped 1 x 1 helper
# window with the application's name, and no window class; a search by name alone may find it.
window_id() {
  xwininfo -root -tree 2>/dev/null | awk -v n="\"$1\":" '$2 == n && $3 != "()" {print $1; exit}'
}

# Waits (up to 30 s: a program built with sanitizers on a loaded machine starts slowly) for a
# mapped top-level window called "$1"; prints "x y width height".
geometry() {
  local id
  for _ in $(seq 300); do
    id=$(window_id "$1")
    if [ -n "$id" ] && info=$(xwininfo -id "$id" 2>/dev/null) && grep -q "IsViewable" <<<"$info"; then
      awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4} /Width:/ {w=$2} /Height:/ {h=$2}
           END {print x, y, w, h}' <<<"$info"
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# The first start: once in a while the program cannot connect to a server xwininfo has just
# reached ("could not connect to display"); the cause lies outside the program, so such a
# start gets a fresh server and one more try, and any other failure still fails the test.
"$bin" 2>"$tmp/first.err" & app=$!
sleep 1
if ! kill -0 $app 2>/dev/null && grep -q "could not connect to display" "$tmp/first.err"; then
  cat "$tmp/first.err"
  echo "X server $DISPLAY refused the program; starting another"
  kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null || true
  start_xvfb 800x600 "$tmp/xvfb.log" || fail "no X server"
  "$bin" & app=$!
fi
read -r x y w h < <(geometry Skyglass) || { cat "$tmp/first.err"; fail "no window called Skyglass"; }
[ "$w x $h" = "325 x 355" ] || fail "size $w x $h"
[ "$x,$y" = "$((400 - 325 / 2)),$((300 - 355 / 2))" ] || fail "not centred: $x,$y"
sleep 0.5
xwininfo -name "Skyglass - Please wait" 2>/dev/null | grep -q IsViewable && fail "splash still shown after the first paint"
kill -TERM $app; wait $app || fail "exit status $? after SIGTERM"
grep -qx "Xpos=$x" "$ini" && grep -qx "Ypos=$y" "$ini" || fail "position not stored: $(cat "$ini")"

sed -i 's/^Xpos=.*/Xpos=40/; s/^Ypos=.*/Ypos=50/' "$ini"
"$bin" & app=$!
read -r x y w h < <(geometry Skyglass) || fail "no window at the second start"
[ "$x,$y" = "40,50" ] || fail "stored position not used: $x,$y"
kill -TERM $app; wait $app || fail "exit status $? after SIGTERM"

# A SIGTERM that arrives while the windows are being made (here one already pending when the
# program starts, with the signal blocked by its launcher) still ends it, with its exit status 0.
python3 -c 'import os, signal, sys
signal.pthread_sigmask(signal.SIG_BLOCK, [signal.SIGTERM])
os.kill(os.getpid(), signal.SIGTERM)
os.execv(sys.argv[1], sys.argv[1:])' "$bin" & app=$!
for _ in $(seq 100); do kill -0 $app 2>/dev/null || break; sleep 0.1; done
if kill -0 $app 2>/dev/null; then kill -9 $app; fail "still running 10 s after a SIGTERM during start-up"; fi
wait $app || fail "exit status $? after a SIGTERM during start-up"

printf 'StartMinimized=y\n' >>"$ini"
"$bin" & app=$!
sleep 2
# Without a window manager nothing iconifies the window; what the program controls is that it
# asks to start hidden (minimized).
xprop -id "$(window_id Skyglass)" _NET_WM_STATE 2>/dev/null | grep -q _NET_WM_STATE_HIDDEN || fail "not started minimized"
xwininfo -name "Skyglass - Please wait" 2>/dev/null | grep -q IsViewable && fail "splash shown although StartMinimized=y"
kill -0 $app || fail "program not running"
kill -TERM $app; wait $app || fail "exit status $? after SIGTERM"
echo "PASS"
