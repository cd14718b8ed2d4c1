#!/usr/bin/env bash
# A whole conditions fetch from the sample service, request to labels, against a bare socket GET
# of the same page in the same run. Prints rows:
# figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
bench=$build/bench/request/bench_request
# The window paints on the display when there is one, else offscreen.
platform=offscreen
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  platform=${WAYLAND_DISPLAY:+wayland}
  platform=${platform:-xcb}
fi
out=$("$bench" --benchmark_filter=BM_ConditionsFetchToLabels 2>/dev/null | grep '^BM_ConditionsFetchToLabels')
counter() { echo "$out" | grep -o "$1=[0-9.e+-]*" | head -1 | cut -d= -f2; }
fetch=$(counter fetch_median_ms); client=$(counter client_get_median_ms); bare=$(counter bare_get_median_ms)
runs=$(echo "$out" | grep -o 'iterations:[0-9]*' | cut -d: -f2)
fmt() { awk -v v="$1" 'BEGIN {printf "%.2f", v}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
met=$(awk -v v="$fetch" 'BEGIN {print (v < 30 ? "yes" : "no")}')
printf 'Conditions fetch, request to labels (%s, median of %s)\t%s ms\tbare QTcpSocket GET of the same page\t%s ms\t%sx\t< 30 ms\t%s\n' \
  "$platform" "$runs" "$(fmt "$fetch")" "$(fmt "$bare")" "$(ratio "$fetch" "$bare")" "$met"
ratio2() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
client_ratio=$(ratio2 "$client" "$bare")
printf 'HTTP client Get of a small page on loopback (median of %s)\t%s ms\tbare QTcpSocket GET of the same page\t%s ms\t%sx\t<= 2x\t%s\n' \
  "$runs" "$(fmt "$client")" "$(fmt "$bare")" "$client_ratio" \
  "$(awk -v r="$client_ratio" 'BEGIN {print (r <= 2 ? "yes" : "no")}')"
