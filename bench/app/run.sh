#!/usr/bin/env bash
# Start-up and idle figures of the whole program against a bare Qt window, same run, same
# display. Prints rows: figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
sg=$build/src/app/skyglass
bare=$build/bench/app/bare_qt_window
runs=${BENCH_RUNS:-15}
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
export XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache XDG_DATA_HOME=$tmp/data
# No start-up fetch and no splash timing noise from settings: a first run.
median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# Time to first paint: the program quits at its first paint; wall time of the whole process.
wall() { local s e; s=$(date +%s%N); SKYGLASS_EXIT_AT_FIRST_PAINT=1 "$@" >/dev/null 2>&1; e=$(date +%s%N); echo $(((e - s) / 1000)); }
peak() { /usr/bin/time -f %M env SKYGLASS_EXIT_AT_FIRST_PAINT=1 "$@" 2>&1 >/dev/null | tail -1; }
: >"$tmp/sg.t"; : >"$tmp/bare.t"; : >"$tmp/sg.m"; : >"$tmp/bare.m"; : >"$tmp/text.t"; : >"$tmp/text.m"
for _ in $(seq "$runs"); do
  wall "$bare" >>"$tmp/bare.t"; wall "$sg" >>"$tmp/sg.t"; wall "$bare" --with-label >>"$tmp/text.t"
  peak "$bare" >>"$tmp/bare.m"; peak "$sg" >>"$tmp/sg.m"; peak "$bare" --with-label >>"$tmp/text.m"
done
st=$(median <"$tmp/sg.t"); bt=$(median <"$tmp/bare.t"); tt=$(median <"$tmp/text.t")
sm=$(median <"$tmp/sg.m"); bm=$(median <"$tmp/bare.m"); tm=$(median <"$tmp/text.m")
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
met() { awk -v r="$1" -v g="$2" 'BEGIN {print (r <= g ? "yes" : "no")}'; }
r=$(ratio "$st" "$bt"); printf 'Start-up: process start to first paint (median of %s)\t%.1f ms\tbare Qt QMainWindow\t%.1f ms\t%sx\t<= 1.3x\t%s\n' "$runs" "$(awk -v v="$st" 'BEGIN{print v/1000}')" "$(awk -v v="$bt" 'BEGIN{print v/1000}')" "$r" "$(met "$r" 1.3)"
r=$(ratio "$st" "$tt"); printf 'Start-up: process start to first paint	%.1f ms	bare QMainWindow with one QLabel (loads fonts)	%.1f ms	%sx	(context)	-
' "$(awk -v v="$st" 'BEGIN{print v/1000}')" "$(awk -v v="$tt" 'BEGIN{print v/1000}')" "$r"
r=$(ratio "$sm" "$bm"); printf 'Start-up: peak memory (max RSS, median)\t%s KiB\tbare Qt QMainWindow\t%s KiB\t%sx\t<= 1.3x\t%s\n' "$sm" "$bm" "$r" "$(met "$r" 1.3)"

r=$(ratio "$sm" "$tm"); printf 'Start-up: peak memory (max RSS, median)	%s KiB	bare QMainWindow with one QLabel	%s KiB	%sx	(context)	-
' "$sm" "$tm" "$r"

# Idle CPU: ten seconds of a running, idle program (no start-up location, no refresh; its
# one-second settings poll still runs). CPU time comes from the scheduler's nanosecond count of
# every thread (/proc/PID/task/*/schedstat): the tick counts of /proc/PID/stat charge a whole
# 10 ms tick to a process that wakes on a timer at the tick, many times its real cost.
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
