#!/usr/bin/env python3
"""Feeds fracbase-cli --json and the reference the same entries and compares
the facts field by field, with "." (LC_ALL=C) and "," (ru_RU.UTF-8) as the
decimal separator.

The entries are those of differential.py (same seed, same shapes) and, mixed
in, negative zeros, the largest floats and long entries. Then float bit patterns
(a fifth as many) to --json --bits, against the facts of each float's exact
decimal typed. Every line must be
valid UTF-8 and JSON with exactly the expected keys. Prints how often
double_rounding was true; exits 1 on any disagreement.

    tests/reference/facts_differential.py --cli build/release/src/cli/fracbase-cli --count 100000
"""

import collections
import json
import os
import random
import sys
from fractions import Fraction

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import differential  # noqa: E402
import harness  # noqa: E402
import reference  # noqa: E402

COLUMNS = [harness.Column(sep, ["--json"], "separator %r" % sep.decode()) for sep in harness.LOCALES]
FACT_KEYS = ["entry", "extended", "float", "bits", "class", "shortest", "error", "below", "above", "direct",
             "double_rounding", "hex", "binary", "roundings", "labels", "failures"]
FAILURE_KEYS = ["entry", "failure"]


def gen_negative_zero(rng, sep):
    choice = rng.random()
    if choice < 0.4:
        return rng.choice([b"-0", b"-0" + sep, b"-" + sep + b"0", b"-0" + sep + b"000", b"-0e300", b" -0 ", b"-00"])
    if choice < 0.7:
        # Below half the smallest subnormal: a zero that keeps its sign.
        return b"-" + differential.spell(Fraction(1, 2**150) * Fraction(rng.randint(1, 999), 1000), sep, rng)
    return b"-" + rng.choice([b"1", b"7", b"3" + sep + b"5"]) + b"e-" + str(rng.randint(46, 4999)).encode()


def gen_largest(rng, sep):
    top = differential.FLOAT_MAX
    gap = differential.float_neighbour_gap(top)
    choice = rng.random()
    if choice < 0.5:
        q = top - gap * rng.randint(0, 3) + rng.choice([0, gap / 2, -gap / 2, gap / 4])
        if rng.random() < 0.4:
            q = differential.hair(q, rng)
    else:
        # A short decimal near the largest float, as typed.
        digits = rng.randint(2, 20)
        scaled = top * Fraction(rng.randint(999990, 1000010), 1000000)
        e = reference.decimal_point_position(scaled) - digits
        q = reference.round_half_even(scaled / Fraction(10) ** e) * Fraction(10) ** e
    text = differential.spell(q, sep, rng)
    return b"-" + text if rng.random() < 0.3 else text


def gen_long_entry(rng, sep):
    choice = rng.random()
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 4900))).encode()
    if choice < 0.3:
        # Thousands of leading zeros before an ordinary value.
        return b"0" * rng.randint(1000, 30000) + digits[:3] + sep + digits[3:]
    if choice < 0.6:
        # A tiny value: the float is zero or subnormal, the error all of it.
        return sep + b"0" * rng.randint(30, 6000) + digits[:rng.randint(1, 200)]
    if choice < 0.8:
        # Near the extended format's smallest values.
        return b"1" + sep + digits[:40] + b"e-" + str(rng.randint(4900, 4960)).encode()
    if choice < 0.95:
        return b" " * rng.randint(0, 3000) + digits[:1] + sep + digits[1:] + b" " * rng.randint(0, 3000)
    # Longer than the converter's block of input (1 MiB): read in pieces.
    return b" " * rng.randint(0, 1200000) + digits[:30] + sep + digits[30:60] + b" " * rng.randint(1100000, 1200000)


EXTRA_SHAPES = {
    "negative zero": (gen_negative_zero, 4),
    "largest floats": (gen_largest, 4),
    "long entries": (gen_long_entry, 2),
}


def entries(count, seed):
    """differential.py's entries with the shapes above mixed in."""
    rng = random.Random(seed + 1)
    base = differential.entries(count, seed)
    extra_names = list(EXTRA_SHAPES)
    extra_weights = [EXTRA_SHAPES[n][1] for n in extra_names]
    share = sum(extra_weights) / (sum(extra_weights) + sum(w for _, w in differential.SHAPES.values()))
    for name, text in base:
        if rng.random() < share:
            name = rng.choices(extra_names, extra_weights)[0]
            text = EXTRA_SHAPES[name][0](rng, rng.choice([b".", b","]))
        yield name, text


BITS_COLUMNS = [harness.Column(b".", ["--json", "--bits"], "--bits")]


