#!/usr/bin/env bash
# GNOME Weather, the program users would pick instead, for scale: its time from process start to
# its first window mapped and its peak memory, against Skyglass measured the same way in the
# same run. Context rows (no goal). Prints rows:
#   figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
# When GNOME Weather is not installed, or cannot be measured here, the value says why; the script
# itself always ends with status 0 and never waits without a time limit.
#
# Both programs start on a first run (empty configuration) on one private D-Bus session bus, as
# on a desktop where the session bus is already up. The clock starts just before the program is
# started and stops when the X server reports the MapNotify of its first managed (not override-
# redirect) window, as xev on the root window sees it; peak memory is the process's VmHWM one
# second after that window is mapped. Medians of BENCH_RUNS runs (at least 5; 7 by default),
# the two programs alternating.
set -uo pipefail
build=${1:?usage: bench/gnome-weather/run.sh BUILD_DIR}
here=$(cd "$(dirname "$0")" && pwd)
runs=${BENCH_RUNS:-7}
[ "$runs" -ge 5 ] 2>/dev/null || runs=5
map_timeout=30 # seconds a program has to show its window
name="GNOME Weather"
if version=$(dpkg-query -W -f='${Version}' gnome-weather 2>/dev/null) && [ -n "$version" ]; then
  name="GNOME Weather ${version%%-*}"
fi
time_figure="$name: process start to first window mapped (median of $runs)"
memory_figure="$name: peak memory (VmHWM 1 s after its window is mapped, median of $runs)"
reference="Skyglass, the same measurement"

rows() { # time-value time-reference memory-value memory-reference
  local tr="-" mr="-"
  [[ $1 == *" ms" && $2 == *" ms" ]] && tr=$(awk -v a="${1% ms}" -v b="${2% ms}" 'BEGIN {printf "%.2fx", a / b}')
  [[ $3 == *" KiB" && $4 == *" KiB" ]] && mr=$(awk -v a="${3% KiB}" -v b="${4% KiB}" 'BEGIN {printf "%.2fx", a / b}')
  printf '%s\t%s\t%s\t%s\t%s\t-\t-\n' "$time_figure" "$1" "$reference" "$2" "$tr"
  printf '%s\t%s\t%s\t%s\t%s\t-\t-\n' "$memory_figure" "$3" "$reference" "$4" "$mr"
}

if ! command -v gnome-weather >/dev/null 2>&1; then
  rows "not installed" "-" "not installed" "-"
  exit 0
fi
for tool in xev dbus-run-session stdbuf; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    rows "not measured: $tool is missing" "-" "not measured: $tool is missing" "-"
    exit 0
  fi
done

