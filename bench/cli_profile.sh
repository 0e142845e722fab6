#!/usr/bin/env bash
# Where fracbase-cli's time goes on a million typical entries, by stage, for
# each base: perf samples the run (one processor, pinned), and the samples
# are summed by the source file their code comes from, which with the batch
# inlined into one loop is what still tells the stages apart.
#   bench/cli_profile.sh [BUILD_DIR]     (default build/release)
# CPU (default 9), COUNT (1000000) and BASES ("2 8 16") may be set in the
# environment; PERF_KEEP=DIR keeps the perf data there for perf report.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build/release}
cpu=${CPU:-9}
count=${COUNT:-1000000}
bases=${BASES:-2 8 16}
cli=$build/src/cli/fracbase-cli
command -v perf >/dev/null || { echo "cli_profile: perf missing (script/bootstrap test)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$build/bench/make_entries" "$count" 42 . >"$work/entries"
export LC_ALL=C

printf '%-5s %8s %8s %8s %8s %8s %8s\n' base reading digits copies lines kernel other
for base in $bases; do
  data=${PERF_KEEP:-$work}/cli-b$base.perf
  taskset -c "$cpu" perf record -q -F 20000 -o "$data" "$cli" -b "$base" <"$work/entries" >/dev/null
  perf report -i "$data" --no-children --sort srcfile --stdio -g none --percent-limit 0 2>/dev/null |
    awk -v base="$base" '
      /^ *[0-9.]+%/ {
        share = $1 + 0
        file = $2
        if (file ~ /typical_entry|number_reader|decimal_grammar|powers_of_ten/) reading += share
        else if (file ~ /groups_below_one|convert|number_writer/) digits += share
        else if (file ~ /string_fortified|^bit$|memmove|memcpy|memset/) copies += share
        else if (file ~ /label_batch|line_loop|line_reader|output_buffer|answers|cli\.cpp|emmintrin/) lines += share
        else if (file == "") kernel += share
        else other += share
      }
      END { printf "%-5s %7.1f%% %7.1f%% %7.1f%% %7.1f%% %7.1f%% %7.1f%%\n", base, reading, digits, copies, lines, kernel, other }'
done
echo "reading: the typical entry's digits and float; digits: the groups from the tables;"
echo "copies: the loads and stores of the digits and chunks (memcpy, inlined); lines: the"
echo "newlines and the answer buffer; kernel: reads and writes (no source file)"
