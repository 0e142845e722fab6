#!/usr/bin/env bash
# Where no display is reachable the window program says so in one line of its
# own and exits with 1; a platform asked for explicitly still starts.
# Usage: no_display_test.sh FRACBASE
set -uo pipefail
program=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# expect STATUS STDERR_LINE -- ENV...: runs the program under env -i with ENV.
expect() {
  local status=$1 line=$2
  shift 3
  env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" "$@" "$program" 2>"$work/err" >/dev/null
  local got=$?
  [ "$got" -eq "$status" ] || fail "$*: status $got, not $status; stderr: $(cat "$work/err")"
  [ "$(wc -l <"$work/err")" -eq 1 ] || fail "$*: stderr is not one line: $(cat "$work/err")"
  [ "$(cat "$work/err")" = "$line" ] || fail "$*: stderr '$(cat "$work/err")', not '$line'"
}

expect 1 "fracbase: cannot open a display: neither DISPLAY nor WAYLAND_DISPLAY is set" --
expect 1 "fracbase: cannot open a display: DISPLAY=:4711 is not reachable and WAYLAND_DISPLAY is not set" -- DISPLAY=:4711
expect 1 "fracbase: cannot open a display: WAYLAND_DISPLAY=nowhere-4711 is not reachable and DISPLAY is not set" -- WAYLAND_DISPLAY=nowhere-4711
expect 1 "fracbase: cannot open a display: neither DISPLAY=:4711 nor WAYLAND_DISPLAY=nowhere-4711 is reachable" -- DISPLAY=:4711 WAYLAND_DISPLAY=nowhere-4711

# An explicit platform runs until it is stopped (timeout's 124), never aborts.
for how in "QT_QPA_PLATFORM=offscreen" "-platform offscreen" "--platform offscreen"; do
  if [[ $how == QT_* ]]; then
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" "$how" timeout 3 "$program" >/dev/null 2>"$work/err"
  else
    # shellcheck disable=SC2086
    env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" timeout 3 "$program" $how >/dev/null 2>"$work/err"
  fi
  got=$?
  [ "$got" -eq 124 ] || fail "$how: status $got, not still running; stderr: $(cat "$work/err")"
done

# A platform that cannot start: Qt's reasons, then our line, status 1.
env -i PATH="$PATH" HOME="$work" XDG_RUNTIME_DIR="$work" QT_QPA_PLATFORM=nowhere "$program" 2>"$work/err"
got=$?
[ "$got" -eq 1 ] || fail "QT_QPA_PLATFORM=nowhere: status $got"
[ "$(tail -n 1 "$work/err")" = "fracbase: cannot open a display: the platform nowhere did not start" ] ||
  fail "QT_QPA_PLATFORM=nowhere: $(cat "$work/err")"
echo "no_display: all cases pass"
