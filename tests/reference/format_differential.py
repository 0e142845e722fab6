#!/usr/bin/env python3
"""Feeds fracbase-cli --json --format F [--via V] [--overflow saturate] and
the reference the same entries and compares every key, for every format, a
set of paths and both overflow modes; then each format's patterns to --json
--bits --format F, and each pattern's value and shortest form typed back,
which must give the pattern again.

The entries: for each format, midpoints between neighbours and a hair
either side (exact, or a short decimal where the exact one is too long to
be an entry), the largest value and the overflow point, the smallest
subnormal and half of it, the smallest normal; mixed with the entries of
differential.py (typed, long, junk, blanks, both separators). Exits 1 on any
disagreement, 77 (skipped) while fracbase-cli has no --format.

    tests/reference/format_differential.py --cli build/release/src/cli/fracbase-cli --count 600
    # every pattern of the 8-, 16- and 19-bit formats, too:
    tests/reference/format_differential.py --cli build/release/src/cli/fracbase-cli --all-patterns
"""

import collections
import json
import os
import random
import subprocess
import sys
from fractions import Fraction

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import differential  # noqa: E402
import harness  # noqa: E402
import reference  # noqa: E402

SKIPPED = 77

# (format, via) as the converter is asked for them; "default" is no --via.
PATHS = [
    ("binary32", "default"), ("binary32", "binary64"), ("binary32", None),
    ("binary16", "binary32"), ("binary16", "binary64"), ("binary16", None),
    ("bfloat16", "binary32"), ("bfloat16", None),
    ("e4m3", "binary16"), ("e4m3", "binary32"), ("e4m3", None),
    ("e5m2", "binary16"), ("e5m2", "binary32"), ("e5m2", None),
    ("tf32", "binary32"), ("tf32", None),
    ("binary64", "x87"), ("binary64", None),
    ("x87", None), ("binary128", None),
]
# A few paths with "," as the separator too.
COMMA_PATHS = [("binary32", "default"), ("binary16", None), ("binary64", None), ("e4m3", "binary16")]


def options(fmt, via, overflow):
    out = ["--json", "--format", fmt]
    if via != "default":
        out += ["--via", via or "none"]
    if overflow != "ieee":
        out += ["--overflow", overflow]
    return out


def column_specs():
    specs = [(b".", fmt, via, overflow) for overflow in ("ieee", "saturate") for fmt, via in PATHS]
    return specs + [(b",", fmt, via, "ieee") for fmt, via in COMMA_PATHS]


SPECS = column_specs()
COLUMNS = [harness.Column(sep, options(fmt, via, overflow), "%s via %s, %s, %r" % (fmt, via, overflow, sep.decode()))
           for sep, fmt, via, overflow in SPECS]

# The reader takes an integer of all the digits within the x87 range only:
# a longer exact decimal is no entry, so such a case is typed shorter.
LONGEST_EXACT = 4000


def typable(q, sep, rng):
    """q as an entry: its exact decimal, or one of 20 to 60 significant
    digits where that is too long."""
    digits, scale = differential.exact_digits(abs(q))
    if len(str(digits)) <= LONGEST_EXACT:
        return differential.spell(q, sep, rng)
    keep = rng.randint(20, 60)
    e = reference.decimal_point_position(abs(q)) - keep
    mantissa = reference.round_half_even(abs(q) / Fraction(10) ** e) + rng.choice([0, 0, 1, -1])
    text = str(mantissa).encode()
    body = text[:1] + sep + text[1:] + b"e" + str(e + len(text) - 1).encode()
    return (b"-" if q < 0 else b"") + body


def gen_format_case(rng, sep):
    """One of the cases where a format decides, for a format picked at random."""
    fmt = rng.choice(list(reference.FORMATS.values()))
    p = fmt.precision
    top_half_step = Fraction(2) ** (fmt.max_exponent - p)
    choice = rng.random()
    if choice < 0.5:
        e = rng.choice([rng.randint(fmt.min_exponent - p + 1, fmt.max_exponent - p + 1),
                        rng.randint(-40, 40) - p, fmt.min_exponent - p + 1 + rng.randint(0, 3),
                        fmt.max_exponent - p + 1 - rng.randint(0, 3)])
        mid = Fraction(2 * rng.randrange(2 ** (p - 1), 2**p) + 1) * Fraction(2) ** (e - 1)
        if e == fmt.min_exponent - p + 1 and rng.random() < 0.5:
            mid = Fraction(2 * rng.randrange(0, 2 ** (p - 1)) + 1) * Fraction(2) ** (e - 1)  # among the subnormals
        mid = min(mid, fmt.largest + top_half_step)
    else:
        mid = rng.choice([fmt.largest, fmt.largest + top_half_step, fmt.largest - top_half_step, fmt.quantum,
                          fmt.quantum / 2, 3 * fmt.quantum / 2, Fraction(2) ** fmt.min_exponent])
    hair = rng.random()
    if hair < 0.4:
        q = mid
    else:
        # From just past this format's last place to past the widest's.
        q = mid * (1 + rng.choice([1, -1]) * Fraction(1, 2 ** rng.randint(p + 1, 120)))
    if rng.random() < 0.2:
        q = -q
    return typable(q, sep, rng)


