#!/usr/bin/env bash
# A pasted entry of 10 MiB in the real window under a private Xvfb
# (bench/ui/paste_bench): the paste until the entry box is repainted, a click
# on Button1 until it is answered (error box or Label1 painted; budget 100 ms),
# a key typed into the box, Ctrl+A and Delete, and a repaint of the box.
# Medians of 5 repetitions of 5.
# Usage: bench/ui_paste.sh [BUILD_DIR]   (default: builds the release preset)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ $# -gt 0 ]; then
  build=$1
else
  build="$root/build/release"
  cmake --preset release >/dev/null
  cmake --build --preset release --target paste_bench >/dev/null
fi

. "$root/tests/ui/xvfb_session.sh"
begin_session
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset LC_ALL LC_NUMERIC

"$build/bench/ui/paste_bench" --benchmark_format=csv 2>"$work/errors" >"$work/paste.csv" ||
  { cat "$work/errors" >&2; exit 1; }
if grep ',true,' "$work/paste.csv" >&2; then exit 1; fi
awk -F, '/_median"/ {
  split($1, part, "/"); name = substr(part[1], 5); kind = part[2]
  ms[kind, name] = $3; kinds[kind] = 1
} END {
  printf "%-8s %12s %16s %14s %14s %14s\n", "entry", "paste", "click (<100)", "type a key", "delete all", "repaint box"
  split("junk digits zeros spaces", order, " ")
  for (i = 1; i <= 4; ++i) {
    k = order[i]
    printf "%-8s %9.1f ms %13.1f ms %11.3f ms %11.1f ms %11.3f ms\n", k, ms[k, "Paste"], ms[k, "Click"], ms[k, "TypeIntoEntry"], ms[k, "DeleteEntry"], ms[k, "RepaintEntry"]
  }
}' "$work/paste.csv"
