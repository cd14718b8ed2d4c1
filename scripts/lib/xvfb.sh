# Sourced by the scripts and tests that need a private X display.
#
#   start_xvfb WIDTHxHEIGHT LOGFILE
#
# starts Xvfb on a display nobody else uses, waits until that very server answers, and exports
# DISPLAY; sets xvfb_pid. A display number is skipped when a lock file or socket exists for it,
# and a server that exits at start (a number taken meanwhile, say) is replaced by one on the
# next number. A server is only accepted once its root window has the size asked for, so a
# client can never end up on some other X server that answers on the same number (a host
# display seen through a shared abstract socket namespace, for instance). Xvfb's own messages
# go to LOGFILE.
start_xvfb() {
  local size=$1 log=$2 n tries
  local want_w=${size%x*} want_h=${size#*x}
  n=$((200 + RANDOM % 600))
  for tries in $(seq 20); do
    n=$((n + 1))
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${size}x24" -nolisten tcp >>"$log" 2>&1 &
    xvfb_pid=$!
    local _ info
    for _ in $(seq 100); do
      kill -0 "$xvfb_pid" 2>/dev/null || break
      if info=$(xwininfo -root -display ":$n" 2>/dev/null) &&
        grep -q "Width: $want_w\$" <<<"$info" && grep -q "Height: $want_h\$" <<<"$info"; then
        kill -0 "$xvfb_pid" 2>/dev/null || break
        export DISPLAY=":$n"
        return 0
      fi
      sleep 0.1
    done
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
  done
  echo "could not start a private X server; Xvfb said:" >&2
  tail -n 20 "$log" >&2
  return 1
}
