#!/usr/bin/env bash
# An automatic wallpaper update (fetch, decode, convert, install on the X11 root window) of a
# 1024 x 768 JPEG from the sample service, against a bare GET + libjpeg decode + root window set
# of the same picture in the same run. Needs $DISPLAY (scripts/bench starts Xvfb). Prints rows:
# figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
bench=$build/bench/wallpaper/bench_wallpaper
out=$("$bench" --benchmark_filter=BM_AutoWallpaperUpdate 2>/dev/null | grep '^BM_AutoWallpaperUpdate')
counter() { echo "$out" | grep -o "$1=[0-9.e+kM-]*" | head -1 | cut -d= -f2; }
update=$(counter update_median_ms); direct=$(counter direct_median_ms)
runs=$(echo "$out" | grep -o 'iterations:[0-9]*' | cut -d: -f2)
runs=${runs:-31}
fmt() { awk -v v="$1" 'BEGIN {printf "%.1f", v}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {printf "%.2f", a / b}'; }
met=$(awk -v v="$update" 'BEGIN {print (v < 200 ? "yes" : "no")}')
printf 'Automatic wallpaper update, 1024 x 768 JPEG onto the X11 root window (median of %s)\t%s ms\tbare GET + libjpeg decode + root window set of the same picture\t%s ms\t%sx\t< 200 ms\t%s\n' \
  "$runs" "$(fmt "$update")" "$(fmt "$direct")" "$(ratio "$update" "$direct")" "$met"