tmp=$(mktemp -d)
cleanup() {
  [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
  rm -rf "$tmp"
}
trap cleanup EXIT

# A display of our own when the caller has none (scripts/bench gives one).
if [ -z "${DISPLAY:-}" ]; then
  source "$here/../../scripts/lib/xvfb.sh"
  if ! start_xvfb 1024x768 "$tmp/xvfb.log" 2>/dev/null; then
    rows "not measured: no X server could be started" "-" "not measured: no X server could be started" "-"
    exit 0
  fi
fi

# The measurement itself runs inside one private session bus. It adds to $tmp/results, per run,
#   <program><TAB><microseconds to map or "-"><TAB><VmHWM KiB or "-"><TAB><why, when it failed>
measure() {
  local runs=$1 build=$2 tmp=$3 map_timeout=$4
  # Starts "$@" with fresh configuration and waits for its first managed window to be mapped.
  once() {
    local label=$1 pid xev_pid line mapped="" start now deadline hwm="-" why=""
    shift
    local home
    home=$(mktemp -d "$tmp/run.XXXXXX")
    coproc XEV { exec stdbuf -oL xev -root -event substructure 2>/dev/null; }
    xev_pid=$XEV_PID
    sleep 0.3 # xev has selected the root window's events by now
    start=$EPOCHREALTIME
    XDG_CONFIG_HOME=$home/config XDG_CACHE_HOME=$home/cache XDG_DATA_HOME=$home/data \
      "$@" >"$home/log" 2>&1 &
    pid=$!
    deadline=$((${start%.*} + map_timeout))
    local after_map=0
    local got
    while :; do
      IFS= read -r -t 1 line <&"${XEV[0]}"
      got=$?
      if [ "$got" = 0 ]; then
        case $line in
          MapNotify*) after_map=1 ;;
          *"override NO"*) if [ "$after_map" = 1 ]; then
              now=$EPOCHREALTIME
              mapped=$(awk -v a="$start" -v b="$now" 'BEGIN {printf "%d", (b - a) * 1e6}')
              break
            fi ;;
          *) after_map=0 ;;
        esac
      elif ! kill -0 "$pid" 2>/dev/null; then
        wait "$pid"
        why="exited with status $? before showing a window"
        break
      elif [ "$got" -le 128 ]; then # not a time-out: xev has gone
        why="xev could not watch the display"
        break
      fi
      if [ "${EPOCHREALTIME%.*}" -ge "$deadline" ]; then
        why="showed no window within $map_timeout s"
        break
      fi
    done
    if [ -n "$mapped" ]; then
      sleep 1
      hwm=$(awk '/^VmHWM:/ {print $2}' "/proc/$pid/status" 2>/dev/null)
      [ -n "$hwm" ] || { hwm="-"; why="exited within a second of showing its window"; }
    fi
    kill "$xev_pid" 2>/dev/null
    kill "$pid" 2>/dev/null
    # A program that ignores the polite request is not waited for long.
    local _
    for _ in $(seq 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
    kill -9 "$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    wait "$xev_pid" 2>/dev/null
    local said
    said=$(tail -n 1 "$home/log" | tr '\t' ' ' | cut -c1-120)
    [ -z "$why" ] || [ -z "$said" ] || why="$why ($said)"
    printf '%s\t%s\t%s\t%s\n' "$label" "${mapped:--}" "$hwm" "$why" >>"$tmp/results"
  }
  local i
  for i in $(seq "$runs"); do
    once gnome-weather gnome-weather
    # A program that cannot show its window here will not on the next run either.
    [ "$i" = 1 ] && [ "$(tail -n 1 "$tmp/results" | cut -f2)" = "-" ] && break
    once skyglass "$build/src/app/skyglass"
  done
}
export -f measure
export runs build tmp map_timeout
timeout --kill-after=5 $((runs * 2 * (map_timeout + 10) + 30)) \
  dbus-run-session -- bash -c 'measure "$runs" "$build" "$tmp" "$map_timeout"' >/dev/null 2>"$tmp/session.log"
if [ ! -s "$tmp/results" ]; then
  why="not measured: no private D-Bus session ($(tail -n 1 "$tmp/session.log" | tr '\t' ' ' | cut -c1-120))"
  rows "$why" "-" "$why" "-"
  exit 0
fi

# Each run on standard error, for the record.
[ -s "$tmp/results" ] && sed 's/^/  run: /' "$tmp/results" >&2

median() { sort -n | awk '{a[NR] = $1} END {if (NR) print (NR % 2 ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2)}'; }
figures() { # program column: the median of the runs that succeeded, or why none did
  local ok
  ok=$(awk -F'\t' -v p="$1" -v c="$2" '$1 == p && $c != "-" {print $c}' "$tmp/results" 2>/dev/null | median)
  if [ -n "$ok" ]; then
    echo "$ok"
  else
    local why
    why=$(awk -F'\t' -v p="$1" '$1 == p && $4 != "" {print $4; exit}' "$tmp/results" 2>/dev/null)
    echo "not measured: ${why:-it did not run}"
  fi
}
ms() { [[ $1 == not* ]] && echo "$1" || awk -v v="$1" 'BEGIN {printf "%.0f ms", v / 1000}'; }
kib() { [[ $1 == not* ]] && echo "$1" || echo "$1 KiB"; }
gw_time=$(ms "$(figures gnome-weather 2)")
gw_memory=$(kib "$(figures gnome-weather 3)")
if [[ $gw_time == not* ]]; then
  rows "$gw_time" "-" "$gw_memory" "-"
else
  rows "$gw_time" "$(ms "$(figures skyglass 2)")" "$gw_memory" "$(kib "$(figures skyglass 3)")"
fi
exit 0
