#!/usr/bin/env bash
# Where fracbase-cli's time goes on a million typical entries, by stage, for
# each base: perf samples the run (one processor, pinned), and the symbols are
# summed by the stage they belong to.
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

printf '%-5s %8s %8s %8s %8s %8s\n' base digits reading entry I/O other
for base in $bases; do
  data=${PERF_KEEP:-$work}/cli-b$base.perf
  taskset -c "$cpu" perf record -q -F 20000 -o "$data" "$cli" -b "$base" <"$work/entries" >/dev/null
  perf report -i "$data" --no-children --sort dso,sym --stdio -g none --percent-limit 0 2>/dev/null |
    awk -v base="$base" '
      /^ *[0-9.]+%/ {
        share = $1 + 0
        line = $0
        if (line ~ /ExpandFraction|ExpandBits|Chunks|AppendGroup|AppendFloatText|AppendLabel|resize|memset/) digits += share
        else if (line ~ /ParseDecimal|DecimalToExtended|ReadShortForm|ReadLongForm|ReadNumber|ReadSingle|SingleOf|ToSingle|Significand|fetestexcept|feclearexcept|strtold/) reading += share
        else if (line ~ /ConvertEntry|AppendAnswer|cli::Run|basic_string|memmove|memcpy/) entry += share
        else if (line ~ /LineReader|OutputBuffer|memchr|\[k\]/) io += share
        else other += share
      }
      END { printf "%-5s %7.1f%% %7.1f%% %7.1f%% %7.1f%% %7.1f%%\n", base, digits, reading, entry, io, other }'
done
echo "digits: the digit loop and the groups; reading: the grammar and the value;"
echo "entry: the answer line around them; I/O: lines in, buffer out, the kernel"