def gen_double_rounding(rng, sep):
    """Near a midpoint of a path's format, closer than the wider format's
    half step: the first rounding lands on the midpoint, the second ties."""
    fmt, via = rng.choice([(f, v) for f, v in PATHS if v is not None])
    fmt = reference.FORMATS[fmt]
    via = reference.default_via(fmt) if via == "default" else reference.FORMATS[via]
    p = fmt.precision
    e = rng.choice([rng.randint(-30, 30), rng.randint(fmt.min_exponent - p + 1, fmt.max_exponent - p + 1)])
    mid = Fraction(2 * rng.randrange(2 ** (p - 1), 2**p) + 1) * Fraction(2) ** (e - 1)
    q = mid * (1 + rng.choice([1, -1]) * Fraction(1, 2 ** rng.randint(via.precision + 1, via.precision + 30)))
    return typable(-q if rng.random() < 0.2 else q, sep, rng)


def entries(count, seed):
    rng = random.Random(seed + 22)
    base = differential.entries(count, seed)
    for name, text in base:
        choice = rng.random()
        sep = b"." if rng.random() < 0.85 else b","
        if choice < 0.5:
            name, text = "format edge", gen_format_case(rng, sep)
        elif choice < 0.7:
            name, text = "double rounding", gen_double_rounding(rng, sep)
        yield name, text


def expected_facts(chunk):
    return [[reference.format_facts(harness.as_read(e), sep, fmt, via, overflow) for sep, fmt, via, overflow in SPECS]
            for e in chunk]


def check_line(line, want):
    """The keys that differ, or a reason the line is not what it must be."""
    try:
        got = json.loads(line.decode("utf-8"))
    except ValueError as e:
        return ["not JSON: %s" % e]
    if "failure" in want:
        if list(got) != ["entry", "failure"]:
            return ["keys %s where the reference fails" % list(got)]
        if want.get("loose"):
            return [] if got["entry"] == want["entry"] else ["entry"]
        return [key for key in ("entry", "failure") if got[key] != want[key]]
    if list(got) != reference.FORMAT_KEYS:
        return ["keys %s" % list(got)]
    return [key for key in reference.FORMAT_KEYS if got[key] != want[key]]


# Patterns to --bits: one format a run.
PATTERN_FORMAT = [None]


def patterns(fmt, count, rng, every):
    """(shape, text) patterns of fmt: every one, or the edges and count at random."""
    if every:
        for bits in range(2**fmt.width):
            yield "pattern", reference.bits_text(fmt, bits).encode()
        return
    limit = 2**fmt.width
    sign = 1 << (fmt.width - 1)
    edges = [0, 1, 2, 2**fmt.fraction_bits - 1, 2**fmt.fraction_bits, reference.encode(fmt, fmt.largest, False),
             reference.encode(fmt, None, False), reference.quiet_nan(fmt, False), reference.encode(fmt, Fraction(1), False)]
    for bits in edges:
        for b in (bits - 1, bits, bits + 1):
            yield "pattern", reference.bits_text(fmt, (b % limit) | (sign if rng.random() < 0.5 else 0)).encode()
    for _ in range(count):
        yield "pattern", reference.bits_text(fmt, rng.randrange(limit)).encode()
    # Misshapen entries, refused with the entry named.
    for text in [b"", b"0x", b"0.1", b"0x" + b"g" * fmt.digits, b"0x" + b"0" * (fmt.digits + 1),
                 b"0x" + b"0" * (fmt.digits - 1), b" 0x" + b"0" * fmt.digits]:
        yield "misshapen", text


def expected_patterns(chunk):
    fmt = PATTERN_FORMAT[0]
    out = []
    for text in chunk:
        want = reference.pattern_facts(text, fmt, reference.default_via(fmt))
        # The wording of a misshapen or refused pattern is the converter's.
        if "failure" in want and not want["failure"].endswith(("an infinity, which has no exact value.",
                                                                "a NaN, which has no value.")):
            want["loose"] = True
        out.append([want])
    return out


