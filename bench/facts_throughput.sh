#!/usr/bin/env bash
# fracbase-cli --json and --explain on the same typical entries as
# cli_throughput.sh, pinned to one CPU and run alternately with -b 2 for
# scale; prints the median of each, entries per second, and the peak
# resident memory of one run.
#   bench/facts_throughput.sh [BUILD_DIR]     (default build/release)
# RUNS (default 7), COUNT (200000) and CPU (2) may be set in the environment.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
runs=${RUNS:-7}
count=${COUNT:-200000}
cpu=${CPU:-2}
cli=$build/src/cli/fracbase-cli
for program in "$cli" "$build/bench/make_entries"; do
  [ -x "$program" ] || { echo "facts_throughput: $program not built" >&2; exit 1; }
done
command -v taskset >/dev/null || { echo "facts_throughput: taskset (util-linux) is missing" >&2; exit 1; }
[ -x /usr/bin/time ] || { echo "facts_throughput: /usr/bin/time is missing (script/bootstrap installs it)" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_entries" "$count" 42 . >"$work/entries"
export LC_ALL=C

modes=("--json" "--explain" "-b 2")
# One JSON line per entry, or the figures mean nothing.
lines=$("$cli" --json <"$work/entries" | wc -l)
[ "$lines" -eq "$count" ] || { echo "facts_throughput: $lines JSON lines for $count entries" >&2; exit 1; }

seconds() {  # runs the CLI with the given options on the entries; prints the wall time
  local start=$EPOCHREALTIME
  # shellcheck disable=SC2086
  taskset -c "$cpu" "$cli" $1 <"$work/entries" >/dev/null
  local stop=$EPOCHREALTIME
  awk -v a="$start" -v b="$stop" 'BEGIN { printf "%.6f\n", b - a }'
}
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
peak_kb() {  # the peak resident memory of one run
  # shellcheck disable=SC2086
  /usr/bin/time -f %M taskset -c "$cpu" "$cli" $1 <"$work/entries" 2>&1 >/dev/null | tail -1
}

for i in "${!modes[@]}"; do : >"$work/times.$i"; done
for ((r = 0; r < runs; r++)); do
  for i in "${!modes[@]}"; do seconds "${modes[$i]}" >>"$work/times.$i"; done
done
printf '%d typical entries, CPU %s, median of %d runs each\n' "$count" "$cpu" "$runs"
for i in "${!modes[@]}"; do
  m=$(median <"$work/times.$i")
  kb=$(peak_kb "${modes[$i]}")
  awk -v n="$count" -v mode="${modes[$i]}" -v s="$m" -v kb="$kb" 'BEGIN {
    printf "fracbase-cli %-10s %8.1f ms  %10.0f entries/s  peak RSS %s KiB\n", mode, s * 1000, n / s, kb }'
done
