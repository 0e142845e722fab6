#!/usr/bin/env bash
# Compiles one-line files that each include a header, with the flags a
# library's own sources get, and checks which headers are found.
#   include_probe.sh COMPILER FLAG... -- found:HEADER... missing:HEADER...
# "found:" headers must compile; "missing:" headers must fail for want of
# that very header, not for any other reason.
set -uo pipefail
compiler=$1
shift
flags=()
while [ "$#" -gt 0 ] && [ "$1" != -- ]; do flags+=("$1"); shift; done
shift
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
status=0
for probe in "$@"; do
  want=${probe%%:*}
  header=${probe#*:}
  case $header in
    \<*) echo "#include $header" >"$work/probe.cpp" ;;
    *) echo "#include \"$header\"" >"$work/probe.cpp" ;;
  esac
  header=${header#<}
  header=${header%>}
  if "$compiler" -std=c++20 -fsyntax-only "${flags[@]}" "$work/probe.cpp" >"$work/log" 2>&1; then
    outcome=found
  elif grep -qF "$header: No such file or directory" "$work/log"; then
    outcome=missing
  else
    outcome=broken
  fi
  if [ "$outcome" = "$want" ]; then
    echo "ok: $header $outcome"
  else
    echo "FAIL: $header should be $want, is $outcome" >&2
    cat "$work/log" >&2
    status=1
  fi
done
exit "$status"