def read_back_entries(fmt, texts):
    """For each finite pattern, its exact value and its shortest form as
    entries, each with the pattern it must give again."""
    for text in texts:
        value = reference.pattern_value(text, fmt)
        if isinstance(value, str):
            continue
        m, negative = value
        bits = text.decode().lower()
        exact = reference.plain(m, negative).encode()
        # An exact decimal of more digits than the reader takes (the tiniest
        # values of x87 and binary128) is no entry.
        # So is binary128's top beyond x87's largest.
        for shape, typed in (("value", exact), ("shortest", reference.format_shortest(m, negative, fmt).encode())):
            if reference.read_number(typed, b".") is not None:
                yield shape, (typed, bits)


# What each entry typed back must give, for the run under way.
READ_BACK = {}


def expected_read_back(chunk):
    return [[READ_BACK[text]] for text in chunk]


def check_read_back(line, want):
    try:
        got = json.loads(line.decode("utf-8"))
    except ValueError as e:
        return ["not JSON: %s" % e]
    return [] if got.get("bits") == want else ["another pattern" if "bits" in got else "a failure"]


def has_format_option(cli):
    """Whether the converter takes --format; it is a usage error (status 2)
    where it does not."""
    result = subprocess.run([cli, "--format", "binary16", "0.1"], stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                            check=False)
    return result.returncode != 2


def main():
    args = harness.parse_args(__doc__, show=10, extra=[("--all-patterns", "every pattern of the 8-, 16- and 19-bit "
                                                                           "formats (and more of the others)")])
    if not has_format_option(args.cli):
        print("format_differential: skipped, fracbase-cli has no --format yet")
        return SKIPPED
    if not harness.locale_ready("format_differential", args.cli):
        return 1
    counts = collections.Counter()

    def tally(name, want):
        if "failure" not in want:
            counts["read"] += 1
            counts["double rounding"] += want["double_rounding"]
            counts[want["overflow"]] += 1

    outcome = harness.compare("format_differential", args, entries(args.count, args.seed), COLUMNS, expected_facts,
                              check_line, tally, batch_size=5000, chunk_size=20)
    if outcome is None:
        return 1
    harness.print_shapes(outcome, ["format edge", "double rounding"] + list(differential.SHAPES))
    print("%d entries, %d answers compared in %d columns: %d disagreements"
          % (sum(outcome.shapes.values()), outcome.answers, len(COLUMNS), outcome.disagreements))
    print("of %d answers that read: double rounding %d, overflow to infinity %d, to NaN %d, saturated %d"
          % (counts["read"], counts["double rounding"], counts["infinity"], counts["nan"], counts["saturated"]))
    status = harness.print_disagreements(outcome, "key")
    rng = random.Random(args.seed + 23)
    for fmt in reference.FORMATS.values():
        every = args.all_patterns and fmt.width <= 19
        PATTERN_FORMAT[0] = fmt
        texts = list(patterns(fmt, max(200, args.count // 2) * (20 if args.all_patterns else 1), rng, every))
        column = harness.Column(b".", ["--json", "--bits", "--format", fmt.name], "--bits --format " + fmt.name)
        bits_outcome = harness.compare("format_differential", args, iter(texts), [column], expected_patterns,
                                       check_line, lambda name, want: None, batch_size=20000, chunk_size=200)
        if bits_outcome is None:
            return 1
        back = list(read_back_entries(fmt, [text for _, text in texts]))
        READ_BACK.clear()
        READ_BACK.update(entry for _, entry in back)
        back_column = harness.Column(b".", ["--json", "--format", fmt.name], "typed back, --format " + fmt.name)
        back_outcome = harness.compare("format_differential", args, ((shape, text) for shape, (text, _) in back),
                                       [back_column], expected_read_back, check_read_back,
                                       lambda name, want: None, batch_size=50000, chunk_size=1000)
        if back_outcome is None:
            return 1
        print("%s: %d patterns%s to --bits, %d disagreements; %d values and shortest forms typed back, %d give "
              "another pattern" % (fmt.name, bits_outcome.answers, " (all)" if every else "",
                                   bits_outcome.disagreements, back_outcome.answers, back_outcome.disagreements))
        status = harness.print_disagreements(bits_outcome, "key") or status
        status = harness.print_disagreements(back_outcome, "what") or status
    return status


if __name__ == "__main__":
    sys.exit(main())
