#!/usr/bin/env bash
# The location chooser's first opening against showing the about box, and Find for an absent
# name against a bare comparison of the same texts. Prints rows:
# figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
bench=$build/bench/chooser/bench_chooser
platform=offscreen
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  platform=${WAYLAND_DISPLAY:+wayland}
  platform=${platform:-xcb}
fi
out=$("$bench" 2>/dev/null | grep '^BM_')
counter() { echo "$out" | grep -o "$1=[0-9.e+-]*[mu]*" | head -1 | cut -d= -f2 | sed 's/m$/e-3/; s/u$/e-6/'; }
runs() { echo "$out" | grep "^$1" | grep -o 'iterations:[0-9]*' | head -1 | cut -d: -f2; }
chooser=$(counter chooser_median_ms); about=$(counter about_median_ms)
find=$(counter find_median_ms); bare=$(counter bare_median_ms)
fmt() { awk -v v="$1" -v d="$2" 'BEGIN {printf "%." d "f", v}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.1f", a / b}'; }
printf 'Chooser first opening, menu command to painted tree (%s, median of %s)\t%s ms\tabout box, command to first paint\t%s ms\t%sx\t< 50 ms\t%s\n' \
  "$platform" "$(runs BM_ChooserFirstOpening)" "$(fmt "$chooser" 2)" "$(fmt "$about" 2)" "$(ratio "$chooser" "$about")" \
  "$(awk -v v="$chooser" 'BEGIN {print v < 50 ? "yes" : "no"}')"
printf 'Chooser Find over all nodes, absent name (median of %s)\t%s ms\tbare case-insensitive compare of the same texts\t%s ms\t%sx\t< 1 ms\t%s\n' \
  "$(runs BM_FindAbsent)" "$(fmt "$find" 3)" "$(fmt "$bare" 3)" "$(ratio "$find" "$bare")" \
  "$(awk -v v="$find" 'BEGIN {print v < 1 ? "yes" : "no"}')"
