#!/usr/bin/env python3
"""The first lines of fracbase-cli -b BASE --format F [--via V] on the
benchmark's entries against the project's reference (exact rationals,
tests/reference/reference.py), which shares nothing with the program:
cli_throughput.sh's check for the formats, whose answers the baseline loop
cannot give.
  format_sample_check.py ENTRIES CLI_OUTPUT FORMAT VIA BASE COUNT
VIA is "" for the format's own path."""
import itertools
import sys
from fractions import Fraction
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests" / "reference"))
import reference  # noqa: E402


def expected(text, fmt, via, base):
    facts = reference.format_facts(text.encode(), b".", fmt, via if via else "default")
    if "failure" in facts:
        return "error: " + facts["failure"]
    failure = facts["failures"].get(str(base))
    return "error: " + failure if failure else facts["labels"][str(base)]


def expected_fast(text, fmt, via, base):
    """The same for "0." and digits, without the facts' other keys."""
    digits = text[2:]
    magnitude = Fraction(int(digits), 10 ** len(digits))
    fmt = reference.find_format(fmt)
    via = reference.default_via(fmt) if not via else None if via == "none" else reference.find_format(via)
    m = magnitude
    if via is not None:
        m = reference.round_format(m, via)[0]
    m = None if m is None else reference.round_format(m, fmt)[0]
    if m is None:
        return "error: " + reference.OVERFLOW_TEXT
    if fmt.name == "binary32":
        return None  # the window's loop: the full facts
    return reference.exact_label(m, False, base)


def main():
    entries, output, fmt, via, base, count = sys.argv[1:7]
    base, count = int(base), int(count)
    fmt = fmt or "binary32"
    with open(entries) as e, open(output) as o:
        pairs = list(itertools.islice(zip(e, o), count))
    wrong = 0
    for entry, line in pairs:
        entry, line = entry.rstrip("\n"), line.rstrip("\n")
        want = expected_fast(entry, fmt, via, base) if entry.startswith("0.") else None
        if want is None:
            want = expected(entry, fmt, via, base)
        if want != line:
            wrong += 1
            if wrong <= 5:
                print(f"{entry}: fracbase-cli {line!r}, the reference {want!r}", file=sys.stderr)
    if wrong:
        print(f"format_sample_check: {wrong} of {len(pairs)} lines differ", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
