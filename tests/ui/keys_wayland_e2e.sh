#!/usr/bin/env bash
# The keyboard under Wayland: the real fracbase, natively on weston's X11
# backend inside Xvfb, where xdotool's keys reach weston and through it the
# client; atspi_keys.py types the entry, opens its menu with Shift+F10 and
# chooses Explain… with Up and Return, watching each step on the
# accessibility bus (a private D-Bus session).
# Usage: keys_wayland_e2e.sh FRACBASE
set -euo pipefail
program=$1
here=$(cd "$(dirname "$0")" && pwd)

. "$here/private_session.sh" "$0" "$@"

. "$here/xvfb_session.sh"

weston_pid=
begin_session || fail "no X server"
trap '[ -n "$app" ] && stop_process "$app"; [ -n "$weston_pid" ] && stop_process "$weston_pid"; end_session' EXIT
export XDG_RUNTIME_DIR=$work/runtime QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8
unset LC_ALL LC_NUMERIC LC_MESSAGES LANGUAGE
mkdir -m 700 "$XDG_RUNTIME_DIR"
weston --backend=x11-backend.so --socket=fracbase-wayland --idle-time=0 --width=1024 --height=768 \
  >"$work/weston.log" 2>&1 &
weston_pid=$!
for _ in $(seq 300); do [ -S "$XDG_RUNTIME_DIR/fracbase-wayland" ] && break; sleep 0.1; done
[ -S "$XDG_RUNTIME_DIR/fracbase-wayland" ] || fail "weston did not start: $(cat "$work/weston.log")"
output=
for _ in $(seq 100); do  # weston's output window, which names itself by its class only for xdotool
  output=$(xdotool search --class '^Weston Compositor$' 2>/dev/null | head -1 || true)
  [ -n "$output" ] && break
  sleep 0.1
done
[ -n "$output" ] || fail "no window of weston's on the X server"
xdotool windowfocus --sync "$output"

WAYLAND_DISPLAY=fracbase-wayland QT_QPA_PLATFORM=wayland DISPLAY= "$program" >"$work/fracbase.log" 2>&1 &
app=$!
/usr/bin/python3 "$here/atspi_keys.py" 0.5 || fail "driven by the keys under Wayland"
grep -qi -e 'could not' "$work/fracbase.log" && fail "Qt complained: $(cat "$work/fracbase.log")"
echo "keys under Wayland end to end: passed"
