#!/usr/bin/env bash
# The markup cleaner and the county cut on 1 and 4 MiB pages against one memchr pass over the
# same bytes, and a 1 MiB report shown in the forecast window against a bare QPlainTextEdit,
# all in the same run. Prints rows: figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bench/reports/bench_reports" --benchmark_repetitions=15 \
  --benchmark_report_aggregates_only=true --benchmark_enable_random_interleaving=true \
  --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
m() { jq -r --arg n "$1" '[.benchmarks[] | select(.run_name == $n) | select(.aggregate_name == "median")][0].real_time' "$out"; }
us() { awk -v v="$1" 'BEGIN {printf "%.3f", v / 1000}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
yes() { awk "BEGIN {print ($1) ? \"yes\" : \"no\"}"; }
c1=$(m BM_memchr/1); c4=$(m BM_memchr/4)
for name in parse_level2 extract_county; do
  v1=$(m BM_$name/1); v4=$(m BM_$name/4)
  printf '%s, 1 MiB page\t%s ms\tmemchr over the same bytes\t%s ms\t%sx\t< 2 ms\t%s\n' \
    "$name" "$(us "$v1")" "$(us "$c1")" "$(ratio "$v1" "$c1")" "$(yes "$v1 < 2000")"
  printf '%s, 4 MiB page\t%s ms\t%s, 1 MiB page\t%s ms\t%sx\t<= 4.5x the 1 MiB time\t%s\n' \
    "$name" "$(us "$v4")" "$name" "$(us "$v1")" "$(ratio "$v4" "$v1")" "$(yes "$v4 / $v1 <= 4.5")"
done
w=$(m BM_forecast_window_shows/real_time); b=$(m BM_bare_plain_text_edit/real_time)
printf '1 MiB report shown in the forecast window (offscreen)\t%.1f ms\tbare QPlainTextEdit, same text\t%.1f ms\t%sx\t< 100 ms\t%s\n' \
  "$w" "$b" "$(ratio "$w" "$b")" "$(yes "$w < 100")"