def gen_pattern(rng):
    """A float's bit pattern as --bits takes it, now and then one it refuses."""
    choice = rng.random()
    if choice < 0.6:
        bits = rng.getrandbits(32)
    elif choice < 0.9:
        # Near the ends of the range and of the subnormals, both signs.
        bits = rng.choice([0, 1, 0x7FFFFF, 0x800000, 0x7F7FFFFF, 0x7F800000, 0x7FC00000, 0x3F800000])
        bits = (bits + rng.randint(-2, 2)) % 2**32 | (rng.getrandbits(1) << 31)
    else:
        return rng.choice([b"0x3dcccccd ", b"3dcccccd", b"0x3dccccc", b"0x3dcccccg", b"", b"0.1", b"0x+1234567"])
    text = b"0x%08x" % bits
    return text.upper().replace(b"0X", b"0x") if rng.random() < 0.3 else text


def bits_facts(text):
    """What fracbase-cli --json --bits writes: the facts of the float's exact
    decimal as typed, the entry the pattern."""
    entry = text.decode("utf-8", "replace")
    if len(text) != 10 or text[:2] not in (b"0x", b"0X") or any(c not in b"0123456789abcdefABCDEF" for c in text[2:]):
        return {"entry": entry, "failure": "'%s' is not the bit pattern of a float (0x and 8 hexadecimal digits)." % entry}
    bits = int(text[2:], 16)
    if bits >> 23 & 0xFF == 0xFF:
        what = "is an infinity, which has no exact value" if bits & 0x7FFFFF == 0 else "is a NaN, which has no value"
        return {"entry": entry, "failure": "'%s' %s." % (entry, what)}
    magnitude, negative = reference.decode_float(bits)
    facts = reference.facts(reference.plain(magnitude, negative).encode(), b".")
    facts["entry"] = entry
    return facts


def expected_bits(chunk):
    return [[bits_facts(text)] for text in chunk]


def expected_facts(chunk):
    return [[reference.facts(harness.as_read(e), column.separator) for column in COLUMNS] for e in chunk]


def check_line(line, want):
    """The fields that differ, or a reason the line is not what it must be."""
    try:
        text = line.decode("utf-8")
    except UnicodeDecodeError as e:
        return ["not UTF-8: %s" % e]
    if any("\x7f" <= ch <= "\x9f" for ch in text):
        return ["an unescaped control character"]
    try:
        got = json.loads(text)
    except ValueError as e:
        return ["not JSON: %s" % e]
    keys = FAILURE_KEYS if "failure" in want else FACT_KEYS
    if list(got) != keys:
        return ["keys %s" % list(got)]
    return [key for key in keys if got[key] != want[key]]


def main():
    args = harness.parse_args(__doc__, show=10)
    if not harness.locale_ready("facts_differential", args.cli):
        return 1
    read = collections.Counter()
    double_rounding = collections.Counter()

    def tally(name, want):
        if "failure" not in want:
            read[name] += 1
            double_rounding[name] += want["double_rounding"]

    outcome = harness.compare("facts_differential", args, entries(args.count, args.seed), COLUMNS, expected_facts,
                              check_line, tally, batch_size=20000, chunk_size=200)
    if outcome is None:
        return 1
    rng = random.Random(args.seed + 2)
    patterns = (("bit patterns", gen_pattern(rng)) for _ in range(args.count // 5))
    bits_outcome = harness.compare("facts_differential", args, patterns, BITS_COLUMNS, expected_bits, check_line,
                                   lambda name, want: None, batch_size=20000, chunk_size=200)
    if bits_outcome is None:
        return 1
    print("%d bit patterns to --bits: %d disagreements" % (bits_outcome.answers, bits_outcome.disagreements))
    if bits_outcome.disagreements:
        return harness.print_disagreements(bits_outcome, "field")
    names = list(differential.SHAPES) + list(EXTRA_SHAPES)
    harness.print_shapes(outcome, names)
    total_read = sum(read.values())
    total_double = sum(double_rounding.values())
    print("%d entries, %d answers compared (%d read, %d refused or beyond the float range): %d disagreements"
          % (sum(outcome.shapes.values()), outcome.answers, total_read, outcome.answers - total_read,
             outcome.disagreements))
    print("double_rounding true in %d of %d answers that read (%.3f%%); by shape: %s"
          % (total_double, total_read, 100.0 * total_double / max(1, total_read),
             ", ".join("%s %d/%d" % (n, double_rounding[n], read[n]) for n in names if double_rounding[n])))
    return harness.print_disagreements(outcome, "field")


if __name__ == "__main__":
    sys.exit(main())
