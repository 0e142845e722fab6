#!/usr/bin/env bash
# The real fracbase on a 1366 × 768 laptop screen under Xvfb, openbox keeping
# 40 pixels at the bottom for a panel, at QT_SCALE_FACTOR 1 and 1.25, in
# Russian (the longer texts): the main window and the explanation (Ctrl+I in
# the entry box) open with their frames inside the screen's available area;
# the explanation's Close and its text are showing inside it on the
# accessibility bus (atspi_on_screen.py) and reached by the keys: the text
# has the focus and Ctrl+A selects it, Tab goes on to Close and Enter closes
# the window.
# Usage: explanation_screen_test.sh FRACBASE XPROBE
set -euo pipefail
program=$1
probe=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/private_session.sh" "$0" "$@"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=ru_RU.UTF-8
. "$here/xvfb_session.sh"

begin_session -screen 0 1366x768x24 || fail "no X server"
cat >"$work/rc.xml" <<'RC'
<?xml version="1.0" encoding="UTF-8"?>
<openbox_config xmlns="http://openbox.org/3.4/rc">
  <margins><top>0</top><bottom>40</bottom><left>0</left><right>0</right></margins>
</openbox_config>
RC
start_window_manager --config-file "$work/rc.xml"
# The available area: left, top, right, bottom.
read -r area_x area_y area_w area_h < <(xprop -root _NET_WORKAREA | sed 's/.*= //' | tr -d ',' | cut -d' ' -f1-4)
area_r=$((area_x + area_w))
area_b=$((area_y + area_h))
((area_b == 728)) || fail "openbox keeps no panel's room: the available area is ${area_w}x${area_h}"

# The frame of a window, in the screen's pixels: left, top, right, bottom.
frame() {
  local extents x y w h
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}
    /Width:/ {print "w=" $NF} /Height:/ {print "h=" $NF}')"
  echo "$((x - left)) $((y - top)) $((x + w + right)) $((y + h + bottom))"
}

# inside WINDOW WHAT: the frame lies in the area, within 15 s of its mapping.
inside() {
  local got= x0 y0 x1 y1
  for _ in $(seq 150); do
    got=$(frame "$1" || true)
    if [ -n "$got" ]; then
      read -r x0 y0 x1 y1 <<<"$got"
      ((x0 >= area_x && y0 >= area_y && x1 <= area_r && y1 <= area_b)) && return 0
    fi
    sleep 0.1
  done
  fail "at scale $scale the $2's frame is ($got), outside the available area ($area_x $area_y $area_r $area_b)"
}

closed() {
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^Пояснение$' >/dev/null 2>&1 || return 0; sleep 0.1; done
  return 1
}

for scale in 1 1.25; do
  QT_SCALE_FACTOR=$scale "$program" >"$work/fracbase.log" 2>&1 &
  app=$!
  window=$(find_window '^Перевод дробных чисел$') || fail "no main window at scale $scale"
  inside "$window" "main window"
  xdotool windowfocus --sync "$window"
  xdotool type --delay 20 '0,1'
  xdotool key ctrl+i
  explanation=$(find_window '^Пояснение$') || fail "Ctrl+I opened no explanation at scale $scale"
  inside "$explanation" explanation
  /usr/bin/python3 "$here/atspi_on_screen.py" 'Пояснение' 'Закрыть' 'Пояснение' "$scale" \
    "$area_x" "$area_y" "$area_r" "$area_b" || fail "at scale $scale"

  xdotool windowfocus --sync "$explanation"
  shown=
  for _ in 1 2 3 4 5; do
    xdotool key ctrl+a
    sleep 0.3
    shown=$("$probe" selection || true)
    [[ "$shown" == "введено"*"0,1"* ]] && break
  done
  [[ "$shown" == "введено"*"0,1"* ]] || fail "at scale $scale Ctrl+A in the explanation selects: ${shown:0:200}"
  xdotool key Tab Return
  closed || fail "at scale $scale Tab and Enter did not reach Close"
  close_and_expect_exit "$probe" "$window"
done
echo "the explanation on a laptop's screen: passed"
