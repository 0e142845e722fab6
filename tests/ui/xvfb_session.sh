# Sourced by the scripts that run the window in a private X server.
# start_xvfb WORKDIR [XVFB ARGS...]: starts Xvfb on a display number it picks
#   itself, exports DISPLAY and sets xvfb_pid; the caller stops it.
# begin_session [XVFB ARGS...]: makes the scratch folder $work and starts
#   Xvfb as start_xvfb does; on exit stops $app (when set) and Xvfb and removes
#   $work.
# start_window_manager [OPENBOX ARGS...]: starts openbox on $DISPLAY and sets
#   wm; waits until it has taken the screen and manages windows. end_session
#   stops it.
# find_window NAME-REGEX: the id of the visible window so named, within 10 s.
# fail MESSAGE: says so, with the program's log ($work/fracbase.log), and exits.
# close_and_expect_exit PROBE WINDOW: closes the window of $app as its close
#   button does; the program must end by itself with status 0.

start_xvfb() {
  local work=$1
  shift
  Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -noreset "$@" 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 100); do grep -q . "$work/display" && break; sleep 0.1; done
  grep -q . "$work/display" || { echo "Xvfb did not start: $(cat "$work/xvfb.log")" >&2; return 1; }
  DISPLAY=":$(cat "$work/display")"
  export DISPLAY
}

find_window() {
  local id
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.2
  done
  return 1
}

stop_process() {  # PID: ends a process of ours, by force if it does not go
  kill "$1" 2>/dev/null || return 0
  for _ in $(seq 30); do kill -0 "$1" 2>/dev/null || break; sleep 0.1; done
  kill -9 "$1" 2>/dev/null || true
  wait "$1" 2>/dev/null || true
}

start_window_manager() {
  # The start-up command runs once openbox has set up the screen: a window
  # mapped after it is managed.
  openbox --sm-disable "$@" --startup "touch '$work/openbox.ready'" >"$work/openbox.log" 2>&1 &
  wm=$!
  for _ in $(seq 300); do [ -e "$work/openbox.ready" ] && return 0; sleep 0.1; done
  echo "openbox did not start: $(cat "$work/openbox.log")" >&2
  return 1
}

begin_session() {
  work=$(mktemp -d)
  xvfb_pid=
  app=
  wm=
  trap end_session EXIT
  start_xvfb "$work" "$@"
}

end_session() {
  [ -n "$app" ] && stop_process "$app"
  [ -n "${wm:-}" ] && stop_process "$wm"
  [ -n "$xvfb_pid" ] && stop_process "$xvfb_pid"
  rm -rf "$work"
}

fail() {
  echo "FAIL: $*" >&2
  [ -s "$work/fracbase.log" ] && sed 's/^/fracbase: /' "$work/fracbase.log" >&2
  exit 1
}

close_and_expect_exit() {
  "$1" close "$2"
  for _ in $(seq 100); do kill -0 "$app" 2>/dev/null || break; sleep 0.1; done
  kill -0 "$app" 2>/dev/null && fail "fracbase still runs after its window was closed"
  local status=0
  wait "$app" || status=$?
  app=
  [ "$status" -eq 0 ] || fail "fracbase exited with status $status"
}
