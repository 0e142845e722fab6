#!/usr/bin/env bash
# The real fracbase in a real X server (its own Xvfb), driven with real X
# input: typing, Tab, Space and Enter, mouse selection of a result, an error
# box closed with Enter, and the window closed at the end.
# Usage: e2e_xvfb.sh FRACBASE XPROBE
set -euo pipefail
program=$1
probe=$2
title='Перевод дробных чисел'
. "$(dirname "$0")/xvfb_session.sh"

begin_session || fail "no X server"

"$program" >"$work/fracbase.log" 2>&1 &
app=$!

# A result label's text selected by dragging the mouse across it. The click
# first drops an earlier selection (a press inside one would drag it), ten
# pixels from where the drag begins: twice the distance within which two
# presses make a double click.
select_label() {  # Y of the label in the window
  xdotool mousemove --window "$window" 411 "$1" click 1 mousemove --window "$window" 401 "$1" \
    mousedown 1 mousemove --window "$window" 1000 "$1" mouseup 1
}

expect_label() {  # Y EXPECTED; the selection is read until the program has made it
  local got
  for _ in 1 2 3; do
    select_label "$1"
    for _ in $(seq 30); do
      got=$("$probe" selection 2>/dev/null || true)
      [ "$got" = "$2" ] && return 0
      sleep 0.1
    done
  done
  fail "label at y=$1 reads '$got', expected '$2'"
}

window=$(find_window "^$title\$") || fail "no window titled $title"
xprop -id "$window" WM_CLASS | grep -q '"fracbase", "fracbase"' || fail "WM_CLASS is not fracbase: $(xprop -id "$window" WM_CLASS)"
xdotool windowfocus --sync "$window"

# The focus starts in the entry box; Tab reaches the buttons.
xdotool type --delay 30 '0.625'
xdotool key Tab space
expect_label 70 '0. 101'
xdotool key Tab Return
expect_label 110 '0. 5'

# A refused entry: the error box carries the program's title; Enter closes it.
xdotool key Tab Tab
xdotool type --delay 30 'abc'
xdotool key Tab Return
box=$(find_window '^fracbase$') || fail "no error box titled fracbase"
[ "$box" != "$window" ] || fail "the error box is the main window"
xdotool windowfocus --sync "$box"
xdotool key Return
for _ in $(seq 50); do
  xdotool search --onlyvisible --name '^fracbase$' >/dev/null 2>&1 || break
  sleep 0.1
done
! xdotool search --onlyvisible --name '^fracbase$' >/dev/null 2>&1 || fail "the error box did not close"
expect_label 70 '0. 101'

# The window goes on working.
xdotool windowfocus --sync "$window"
xdotool key shift+Tab
xdotool type --delay 30 '0.75'
xdotool key Tab Tab Tab space
expect_label 142 '0. 12'

# Closing the window ends the program, cleanly.
close_and_expect_exit "$probe" "$window"
echo "window end to end: passed"
