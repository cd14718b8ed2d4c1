#!/usr/bin/env bash
# Catalogue load and key resolution. Prints rows:
# figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/locations/bench_locations" --benchmark_repetitions=15 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
m() { jq -r --arg n "$1" '[.benchmarks[] | select(.run_name == $n) | select(.aggregate_name == "median")][0].real_time' "$out"; }
load=$(m BM_LoadCatalogue); resolve=$(m BM_ResolveEveryStationKey)
printf 'Loading the location catalogue and building its lookups\t%.2f ms\t-\t-\t-\t< 5 ms\t%s\n' "$load" \
  "$(awk -v v="$load" 'BEGIN {print v < 5 ? "yes" : "no"}')"
printf 'Resolving all 2206 station keys, in all\t%.2f ms\t-\t-\t-\t< 10 ms\t%s\n' "$resolve" \
  "$(awk -v v="$resolve" 'BEGIN {print v < 10 ? "yes" : "no"}')"
