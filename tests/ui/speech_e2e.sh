#!/usr/bin/env bash
# What a screen-reader user hears: the real fracbase under Xvfb with openbox
# and Debian's screen reader Orca, in a private D-Bus session, driven from the
# keyboard alone (xdotool). Orca's debug file holds every line it would say
# ("SPEECH OUTPUT: '…'"); the test waits for each expected line:
#   - a result at the press itself, before the next key, and again when
#     pressed again; the button's description when the focus comes back to
#     it, with the entry the result was for;
#   - "Explain…", at two openings of the entry box's menu by Shift+F10, the
#     second opening then choosing it with Up and Return;
#   - in the explanation, back from its text with Shift+Tab, where the number
#     line says the entry lies; a bit by its name and state, the next one
#     after Right, and Space setting it, then the new float at once; after
#     Next float, the float after it.
# Usage: speech_e2e.sh FRACBASE XPROBE LANG
set -euo pipefail
program=$1
probe=$2
language=$3
here=$(cd "$(dirname "$0")" && pwd)

. "$here/private_session.sh" "$0" "$@"

. "$here/xvfb_session.sh"

case $language in
  ru_RU.UTF-8)
    entry=0,1 explain=Пояснить… explanation=Пояснение number=Число
    where='Числовая прямая изображение.' lies='введённое лежит на 0,2 шага ниже одинарного'
    bit31='Бит 31, знак кнопка-флажок не отмечено' bit30='Бит 30, порядок кнопка-флажок не отмечено'
    checked=отмечено for=для toggled='0x7dcccccd, 3,4028237e+37' next='0x7dccccce, 3,402824e+37'
    next_name='Следующее число'
    ;;
  *)
    entry=0.1 explain=Explain… explanation=Explanation number=Number
    where='Number line image.' lies='the entry lies 0.2 of a step below the float'
    bit31='Bit 31, sign check box not checked' bit30='Bit 30, exponent check box not checked' checked=checked
    for=for toggled='0x7dcccccd, 3.4028237e+37' next='0x7dccccce, 3.402824e+37' next_name='Next float'
    ;;
esac
result='0. 000110011001100110011001101'

orca_pid=
begin_session || fail "no X server"
trap '[ -n "$orca_pid" ] && stop_process "$orca_pid"; end_session' EXIT
export LANG=$language QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb
unset LC_ALL LC_NUMERIC LC_MESSAGES LANGUAGE
start_window_manager
log=$work/orca.log
# Orca refuses to start while any other Orca of the same user runs, looked
# for with pgrep: tests run side by side, each with a session of its own.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/pgrep"
chmod +x "$work/bin/pgrep"
# Orca writes its debug file through a buffer, line by line only to a
# terminal: it writes to the terminal of script(1), which copies it to $log.
PATH=$work/bin:$PATH script --quiet --flush --command \
  "exec orca --user-prefs='$work/orca' --debug-file=/dev/tty 2>'$work/orca.out'" "$log" >/dev/null 2>"$work/script.log" </dev/null &
orca_pid=$!

mark() { seen=$(wc -l <"$log"); }
# after_mark: what Orca wrote since the last mark.
after_mark() { tail -n "+$((seen + 1))" "$log" 2>/dev/null | tr -d '\0\r' || true; }
# logged PATTERN: waits until Orca writes a line matching PATTERN (grep -E)
# after the last mark; heard TEXT: until it says a line holding TEXT.
logged() {
  for _ in $(seq 600); do  # a minute: Orca and the program share a loaded machine
    after_mark | grep -qE -- "$1" && return 0
    kill -0 "$orca_pid" 2>/dev/null || fail "Orca ended: $(tail -5 "$work/orca.out")"
    sleep 0.1
  done
  fail "Orca never wrote /$1/; it said:
$(after_mark | grep 'SPEECH OUTPUT')"
}
heard() { logged "SPEECH OUTPUT: '.*$(printf '%s' "$1" | sed 's/[][\.*^$+?(){}|/]/\\&/g')"; }
key() { xdotool key --clearmodifiers "$@"; }

seen=0
for _ in $(seq 100); do [ -f "$log" ] && break; sleep 0.1; done
logged "SPEECH OUTPUT"  # Orca is up and speaking
mark
"$program" >"$work/fracbase.log" 2>&1 &
app=$!
window=$(find_window '^Перевод дробных чисел$') || fail "no main window"
xdotool windowfocus --sync "$window"
heard "$number"
xdotool type --delay 50 "$entry"

# The result at the press, before any other key, the focus on the button;
# pressed again, heard again.
mark
key Tab
heard "2 сс"
for press in 1 2; do
  mark
  key space
  heard "$result"
done
# Back on the button, its description names the entry.
mark
key Tab
heard "8 сс"
# Each press was heard once, not again from the description's change.
presses=$(tr -d '\0\r' <"$log" | grep -cF "SPEECH OUTPUT: '$result.'" || true)
[ "$presses" = 2 ] || fail "the result was heard $presses times for two presses"
mark
key shift+Tab
heard "2 сс"
heard "$result $for $entry"

# The entry's menu, twice by Shift+F10; Up from no item is Explain….
mark
key shift+Tab
heard "$number"
for opening in 1 2; do
  mark
  key shift+F10
  logged "showing for \[popup menu.*\(1, "  # the menu is up before Up reaches it
  key Up
  heard "$explain"
  if [ "$opening" = 1 ]; then
    mark
    key Escape
    heard "$number"
  fi
done
mark
key Return
find_window "^$explanation\$" >/dev/null || fail "no window titled $explanation"
# Orca has answered every key before the program ends: Qt's bridge keeps a
# copy of each key it has not answered yet, and never frees it.
heard "$explanation"
# From the text back past the choice of steps and the cuts to the number
# line, then past the steps to the row of bits.
mark
key shift+Tab shift+Tab shift+Tab
heard "$where"
heard "$lies"
mark
key shift+Tab shift+Tab shift+Tab
heard "$bit31"
mark
key Right
heard "$bit30"
mark
key space
logged "SPEECH OUTPUT: '$checked'"
heard "$toggled"
mark
key Tab Tab
heard "$next_name"
mark
key space
heard "$next"
close_and_expect_exit "$probe" "$window"
# Orca was never told of an object that is gone (a closed menu's item).
grep -q 'Accessible invalid' "$work/fracbase.log" && fail "Qt was asked for objects that are gone"
echo "speech end to end ($language): passed"
