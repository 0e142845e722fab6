#!/usr/bin/env bash
# valgrind memcheck: no invalid access, no use of uninitialised memory, no
# definite or indirect leak. The program's own exit status must be as given.
#   memcheck.sh cli FRACBASE-CLI   a batch of the command-line converter
#   memcheck.sh run PROGRAM        a program that should exit 0 (a window
#                                  session, offscreen unless QT_QPA_PLATFORM
#                                  names a platform)
set -euo pipefail
mode=$1
program=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
runs=0

suppressions="$(cd "$(dirname "$0")" && pwd)/qt.supp"

# check STATUS [--stdin FILE] ARGS...: one run under valgrind.
check() {
  local want=$1 input=/dev/null status=0
  shift
  if [ "${1:-}" = --stdin ]; then input=$2; shift 2; fi
  runs=$((runs + 1))
  valgrind --error-exitcode=99 --suppressions="$suppressions" --leak-check=full --show-leak-kinds=definite,indirect \
    --errors-for-leak-kinds=definite,indirect --num-callers=40 --log-file="$work/valgrind.$runs" \
    "$program" "$@" <"$input" >"$work/out.$runs" 2>&1 || status=$?
  if [ "$status" -eq 99 ]; then
    echo "FAIL: valgrind found errors in: $(basename "$program") $*" >&2
    cat "$work/valgrind.$runs" >&2
    exit 1
  fi
  if [ "$status" -ne "$want" ]; then
    echo "FAIL: $(basename "$program") $* exited $status, not $want" >&2
    tail -n 40 "$work/out.$runs" >&2
    exit 1
  fi
  grep 'ERROR SUMMARY' "$work/valgrind.$runs" | sed "s/^==[0-9]*== /$(basename "$program")${*:+ $*}: /" | cut -c1-160
}

case $mode in
  cli)
    # Every kind of answer: results, refusals, both overflows, subnormals,
    # blanks, Cyrillic, a 100,000-digit line, a long junk line, lines longer
    # than the reader's 1 MiB block (read in pieces), no final newline.
    {
      printf '%s\n' 0.625 0.1 abc 4e38 1e38 1.4e-45 '' '  0.5  ' $'\t1' 1e-5000 1e4999 0x1 ноль 1e20 -0.5 .
      head -c 100000 /dev/zero | tr '\0' 9
      printf '\n'
      head -c 50000 /dev/zero | tr '\0' x
      printf '\n0.'
      head -c 1200000 /dev/zero | tr '\0' 0
      printf '1\r\nж'
      head -c 1500000 /dev/zero | tr '\0' x
      printf 'ж\n0.75'
    } >"$work/batch"
    check 1 --stdin "$work/batch"
    check 1 --stdin "$work/batch" -b 16
    check 0 -b 2 -- 0.5 -0.5 1.5
    check 1 1e38 abc
    check 0 --help
    check 2 -b 3
    ;;
  run)
    check 0
    ;;
  *)
    echo "usage: memcheck.sh cli FRACBASE-CLI | run PROGRAM" >&2
    exit 2
    ;;
esac
echo "memcheck: $runs runs clean"
