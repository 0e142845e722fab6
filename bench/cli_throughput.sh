#!/usr/bin/env bash
# fracbase-cli against the bare baseline loop on the same million typical
# entries, run alternately; prints the median of each, entries per second and
# the ratio.
#   bench/cli_throughput.sh [BUILD_DIR]     (default build/release)
# RUNS (default 11), COUNT (1000000) and BASE (2) may be set in the environment.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${RUNS:-11}
count=${COUNT:-1000000}
base=${BASE:-2}
cli=$build/src/cli/fracbase-cli
baseline=$build/bench/baseline_loop
for program in "$cli" "$baseline" "$build/bench/make_entries"; do
  [ -x "$program" ] || { echo "cli_throughput: $program not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_entries" "$count" 42 . >"$work/entries"
# The baseline reads with strtold, so both run under the "." of the C locale.
export LC_ALL=C

# Both must give the same answers, or the comparison means nothing.
"$cli" -b "$base" <"$work/entries" >"$work/cli.out"
"$baseline" "$base" <"$work/entries" >"$work/baseline.out"
if ! cmp -s "$work/cli.out" "$work/baseline.out"; then
  echo "cli_throughput: fracbase-cli and the baseline disagree:" >&2
  diff "$work/cli.out" "$work/baseline.out" | head -5 >&2
  exit 1
fi

seconds() {  # runs "$@" with the entries on stdin; prints the wall time
  local start=$EPOCHREALTIME
  "$@" <"$work/entries" >/dev/null
  local stop=$EPOCHREALTIME
  awk -v a="$start" -v b="$stop" 'BEGIN { printf "%.6f\n", b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

: >"$work/cli.times"
: >"$work/baseline.times"
for ((i = 0; i < runs; i++)); do
  seconds "$cli" -b "$base" >>"$work/cli.times"
  seconds "$baseline" "$base" >>"$work/baseline.times"
done
cli_median=$(median <"$work/cli.times")
baseline_median=$(median <"$work/baseline.times")
awk -v n="$count" -v b="$base" -v r="$runs" -v c="$cli_median" -v l="$baseline_median" 'BEGIN {
  printf "%d entries, base %s, median of %d runs each\n", n, b, r
  printf "fracbase-cli   %8.1f ms  %12.0f entries/s\n", c * 1000, n / c
  printf "baseline loop  %8.1f ms  %12.0f entries/s\n", l * 1000, n / l
  printf "ratio cli/baseline  %.2f\n", c / l
}'
