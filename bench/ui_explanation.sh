#!/usr/bin/env bash
# The explanation window's figures in the real window under a private Xvfb
# with openbox (bench/ui/explanation_bench): a toggle of a bit and a step to
# the next float until the text, the number line and the cuts are repainted,
# and the window opened on 0.1 until all three are painted.
# Usage: bench/ui_explanation.sh [REPETITIONS]   (builds the release preset first)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
repetitions=${1:-9}
build="$root/build/release"
cd "$root"
cmake --preset release >/dev/null
cmake --build --preset release --target explanation_bench >/dev/null

. "$root/tests/ui/xvfb_session.sh"
begin_session
start_window_manager
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset LC_ALL
"$build/bench/ui/explanation_bench" --benchmark_repetitions="$repetitions" --benchmark_report_aggregates_only=true \
  2>&1 | grep -e "window active" -e "_median"
