#!/usr/bin/env bash
# The real fracbase on a desktop, driven through the accessibility bus
# (at-spi2-core, in a private D-Bus session) by atspi_drive.py:
#   x11      under Xvfb with a window manager that decorates (openbox); the
#            window's outer geometry, frame included, is the stored one
#   wayland  natively under weston's headless backend, with Qt's own
#            decorations, which the stored outer size includes
# Usage: e2e_desktop.sh x11|wayland FRACBASE XPROBE
set -euo pipefail
mode=$1
program=$2
probe=$3
here=$(cd "$(dirname "$0")" && pwd)
long_length=100000

. "$here/private_session.sh" "$0" "$@"

. "$here/xvfb_session.sh"

# The window's outer geometry under a reparenting window manager: the
# client's, widened by the frame extents the manager announces.
outer_geometry() {  # WINDOW
  local extents x y w h
  extents=$(xprop -id "$1" _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= //p' | tr -d ' ')
  [ -n "$extents" ] || return 1
  IFS=, read -r left right top bottom <<<"$extents"
  eval "$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print "x=" $NF} /Absolute upper-left Y/ {print "y=" $NF}
    /Width:/ {print "w=" $NF} /Height:/ {print "h=" $NF}')"
  echo "$((w + left + right))x$((h + top + bottom))+$((x - left))+$((y - top))"
}

export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 LANG=C.UTF-8
unset LC_ALL LC_NUMERIC LC_MESSAGES LANGUAGE
wm=
case $mode in
  x11)
    begin_session || fail "no X server"
    start_window_manager
    QT_QPA_PLATFORM=xcb "$program" >"$work/fracbase.log" 2>&1 &
    app=$!
    window=$(find_window "Перевод дробных чисел") || fail "no window: $(xdotool search --name . getwindowname %@ 2>&1 | head -5)"
    got=
    for _ in $(seq 150); do  # the window manager may be slow on a loaded machine
      got=$(outer_geometry "$window" || true)
      [ "$got" = "657x291+192+127" ] && break
      sleep 0.1
    done
    [ "$got" = "657x291+192+127" ] || fail "the outer geometry is $got, not 657x291+192+127"
    ;;
  wayland)
    work=$(mktemp -d)
    app=
    weston_pid=
    trap '[ -n "$app" ] && stop_process "$app"; [ -n "$weston_pid" ] && stop_process "$weston_pid"; rm -rf "$work"' EXIT
    export XDG_RUNTIME_DIR=$work
    chmod 700 "$work"
    weston --backend=headless-backend.so --socket=fracbase-wayland --idle-time=0 --width=1024 --height=768 \
      >"$work/weston.log" 2>&1 &
    weston_pid=$!
    for _ in $(seq 100); do [ -S "$work/fracbase-wayland" ] && break; sleep 0.1; done
    [ -S "$work/fracbase-wayland" ] || { cat "$work/weston.log" >&2; fail "weston did not start"; }
    unset DISPLAY
    WAYLAND_DISPLAY=fracbase-wayland QT_QPA_PLATFORM=wayland "$program" >"$work/fracbase.log" 2>&1 &
    app=$!
    ;;
  *)
    echo "usage: e2e_desktop.sh x11|wayland FRACBASE XPROBE" >&2
    exit 2
    ;;
esac

/usr/bin/python3 "$here/atspi_drive.py" "$long_length" "$mode" || fail "driven through the accessibility bus"

if [ "$mode" = x11 ]; then
  close_and_expect_exit "$probe" "$window"
fi
grep -qi -e 'xcb' -e 'could not' "$work/fracbase.log" && fail "Qt complained: $(cat "$work/fracbase.log")"
echo "desktop end to end ($mode): passed"
