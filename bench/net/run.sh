#!/usr/bin/env bash
# Download figures of the HTTP client against curl on the same loopback server, same run.
# Prints rows: figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
out=$(mktemp)
trap 'rm -f "$out"' EXIT
"$build/bench/net/bench_net" --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
m() { jq -r --arg b "$1" --arg c "$2" \
  '[.benchmarks[] | select(.run_name | startswith($b)) | select(.aggregate_name == "median")][0][$c]' "$out"; }
fmt() { awk -v v="$1" -v d="${2:-2}" 'BEGIN {printf "%.*f", d, v}'; }
yes_if() { awk -v v="$1" -v l="$3" "BEGIN {print (v $2 l) ? \"yes\" : \"no\"}"; }

r=$(m BM_File200MB ratio)
printf '200 MB body into a file, throughput\t%s MB/s\tcurl -o file, same server\t%s MB/s\t%sx\t>= 0.9x curl\t%s\n' \
  "$(fmt "$(m BM_File200MB skyglass_MBps)" 0)" "$(fmt "$(m BM_File200MB curl_MBps)" 0)" "$(fmt "$r")" "$(yes_if "$r" '>=' 0.9)"
r=$(m BM_Memory50MB_CurlToNull ratio)
printf '50 MB body into memory, throughput\t%s MB/s\tcurl -o /dev/null, same server\t%s MB/s\t%sx\t>= 0.9x curl\t%s\n' \
  "$(fmt "$(m BM_Memory50MB_CurlToNull skyglass_MBps)" 0)" "$(fmt "$(m BM_Memory50MB_CurlToNull curl_MBps)" 0)" "$(fmt "$r")" "$(yes_if "$r" '>=' 0.9)"
r=$(m BM_Memory50MB_CurlToShm ratio)
printf '50 MB body into memory, throughput\t%s MB/s\tcurl -o /dev/shm file (also fills fresh pages)\t%s MB/s\t%sx\t(context)\t-\n' \
  "$(fmt "$(m BM_Memory50MB_CurlToShm skyglass_MBps)" 0)" "$(fmt "$(m BM_Memory50MB_CurlToShm curl_MBps)" 0)" "$(fmt "$r")"
c=$(m BM_SilentWait5s cpu_percent)
printf 'CPU time while a Get waits 5 s on a silent server\t%s %% of the wait\t-\t-\t-\t< 1%%\t%s\n' "$(fmt "$c" 3)" "$(yes_if "$c" '<' 1)"
g=$(m BM_TimerGapDuring200MB longest_gap_ms)
printf 'Longest gap between 10 ms GUI timer ticks during a 200 MB download\t%s ms\ttimer interval\t10 ms\t%sx\t< 30 ms\t%s\n' \
  "$(fmt "$g" 1)" "$(fmt "$(awk -v g="$g" 'BEGIN {print g / 10}')")" "$(yes_if "$g" '<' 30)"
