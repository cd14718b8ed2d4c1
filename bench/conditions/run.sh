#!/usr/bin/env bash
# parse_conditions against one memchr pass over the same bytes, same run.
# Prints rows: figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/conditions/bench_conditions" --benchmark_repetitions=15 --benchmark_report_aggregates_only=true \
  --benchmark_enable_random_interleaving=true \
  --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
m() { jq -r --arg n "$1" '[.benchmarks[] | select(.run_name == $n) | select(.aggregate_name == "median")][0].real_time' "$out"; }
p1=$(m BM_parse_conditions/1); p4=$(m BM_parse_conditions/4); c1=$(m BM_memchr/1); c4=$(m BM_memchr/4)
fmt() { awk -v v="$1" 'BEGIN {printf "%.3f", v / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
printf 'parse_conditions, 1 MiB page\t%s ms\tmemchr over the same bytes\t%s ms\t%sx\t< 2 ms\t%s\n' \
  "$(fmt "$p1")" "$(fmt "$c1")" "$(ratio "$p1" "$c1")" "$(awk -v v="$p1" 'BEGIN {print v < 2000 ? "yes" : "no"}')"
printf 'parse_conditions, 4 MiB page\t%s ms\tparse_conditions, 1 MiB page\t%s ms\t%sx\t<= 4.5x the 1 MiB time\t%s\n' \
  "$(fmt "$p4")" "$(fmt "$p1")" "$(ratio "$p4" "$p1")" "$(awk -v a="$p4" -v b="$p1" 'BEGIN {print a / b <= 4.5 ? "yes" : "no"}')"
printf 'parse_conditions, 4 MiB page\t%s ms\tmemchr over the same bytes\t%s ms\t%sx\t(context)\t-\n' \
  "$(fmt "$p4")" "$(fmt "$c4")" "$(ratio "$p4" "$c4")"
