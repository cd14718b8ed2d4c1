#!/usr/bin/env bash
# JPEG decoding of a 4000 x 3000 picture against libjpeg-turbo's own djpeg on the same file,
# both as whole processes with hyperfine (wall time median, and CPU time); and the CPU cost of a
# playing animated GIF in the image window against the same window standing still.
# Prints rows: figure<TAB>value<TAB>reference<TAB>reference value<TAB>ratio<TAB>goal<TAB>met
set -euo pipefail
build=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
"$build/bench/imagery/make_bench_pictures" "$dir/big.jpg"
hyperfine --warmup 5 --runs 40 --export-json "$dir/jpeg.json" -N \
  "djpeg -outfile /dev/null $dir/big.jpg" "$build/bench/imagery/decode_jpeg $dir/big.jpg" >/dev/null 2>&1
m() { jq -r ".results[$1].median" "$dir/jpeg.json"; }
cpu() { jq -r ".results[$1] | (.user + .system)" "$dir/jpeg.json"; }
ms() { awk -v v="$1" 'BEGIN {printf "%.1f", v * 1000}'; }
row() { # figure ours reference-name reference goal
  printf '%s\t%s ms\t%s\t%s ms\t%sx\t<= %sx\t%s\n' "$1" "$(ms "$2")" "$3" "$(ms "$4")" \
    "$(awk -v a="$2" -v b="$4" 'BEGIN {printf "%.2f", a / b}')" "$5" \
    "$(awk -v a="$2" -v b="$4" -v g="$5" 'BEGIN {print a / b <= g ? "yes" : "no"}')"
}
row "decode a 4000 x 3000 JPEG, whole process, wall median" "$(m 1)" "djpeg on the same file" "$(m 0)" 1.2
row "decode a 4000 x 3000 JPEG, whole process, CPU (user + system)" "$(cpu 1)" "djpeg on the same file" "$(cpu 0)" 1.15

[ -n "${DISPLAY:-}" ] || export QT_QPA_PLATFORM=offscreen
"$build/bench/imagery/gif_cpu" 10 >"$dir/gif.txt" 2>/dev/null
playing=$(awk -F'\t' '$1 == "playing" {print $2}' "$dir/gif.txt")
still=$(awk -F'\t' '$1 == "still" {print $2}' "$dir/gif.txt")
ratio=$(awk -v a="$playing" -v b="$still" 'BEGIN {if (b > 0) printf "%.1f", a / b; else print "-"}')
met=$(awk -v a="$playing" 'BEGIN {print a < 2 ? "yes" : "no"}')
printf 'animated GIF playing, 640 x 480, 12 frames at 0.5 s\t%s %% of a core\tthe same window, animation off\t%s %% of a core\t%sx\t< 2 %%\t%s\n' \
  "$playing" "$still" "$ratio" "$met"
