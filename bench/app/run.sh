#!/usr/bin/env bash
# Start-up and idle figures of the whole program against a bare Qt window, same run, same
# display, runs alternating. Each start is measured from outside by launch_probe: process start
# to the first window mapped (MapNotify), to its exit at its first paint, its CPU time and its
# peak memory. Prints rows: figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
sg=$build/src/app/skyglass
bare=$build/bench/app/bare_qt_window
probe=$build/bench/app/launch_probe
runs=${BENCH_RUNS:-21}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# A first run's settings (no start-up location, no refresh), the same for every start.
export XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_DATA_HOME=$tmp/data
export SKYGLASS_EXIT_AT_FIRST_PAINT=1

# One warm-up start each (page cache, font cache), then the alternating runs.
"$probe" "$sg" >/dev/null && "$probe" "$bare" >/dev/null && "$probe" "$bare" --with-label >/dev/null
for _ in $(seq "$runs"); do
  "$probe" "$bare" >>"$tmp/bare"
  "$probe" "$sg" >>"$tmp/sg"
  "$probe" "$bare" --with-label >>"$tmp/label"
done
# median FILE COLUMN (1 map, 2 wall, 3 CPU in microseconds; 4 peak memory in KiB)
median() { awk -v c="$2" '{print $c}' "$1" | sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }
ms() { awk -v v="$1" 'BEGIN {printf "%.1f ms", v / 1000}'; }
mib() { awk -v v="$1" 'BEGIN {printf "%.1f MiB", v / 1024}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
met() { awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g ? "yes" : "no")}'; }
row() { # figure column unit goal
  local s b l r
  s=$(median "$tmp/sg" "$2"); b=$(median "$tmp/bare" "$2"); l=$(median "$tmp/label" "$2")
  r=$(ratio "$s" "$b")
  printf '%s (median of %s)\t%s\tbare Qt QMainWindow (bench/app)\t%s\t%sx\t<= %sx\t%s\n' \
    "$1" "$runs" "$($3 "$s")" "$($3 "$b")" "$r" "$4" "$(met "$r" "$4")"
  printf '%s\t%s\tthe same window with one QLabel (loads the fonts)\t%s\t%sx\t(context)\t-\n' \
    "$1" "$($3 "$s")" "$($3 "$l")" "$(ratio "$s" "$l")"
}
row "Start-up: process start to first paint, then exit (wall)" 2 ms 1.3
row "Start-up: process start to first paint, then exit (CPU time)" 3 ms 1.5
row "Start-up: peak memory" 4 mib 1.3
row "Start-up: process start to first window mapped (X MapNotify)" 1 ms 1.8

# Idle CPU: ten seconds of a running, idle program (no start-up location, no refresh; its
# one-second settings poll still runs). CPU time comes from the scheduler's nanosecond count of
# every thread (/proc/PID/task/*/schedstat): the tick counts of /proc/PID/stat charge a whole
# 10 ms tick to a process that wakes on a timer at the tick, many times its real cost.
unset SKYGLASS_EXIT_AT_FIRST_PAINT
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{s += $1} END {print s + 0}'; }
idle_cpu() {
  "$@" >/dev/null 2>&1 & local pid=$!
  sleep 3
  local t0 t1; t0=$(cpu_ns $pid)
  sleep 10
  t1=$(cpu_ns $pid)
  kill $pid; wait $pid 2>/dev/null || true
  awk -v a="$t0" -v b="$t1" 'BEGIN {printf "%.1f", (b - a) / 1e6}'
}
si=$(idle_cpu "$sg"); bi=$(idle_cpu "$bare")
printf 'Idle: CPU time over 10 s with no work due\t%s ms\tbare Qt QMainWindow\t%s ms\t-\t~0 ms (no busy waiting)\t%s\n' "$si" "$bi" "$(awk -v s="$si" -v b="$bi" 'BEGIN {print (s <= b + 20 ? "yes" : "no")}')"
