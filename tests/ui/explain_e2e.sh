#!/usr/bin/env bash
# Explain… end to end: the real fracbase in its own Xvfb, the entry typed,
# the context menu opened with the context-menu key and its last item chosen
# with Up and Enter, each key sent once the accessibility bus shows that the
# one before it took (atspi_menu.py), the explanation window's whole text
# selected with Ctrl+A
# and read back from the X selection: it must be what fracbase-cli --explain
# writes for the entry. On the accessibility bus (in a private D-Bus session)
# it is a frame whose choice of steps tells its value, and a bit toggled by
# its Toggle action explains the float with that bit set
# (atspi_explanation.py): the text is again what fracbase-cli writes, for
# the pattern given to --bits.
# The window then closes with Escape, and opened again, with Enter on Close;
# the main one goes on working.
# Usage: explain_e2e.sh FRACBASE FRACBASE-CLI XPROBE
set -euo pipefail
program=$1
cli=$2
probe=$3
here=$(cd "$(dirname "$0")" && pwd)
. "$here/private_session.sh" "$0" "$@"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
. "$here/xvfb_session.sh"

begin_session || fail "no X server"
"$program" >"$work/fracbase.log" 2>&1 &
app=$!
window=$(find_window '^Перевод дробных чисел$') || fail "no main window"
xdotool windowfocus --sync "$window"

entry='0.50000002980232238769531250000001'
xdotool type --delay 20 "$entry"
/usr/bin/python3 "$here/atspi_menu.py" Menu || fail "Explain… not chosen from the entry's menu"
explanation=$(find_window '^Explanation$') || fail "no window titled Explanation"
[ "$explanation" != "$window" ] || fail "the explanation is the main window"
xdotool windowfocus --sync "$explanation"

"$cli" --explain -- "$entry" | sed -e '$ { /^$/ d }' >"$work/expected"
for _ in 1 2 3 4 5; do
  xdotool key ctrl+a
  sleep 0.3
  "$probe" selection >"$work/shown" || true
  cmp -s "$work/shown" "$work/expected" && break
done
cmp -s "$work/shown" "$work/expected" || fail "the window shows
$(cat "$work/shown")
where fracbase-cli --explain writes
$(cat "$work/expected")"

# Selected whole and read from the X selection until it is what the
# converter writes into the file named.
shows() {
  for _ in 1 2 3 4 5; do
    xdotool key ctrl+a
    sleep 0.3
    "$probe" selection >"$work/shown" || true
    cmp -s "$work/shown" "$1" && return 0
  done
  return 1
}

toggled=0x3f000001  # bit 0 of the entry's float set
/usr/bin/python3 "$here/atspi_explanation.py" "$toggled" || fail "the explanation on the accessibility bus"
"$cli" --explain --bits -- "$toggled" | sed -e '$ { /^$/ d }' >"$work/expected_toggled"
xdotool key Tab  # from the choice of steps to the text
shows "$work/expected_toggled" || fail "after the toggle the window shows
$(cat "$work/shown")
where fracbase-cli --explain --bits writes
$(cat "$work/expected_toggled")"

closed() {
  for _ in $(seq 50); do xdotool search --onlyvisible --name '^Explanation$' >/dev/null 2>&1 || break; sleep 0.1; done
  ! xdotool search --onlyvisible --name '^Explanation$' >/dev/null 2>&1
}
# Escape closes it; so does Enter on Close. The main window still converts.
xdotool key Escape
closed || fail "Escape did not close the explanation"
xdotool windowfocus --sync "$window"
/usr/bin/python3 "$here/atspi_menu.py" Menu || fail "Explain… not chosen from the entry's menu the second time"
explanation=$(find_window '^Explanation$') || fail "no explanation the second time"
xdotool windowfocus --sync "$explanation"
xdotool key Tab Return
closed || fail "Enter on Close did not close the explanation"
close_and_expect_exit "$probe" "$window"
echo "explanation end to end: passed"
