#!/usr/bin/env bash
# Explain… end to end: the real fracbase in its own Xvfb, the entry typed,
# the context menu opened with the context-menu key and its last item chosen
# with Up and Enter, the explanation window's whole text selected with Ctrl+A
# and read back from the X selection: it must be what fracbase-cli --explain
# writes for the entry. The window then closes with Escape and the main one
# goes on working.
# Usage: explain_e2e.sh FRACBASE FRACBASE-CLI XPROBE
set -euo pipefail
program=$1
cli=$2
probe=$3
. "$(dirname "$0")/xvfb_session.sh"

begin_session || fail "no X server"
"$program" >"$work/fracbase.log" 2>&1 &
app=$!
window=$(find_window '^Перевод дробных чисел$') || fail "no main window"
xdotool windowfocus --sync "$window"

entry='0.50000002980232238769531250000001'
xdotool type --delay 20 "$entry"
xdotool key Menu
sleep 0.5
xdotool key Up Return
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

# Escape closes it; the main window still converts.
xdotool key Escape
for _ in $(seq 50); do xdotool search --onlyvisible --name '^Explanation$' >/dev/null 2>&1 || break; sleep 0.1; done
! xdotool search --onlyvisible --name '^Explanation$' >/dev/null 2>&1 || fail "Escape did not close the explanation"
close_and_expect_exit "$probe" "$window"
echo "explanation end to end: passed"
