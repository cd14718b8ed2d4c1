#!/usr/bin/env bash
# JPEG decoding of a 4000 x 3000 picture against libjpeg-turbo's own djpeg on the same file,
# both as whole processes with hyperfine; and the CPU cost of a playing animated GIF in the
# image window against the same window standing still.
# Prints rows: figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/imagery/decode_jpeg" --make "$dir/big.jpg"
hyperfine --warmup 3 --runs 25 --export-json "$dir/jpeg.json" -N \
  "djpeg -outfile /dev/null $dir/big.jpg" "$build/bench/imagery/decode_jpeg $dir/big.jpg" >/dev/null 2>&1
m() { jq -r ".results[$1].median" "$dir/jpeg.json"; }
ref=$(m 0); ours=$(m 1)
ms() { awk -v v="$1" 'BEGIN {printf "%.1f", v * 1000}'; }
ratio=$(awk -v a="$ours" -v b="$ref" 'BEGIN {printf "%.2f", a / b}')
met=$(awk -v a="$ours" -v b="$ref" 'BEGIN {print a / b <= 1.2 ? "yes" : "no"}')
printf 'decode a 4000 x 3000 JPEG (whole process)\t%s ms\tdjpeg on the same file\t%s ms\t%sx\t<= 1.2x\t%s\n' \
  "$(ms "$ours")" "$(ms "$ref")" "$ratio" "$met"

[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
"$build/bench/imagery/gif_cpu" 10 >"$dir/gif.txt" 2>/dev/null
playing=$(awk -F'\t' '$1 == "playing" {print $2}' "$dir/gif.txt")
still=$(awk -F'\t' '$1 == "still" {print $2}' "$dir/gif.txt")
ratio=$(awk -v a="$playing" -v b="$still" 'BEGIN {if (b > 0) printf "%.1f", a / b; else print "-"}')
met=$(awk -v a="$playing" 'BEGIN {print a < 2 ? "yes" : "no"}')
printf 'animated GIF playing, 640 x 480, 12 frames at 0.5 s\t%s %% of a core\tthe same window, animation off\t%s %% of a core\t%sx\t< 2 %%\t%s\n' \
  "$playing" "$still" "$ratio" "$met"
