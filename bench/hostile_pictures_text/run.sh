#!/usr/bin/env bash
# Hostile downloads against plain ones of the same size, through the program's own paths, as
# CPU time of the interface thread (median of 5): JPEGs that repeat one cheap scan (306 KB,
# 461 KB and the largest reply the client writes to a file) against plain JPEGs padded to the
# same size, and a 4 MiB earthquake bulletin of byte 0x80 against one of ASCII.
# Prints rows: figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met<TAB>section
set -euo pipefail
build=$1
section="Hostile inputs: pictures and text"
out=$(mktemp)
trap 'rm -f "$out"' EXIT
QT_QPA_PLATFORM=offscreen "$build/bench/hostile_pictures_text/bench_hostile_inputs" \
  --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_out="$out" --benchmark_out_format=json >/dev/null 2>&1
cpu() { jq -r --arg n "$1" '[.benchmarks[] | select(.run_name == $n) | select(.aggregate_name == "median")][0].cpu_time' "$out"; }
bytes() { jq -r --arg n "$1" '[.benchmarks[] | select(.run_name == $n) | select(.aggregate_name == "median")][0].bytes' "$out"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
under() { awk -v a="$1" 'BEGIN {print a < 1000 ? "yes" : "no"}'; }
label() { awk -v b="$1" 'BEGIN {if (b >= 1048576) printf "%d MiB", b / 1048576; else printf "%d KB", b / 1024}'; }
for size in 313344 472064 268435456; do
  bomb=$(cpu "picture/bomb/$size/iterations:1"); plain=$(cpu "picture/plain/$size/iterations:1")
  printf 'JPEG repeating one scan over 8192 x 8192, %s: download to refusal (interface thread CPU)\t%.1f ms\tplain JPEG of the same size, download to picture in the window\t%.1f ms\t%sx\t< 1 s\t%s\t%s\n' \
    "$(label $size)" "$bomb" "$plain" "$(ratio "$bomb" "$plain")" "$(under "$bomb")" "$section"
done
flat=$(cpu "picture/flat/0/iterations:1"); bomb=$(cpu "picture/bomb/313344/iterations:1")
printf 'JPEG repeating one scan over 8192 x 8192, 306 KB: download to refusal\t%.1f ms\tplain JPEG of one colour at 8192 x 8192 (%s), download to picture in the window\t%.1f ms\t%sx\t(context)\t-\t%s\n' \
  "$bomb" "$(label "$(bytes "picture/flat/0/iterations:1")")" "$flat" "$(ratio "$bomb" "$flat")" "$section"
high=$(cpu "bulletinShown/high/iterations:1"); ascii=$(cpu "bulletinShown/ascii/iterations:1")
printf 'Earthquake bulletin of 4 MiB of byte 0x80: command to text shown (interface thread CPU)\t%.1f ms\tthe same bulletin in ASCII\t%.1f ms\t%sx\t< 1 s\t%s\t%s\n' \
  "$high" "$ascii" "$(ratio "$high" "$ascii")" "$(under "$high")" "$section"
