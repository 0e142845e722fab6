#!/usr/bin/env bash
# Resident memory of the real program, under a private Xvfb with openbox,
# after twenty select-all + pastes (Ctrl+A, Ctrl+V) of a 10 MiB entry, each a
# different one, that another program (bench/ui/clipboard_owner) owns on the
# clipboard.
# Usage: bench/ui_paste_memory.sh [BUILD_DIR]   (default: builds the release preset)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"
if [ $# -gt 0 ]; then
  build=$1
else
  build="$root/build/release"
  cmake --preset release >/dev/null
  cmake --build --preset release --target fracbase clipboard_owner >/dev/null
fi
pastes=20

. "$root/tests/ui/xvfb_session.sh"
begin_session
start_window_manager
export QT_QPA_PLATFORM=xcb LANG=C.UTF-8
unset LC_ALL LC_NUMERIC
"$build/src/ui/fracbase" >"$work/fracbase.log" 2>&1 &
app=$!
window=$(find_window '^Перевод дробных чисел$') || fail "the window did not open"
xdotool windowfocus --sync "$window"
coproc OWNER { "$build/bench/ui/clipboard_owner" 2>/dev/null; }
resident() { awk -v field="$1:" '$1 == field { printf "%.1f MB", $2 / 1024 }' "/proc/$app/status"; }
echo "at start:          $(resident VmRSS)"
for i in $(seq 0 $((pastes - 1))); do
  echo "$i" >&"${OWNER[1]}"
  read -r _ <&"${OWNER[0]}"
  xdotool key --window "$window" ctrl+a ctrl+v
  sleep 0.7  # the transfer and the paste
done
sleep 1
echo "after $pastes pastes:  $(resident VmRSS) (peak $(resident VmHWM))"
exec {OWNER[1]}>&-
wait "$OWNER_PID" 2>/dev/null || true
