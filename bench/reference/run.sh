#!/usr/bin/env bash
# The 1 MiB country page shown in the country browser, against a bare socket GET of the same
# page and a plain text browser showing it, in the same run. Prints rows:
# figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
bench=$build/bench/reference/bench_reference
platform=offscreen
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  platform=${WAYLAND_DISPLAY:+wayland}
  platform=${platform:-xcb}
fi
out=$("$bench" --benchmark_filter=BM_CountryPageShown 2>/dev/null | grep '^BM_CountryPageShown')
counter() { echo "$out" | grep -o "$1=[0-9.e+-]*[kM]*" | head -1 | cut -d= -f2; }
go=$(counter go_median_ms); bare=$(counter bare_get_median_ms); plain=$(counter plain_view_median_ms)
runs=$(echo "$out" | grep -o 'iterations:[0-9]*' | cut -d: -f2)
runs=${runs:-31}
fmt() { awk -v v="$1" 'BEGIN {printf "%.1f", v}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
met=$(awk -v v="$go" 'BEGIN {print (v < 200 ? "yes" : "no")}')
printf '1 MiB country page: Go to page painted in the HTML view, with flag and map (%s, median of %s)\t%s ms\tbare QTcpSocket GET of the same page\t%s ms\t%sx\t< 200 ms\t%s\n' \
  "$platform" "$runs" "$(fmt "$go")" "$(fmt "$bare")" "$(ratio "$go" "$bare")" "$met"
printf '1 MiB country page: Go to page painted (median of %s)\t%s ms\tplain QTextBrowser given the same page and painted\t%s ms\t%sx\t(context)\t-\n' \
  "$runs" "$(fmt "$go")" "$(fmt "$plain")" "$(ratio "$go" "$plain")"
