#!/bin/sh
# Download benchmarks of the HTTP client against curl on the same loopback server, with the
# medians and the goals: file and memory throughput at least 0.9x curl's, an idle wait under 1%
# CPU, no gap over 30 ms between 10 ms GUI-thread timer ticks during a 200 MB download.
#     scripts/bench-net.sh [build-dir]
set -eu
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$here/build-bench"}
out="$build/bench-net.json"

cmake -S "$here" -B "$build" -G Ninja -DSKYGLASS_BENCH=ON >/dev/null
cmake --build "$build" --target bench_net -j2 >/dev/null
"$build/bench/net/bench_net" --benchmark_out="$out" --benchmark_out_format=json \
    --benchmark_format=console >"$build/bench-net.log" 2>&1

median() { # benchmark counter
    jq -r --arg b "$1" --arg c "$2" \
        '.benchmarks[] | select(.run_name | startswith($b)) | select(.aggregate_name == "median") | .[$c]' "$out"
}
verdict() { # value op limit
    if awk -v v="$1" -v l="$3" "BEGIN { exit !(v $2 l) }"; then echo "ok"; else echo "MISSED"; fi
}

f_ratio=$(median BM_File200MB ratio)
m_null=$(median BM_Memory50MB_CurlToNull ratio)
m_shm=$(median BM_Memory50MB_CurlToShm ratio)
cpu=$(median BM_SilentWait5s cpu_percent)
gap=$(median BM_TimerGapDuring200MB longest_gap_ms)

printf '%-46s %10s %10s  %s\n' "figure (median)" "value" "goal" "verdict"
printf '%-46s %10.1f %10s\n' "200 MB to file, THttpClient MB/s" "$(median BM_File200MB skyglass_MBps)" ""
printf '%-46s %10.1f %10s\n' "200 MB to file, curl MB/s" "$(median BM_File200MB curl_MBps)" ""
printf '%-46s %10.2f %10s  %s\n' "200 MB to file, ratio to curl" "$f_ratio" ">= 0.9" "$(verdict "$f_ratio" '>=' 0.9)"
printf '%-46s %10.1f %10s\n' "50 MB to memory, THttpClient MB/s" "$(median BM_Memory50MB_CurlToNull skyglass_MBps)" ""
printf '%-46s %10.1f %10s\n' "50 MB, curl to /dev/null MB/s" "$(median BM_Memory50MB_CurlToNull curl_MBps)" ""
printf '%-46s %10.2f %10s  %s\n' "50 MB to memory, ratio to curl -> /dev/null" "$m_null" ">= 0.9" "$(verdict "$m_null" '>=' 0.9)"
printf '%-46s %10.2f %10s  %s\n' "50 MB to memory, ratio to curl -> /dev/shm" "$m_shm" ">= 0.9" "$(verdict "$m_shm" '>=' 0.9)"
printf '%-46s %10.3f %10s  %s\n' "CPU during a 5 s silent wait, %" "$cpu" "< 1" "$(verdict "$cpu" '<' 1)"
printf '%-46s %10.1f %10s  %s\n' "longest 10 ms tick gap in 200 MB download, ms" "$gap" "< 30" "$(verdict "$gap" '<' 30)"
echo "raw results: $out (log: $build/bench-net.log)"
