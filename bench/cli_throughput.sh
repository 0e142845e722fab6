#!/usr/bin/env bash
# fracbase-cli against the bare baseline loop and the two I/O floors on the
# same million typical entries, the four run in turn; prints the median of
# each and the ratios, for each base, and last the three ratios to the lean
# floor.
#   bench/cli_throughput.sh [BUILD_DIR]     (default build/release)
#   taskset -c 9 bench/cli_throughput.sh     pinned to one processor
# RUNS (default 11), COUNT (1000000) and BASES ("2 8 16") may be set in the
# environment; BASELINE=0 leaves out the baseline loop, the slowest of them.
# FORMAT (and VIA) pass --format (and --via) to fracbase-cli; the baseline
# loop, which knows only binary32, is left out then, and the first SAMPLE
# (2000) answers are checked against the project's reference instead.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${RUNS:-11}
count=${COUNT:-1000000}
bases=${BASES:-${BASE:-2 8 16}}
cli=$build/src/cli/fracbase-cli
baseline=$build/bench/baseline_loop
floor=$build/bench/io_floor
lean=$build/bench/lean_floor
with_baseline=${BASELINE:-1}
format=${FORMAT:-}
via=${VIA:-}
sample=${SAMPLE:-2000}
cli_options=()
[ -z "$format" ] || cli_options+=(--format "$format")
[ -z "$via" ] || cli_options+=(--via "$via")
if [ ${#cli_options[@]} -ne 0 ]; then with_baseline=0; fi
for program in "$cli" "$baseline" "$floor" "$lean" "$build/bench/make_entries"; do
  [ -x "$program" ] || { echo "cli_throughput: $program not built" >&2; exit 1; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_entries" "$count" 42 . >"$work/entries"
# The baseline reads with strtold, so all run under the "." of the C locale.
export LC_ALL=C

seconds() {  # runs "$@" with the entries on stdin; prints the wall time
  local start=$EPOCHREALTIME
  "$@" <"$work/entries" >/dev/null
  local stop=$EPOCHREALTIME
  awk -v a="$start" -v b="$stop" 'BEGIN { printf "%.6f\n", b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%d entries, median of %d runs each%s\n' "$count" "$runs" "${cli_options[*]:+, ${cli_options[*]}}"
printf '%-5s %13s %14s %10s %11s %13s %10s %9s\n' base fracbase-cli "baseline loop" "I/O floor" "lean floor" \
  "cli/baseline" "cli/floor" "cli/lean"
ratios=""
for base in $bases; do
  # The baseline must give the same answers, and the floor as many bytes, or
  # the comparison means nothing.
  "$cli" "${cli_options[@]}" -b "$base" <"$work/entries" >"$work/cli.out"
  if [ ${#cli_options[@]} -ne 0 ]; then
    if ! "$root/bench/format_sample_check.py" "$work/entries" "$work/cli.out" "$format" "$via" "$base" "$sample"; then
      echo "cli_throughput: fracbase-cli and the reference disagree in base $base" >&2
      exit 1
    fi
  else
    "$baseline" "$base" <"$work/entries" >"$work/baseline.out"
    if ! cmp -s "$work/cli.out" "$work/baseline.out"; then
      echo "cli_throughput: fracbase-cli and the baseline disagree in base $base:" >&2
      diff "$work/cli.out" "$work/baseline.out" | head -5 >&2
      exit 1
    fi
  fi
  bytes=$(wc -c <"$work/cli.out")
  lines=$(wc -l <"$work/cli.out")
  for each in "$floor" "$lean"; do
    "$each" "$bytes" "$lines" <"$work/entries" >"$work/floor.out"
    if [ "$(wc -c <"$work/floor.out")" -ne "$bytes" ] || [ "$(wc -l <"$work/floor.out")" -ne "$lines" ]; then
      echo "cli_throughput: $(basename "$each") does not write what fracbase-cli writes in base $base" >&2
      exit 1
    fi
  done

  : >"$work/cli.times"
  : >"$work/baseline.times"
  : >"$work/floor.times"
  : >"$work/lean.times"
  for ((i = 0; i < runs; i++)); do
    seconds "$cli" "${cli_options[@]}" -b "$base" >>"$work/cli.times"
    if [ "$with_baseline" != 0 ]; then seconds "$baseline" "$base" >>"$work/baseline.times"; fi
    seconds "$floor" "$bytes" "$lines" >>"$work/floor.times"
    seconds "$lean" "$bytes" "$lines" >>"$work/lean.times"
  done
  [ -s "$work/baseline.times" ] || echo 0 >"$work/baseline.times"
  c=$(median <"$work/cli.times")
  n=$(median <"$work/lean.times")
  awk -v b="$base" -v c="$c" -v l="$(median <"$work/baseline.times")" -v f="$(median <"$work/floor.times")" \
      -v n="$n" 'BEGIN {
    printf "%-5s %10.1f ms %11.1f ms %7.1f ms %8.1f ms %13s %10.2f %9.2f\n", b, c * 1000, l * 1000, f * 1000,
           n * 1000, (l > 0 ? sprintf("%.2f", c / l) : "-"), c / f, c / n
  }'
  ratios+=$(awk -v b="$base" -v c="$c" -v n="$n" 'BEGIN { printf "  -b %s: %.2f", b, c / n }')
done
echo "fracbase-cli / lean floor:$ratios"
