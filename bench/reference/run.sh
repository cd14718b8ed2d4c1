#!/usr/bin/env bash
# The 1 MiB country page shown in the country browser, against a bare socket GET of the same
# page and a plain text browser showing it, in the same run; then hostile pages (thousands of
# nested tables) against plain pages of the same size. Prints rows:
# figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met[<TAB>section]
set -euo pipefail
build=$1
bench=$build/bench/reference/bench_reference
platform=offscreen
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  platform=${WAYLAND_DISPLAY:+wayland}
  platform=${platform:-xcb}
fi
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bench" --benchmark_filter='BM_CountryPageShown|BM_HostilePageShown' --benchmark_out="$json" \
  --benchmark_out_format=json >/dev/null 2>&1
# A field of the first benchmark whose name starts with $1 (counters are fields of their own).
field() { jq -r --arg n "$1" --arg f "$2" '[.benchmarks[] | select(.name | startswith($n))][0][$f]' "$json"; }
go=$(field BM_CountryPageShown go_median_ms); bare=$(field BM_CountryPageShown bare_get_median_ms)
plain=$(field BM_CountryPageShown plain_view_median_ms)
runs=$(field BM_CountryPageShown iterations)
fmt() { awk -v v="$1" 'BEGIN {printf "%.1f", v}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
met=$(awk -v v="$go" 'BEGIN {print (v < 200 ? "yes" : "no")}')
printf '1 MiB country page: Go to page painted in the HTML view, with flag and map (%s, median of %s)\t%s ms\tbare QTcpSocket GET of the same page\t%s ms\t%sx\t< 200 ms\t%s\n' \
  "$platform" "$runs" "$(fmt "$go")" "$(fmt "$bare")" "$(ratio "$go" "$bare")" "$met"
# The page made safe before the view sees it must cost no more, against the toolkit's own share,
# than the raw page did (1.3x before). CPU time of the thread that shows the page: the ratio of
# two wall times swings with whatever else the machine runs.
section="Hostile inputs: HTML"
go_cpu=$(field BM_CountryPageShown go_cpu_median_ms); plain_cpu=$(field BM_CountryPageShown plain_view_cpu_median_ms)
plain_ratio=$(ratio "$go_cpu" "$plain_cpu")
met=$(awk -v r="$plain_ratio" 'BEGIN {print (r <= 1.3 ? "yes" : "no")}')
printf '1 MiB country page: Go to page painted, page made safe first, CPU (median of %s)\t%s ms\tplain QTextBrowser given the raw page and painted, CPU\t%s ms\t%sx\t<= 1.3x (the ratio before)\t%s\t%s\n' \
  "$runs" "$(fmt "$go_cpu")" "$(fmt "$plain_cpu")" "$plain_ratio" "$met" "$section"

for i in 0 1 2 3; do
  b=BM_HostilePageShown/$i/
  hostile_ms=$(field "$b" hostile_median_ms); flat=$(field "$b" plain_median_ms)
  kib=$(awk -v v="$(field "$b" page_bytes)" 'BEGIN {printf "%.0f", v / 1024}')
  met=$(awk -v v="$hostile_ms" 'BEGIN {print (v < 1000 ? "yes" : "no")}')
  printf '%s (%s KiB): file to page shown or refused, laid out and painted, CPU (median of %s)\t%s ms\tplain paragraphs of the same size, same path\t%s ms\t%sx\t< 1000 ms\t%s\t%s\n' \
    "$(field "$b" label)" "$kib" "$(field "$b" iterations)" "$(fmt "$hostile_ms")" "$(fmt "$flat")" \
    "$(ratio "$hostile_ms" "$flat")" "$met" "$section"
done
