#!/usr/bin/env bash
# The real fracbase on a screen too small for its stored place: Xvfb of
# 1280 × 800 with openbox and QT_SCALE_FACTOR=2, where the stored outer
# geometry, 657 × 291 at (192, 127), reaches past the right edge. The window
# is moved, not resized: its frame starts at the screen's left edge and lies
# within it from top to bottom, the title bar on the screen.
# Usage: placement_test.sh FRACBASE XPROBE
set -euo pipefail
program=$1
probe=$2
. "$(dirname "$0")/xvfb_session.sh"

begin_session -screen 0 1280x800x24 || fail "no X server"
start_window_manager
QT_SCALE_FACTOR=2 "$program" >"$work/fracbase.log" 2>&1 &
app=$!
window=$(find_window "Перевод дробных чисел") || fail "no window"

# The frame, in the screen's pixels: left, top, width, height.
frame() {
  local extents x y w h
  extents=$(xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  eval "$(xwininfo -id "$window" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}
    /Width:/ {print "w=" $NF} /Height:/ {print "h=" $NF}')"
  echo "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))"
}

got=
for _ in $(seq 150); do
  got=$(frame || true)
  if [ -n "$got" ]; then
    read -r x y w h <<<"$got"
    # Twice 657 × 291 give or take the rounding of the frame's halves.
    ((x >= 0 && x <= 2 && y >= 0 && y + h <= 800 && w >= 1310 && w <= 1318 && h >= 578 && h <= 586)) && break
  fi
  sleep 0.1
done
read -r x y w h <<<"$got"
((x >= 0 && x <= 2 && y >= 0 && y + h <= 800)) || fail "the frame is ${w}x${h} at ($x, $y) on a 1280x800 screen"
((w >= 1310 && w <= 1318 && h >= 578 && h <= 586)) || fail "the frame is ${w}x${h}, not twice 657x291"
close_and_expect_exit "$probe" "$window"
echo "placement on a small screen: passed"
