#!/usr/bin/env bash
# Start-up, resident memory and click figures of the window, under a private
# Xvfb, side by side with a minimal Qt Widgets program (bench/ui/minimal_window:
# an empty window, and the same with one button and one label, "with text").
#   start-up: exec until the first top-level window is mapped (median of N runs,
#             the two programs alternating)
#   memory:   resident set with the window open, half a second after mapping
#   click:    Button1 with the 149-group entry until Label1 is repainted
# Usage: bench/ui_startup.sh [RUNS]   (builds the release preset first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
runs=${1:-21}
build="$root/build/release"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target fracbase minimal_window click_bench xprobe >/dev/null

. "$root/tests/ui/xvfb_session.sh"
begin_session
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset LC_ALL

probe="$build/tests/ui/xprobe"
for i in $(seq "$runs"); do
  for program in fracbase minimal text; do
    case $program in
      fracbase) command=("$build/src/ui/fracbase") ;;
      minimal) command=("$build/bench/ui/minimal_window") ;;
      text) command=("$build/bench/ui/minimal_window" --text) ;;
    esac
    line=$("$probe" run 500 -- "${command[@]}" 2>/dev/null)
    case $line in *status=0*) ;; *) echo "ui_startup: $program run $i: $line" >&2; exit 1 ;; esac
    echo "$program $line" >>"$work/runs"
  done
done

median() {  # PROGRAM FIELD
  grep "^$1 " "$work/runs" | sed -n "s/.*$2=\([0-9.]*\).*/\1/p" | sort -n |
    awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
fb_ms=$(median fracbase map_ms)
min_ms=$(median minimal map_ms)
text_ms=$(median text map_ms)
fb_kb=$(median fracbase rss_kb)
min_kb=$(median minimal rss_kb)
text_kb=$(median text rss_kb)

"$build/bench/ui/click_bench" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv 2>/dev/null >"$work/click.csv"
click_us=$(grep '_median"' "$work/click.csv" | cut -d, -f3)

awk -v n="$runs" -v fb="$fb_ms" -v min="$min_ms" -v text="$text_ms" -v fbk="$fb_kb" -v mink="$min_kb" \
  -v textk="$text_kb" -v click="$click_us" 'BEGIN {
  printf "start-up, exec to window mapped, median of %d runs each:\n", n
  printf "  fracbase %.1f ms   minimal window %.1f ms (ratio %.2f, budget 1.30)   minimal window with text %.1f ms (ratio %.2f)\n", fb, min, fb / min, text, fb / text
  printf "resident memory with the window open, median:\n"
  printf "  fracbase %.1f MB (budget 30 MB)   minimal window %.1f MB   minimal window with text %.1f MB\n", fbk / 1024, mink / 1024, textk / 1024
  printf "click on Button1 with the 149-group entry until Label1 is repainted: median %.0f us (budget 5000 us)\n", click
}'
