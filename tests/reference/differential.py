#!/usr/bin/env python3
"""Feeds fracbase-cli and the reference the same entries and compares every
answer, in all three bases, with "." (LC_ALL=C) and "," (ru_RU.UTF-8) as
the decimal separator.

The entries come from a fixed seed and are of every shape the reader and
the digit loop care about; --count sets how many (10,000 in the default
test run; 1,000,000 for a long run). Exits 1 on any disagreement.

    tests/reference/differential.py --cli build/release/src/cli/fracbase-cli --count 1000000
"""

import collections
import functools
import os
import random
import sys
from fractions import Fraction

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import harness  # noqa: E402
import reference  # noqa: E402

BASES = (2, 8, 16)

FLOAT_MAX = (2**24 - 1) * Fraction(2) ** 104
# Where the entry itself, or the first product in each base, leaves the
# single-precision range.
OVERFLOW_EDGES = [
    Fraction(2) ** 128 - Fraction(2) ** 103,
    FLOAT_MAX,
    Fraction(2) ** 127,
    Fraction(2) ** 125,
    Fraction(2) ** 124,
]


# Exact decimal text of values whose denominator has no prime but 2 and 5.

def exact_digits(q):
    """(digits, scale) with q = digits * 10^scale exactly, q >= 0."""
    scale = 0
    while q.denominator != 1:
        q *= 10
        scale -= 1
    return q.numerator, scale


def spell(q, separator, rng, style=None):
    """q (a terminating decimal) as an entry: plain, or with an exponent."""
    negative = q < 0
    digits, scale = exact_digits(abs(q))
    text = str(digits).encode()
    style = style or rng.choice(["plain", "plain", "exponent", "padded"])
    if style == "exponent" and digits != 0:
        # One digit before the separator, the rest after, and an exponent.
        exponent = scale + len(text) - 1
        body = text[:1] + (separator + text[1:] if len(text) > 1 else b"")
        out = body + rng.choice([b"e", b"E"]) + str(exponent).encode()
    else:
        if scale >= 0:
            out = text + b"0" * scale
        else:
            text = text.rjust(-scale + 1, b"0")
            out = text[:scale] + separator + text[scale:]
        if style == "padded":
            out = b"0" * rng.randint(1, 5) + out + (b"0" * rng.randint(1, 5) if separator in out else b"")
    return (b"-" if negative else b"") + out


def random_float(rng, low_exponent=-149, high_exponent=127):
    """A random positive single-precision value: m * 2^e, m of 24 bits (or
    fewer for subnormals)."""
    e = rng.randint(low_exponent, high_exponent)
    if e < -126:
        return Fraction(rng.randint(1, 2**23 - 1), 2**149)
    return Fraction(rng.randint(2**23, 2**24 - 1)) * Fraction(2) ** (e - 23)


def float_neighbour_gap(f):
    e = reference.floor_log2(f)
    return Fraction(2) ** (max(e, -126) - 23)


def hair(q, rng):
    """q moved by a relative amount from far below the extended format's
    last place to well above it, either way."""
    delta = q * Fraction(1, 2 ** rng.randint(50, 100))
    return q + delta if rng.random() < 0.5 else q - delta


def gen_typed(rng, sep):
    digits = "".join(rng.choice("0123456789") for _ in range(rng.randint(1, 8))).encode()
    whole = rng.choice([b"0", b"0", b"", b"1", b"3", b"12", b"255"])
    text = whole + sep + digits
    if rng.random() < 0.2:
        text = rng.choice([b"-", b"+"]) + text
    return text


def gen_long_digits(rng, sep):
    n = rng.choice([rng.randint(20, 60), rng.randint(60, 400), rng.randint(400, 1200)])
    digits = "".join(rng.choice("0123456789") for _ in range(n)).encode()
    cut = rng.randint(0, min(n, 45))
    leading = b"0" * rng.choice([0, 0, 1, 5, 40])
    text = leading + digits[:cut] + sep + digits[cut:]
    if rng.random() < 0.3:
        text += b"e" + str(rng.randint(-60, 10)).encode()
    return text


def gen_float_halfway(rng, sep):
    f = random_float(rng, -150, 127)
    mid = f + float_neighbour_gap(f) / 2
    choice = rng.random()
    if choice < 0.35:
        q = mid
    elif choice < 0.75:
        q = hair(mid, rng)
    else:
        # A decimal hair: the midpoint's digits and then one more 1 (or one
        # less at the last place), far past the extended format's precision.
        digits, scale = exact_digits(mid)
        extra = rng.randint(1, 25)
        step = Fraction(10) ** (scale - extra)
        q = mid + step if rng.random() < 0.5 else mid - step
    if q >= OVERFLOW_EDGES[0] * 2:
        q = mid
    return spell(q, sep, rng)


def gen_extended_halfway(rng, sep):
    # Between neighbouring extended values: the first rounding decides.
    e = rng.randint(-200, 130)
    significand = rng.randint(2**63, 2**64 - 1)
    mid = (Fraction(significand) + Fraction(1, 2)) * Fraction(2) ** (e - 63)
    q = mid if rng.random() < 0.5 else hair(mid, rng)
    return spell(q, sep, rng)


def gen_subnormal(rng, sep):
    choice = rng.random()
    if choice < 0.3:
        q = Fraction(rng.randint(1, 2**23 - 1), 2**149)  # exact subnormal
        return spell(q, sep, rng)
    if choice < 0.6:
        # Around half the smallest subnormal, and the smallest normal value.
        edge = rng.choice([Fraction(1, 2**150), Fraction(3, 2**150), Fraction(1, 2**126), Fraction(2**24 - 1, 2**150)])
        return spell(hair(edge, rng) if rng.random() < 0.7 else edge, sep, rng)
    # Short decimal approximations, as typed.
    mantissa = str(rng.randint(1, 99999999)).encode()
    body = mantissa[:1] + sep + mantissa[1:]
    return body + b"e-" + str(rng.randint(38, 46)).encode()


def gen_overflow_edge(rng, sep):
    edge = rng.choice(OVERFLOW_EDGES)
    choice = rng.random()
    if choice < 0.25:
        q = edge + rng.choice([-1, 0, 0, 1])
    elif choice < 0.5:
        q = hair(edge, rng)
    elif choice < 0.75:
        # The floats just below and above the edge, and the midpoints.
        f = edge - float_neighbour_gap(edge) * rng.choice([1, 2, Fraction(1, 2), Fraction(3, 2)])
        q = f if rng.random() < 0.5 else f + float_neighbour_gap(f)
    else:
        # A short decimal near it, as a person would type it.
        scaled = edge * Fraction(rng.randint(98000, 102000), 100000)
        digits = rng.randint(2, 12)
        e = reference.decimal_point_position(scaled) - digits
        q = reference.round_half_even(scaled / Fraction(10) ** e) * Fraction(10) ** e
    text = spell(q, sep, rng)
    return b"-" + text if rng.random() < 0.15 else text


def random_group(rng):
    """An integral float beyond 10^15, as the digit loop may pass it to the
    writer."""
    return rng.randint(2**23, 2**24 - 1) * 2 ** rng.randint(27, 100)


@functools.lru_cache(maxsize=None)
def near_writer_ties(count=40):
    """Integral floats whose 16th to 18th digits are within one of 500: where
    the writer's first stage decides the rounding. About one in a thousand
    groups is."""
    rng = random.Random(1)
    found = []
    while len(found) < count:
        group = random_group(rng)
        point = len(str(group))
        if point >= 19 and abs(group // 10 ** (point - 18) % 1000 - 500) <= 1:
            found.append(group)
    return tuple(found)


def gen_big_integer(rng, sep):
    choice = rng.random()
    if choice < 0.4:
        # An entry whose first group is a given integral float beyond 10^15,
        # at one of the writer's rounding decisions half the time.
        base = rng.choice(BASES)
        group = rng.choice(near_writer_ties()) if rng.random() < 0.5 else random_group(rng)
        return spell(Fraction(group, base), sep, rng, style="plain")
    if choice < 0.7:
        n = rng.randint(10**15, 10 ** rng.randint(16, 39))
        return str(n).encode()
    mantissa = str(rng.randint(1, 999999)).encode()
    return mantissa[:1] + (sep + mantissa[1:] if len(mantissa) > 1 else b"") + b"e" + str(rng.randint(15, 39)).encode()


def gen_exponent(rng, sep):
    choice = rng.random()
    mantissa = rng.choice([b"1", b"9", b"0", b"5" + sep + b"5", sep + b"001", b"123456789"])
    if choice < 0.4:
        e = rng.randint(490, 510) * rng.choice([1, -1])
        digits = str(abs(e)).encode()
        if rng.random() < 0.3:
            digits = b"0" * rng.randint(1, 4) + digits
        if rng.random() < 0.2:
            digits += b"0"  # one digit too many past 500
        sign = b"-" if e < 0 else rng.choice([b"", b"+"])
        return mantissa + rng.choice([b"e", b"E"]) + sign + digits
    if choice < 0.75:
        # Near the extended range: 1.19e4932 at the top, 3.6e-4951 the
        # smallest subnormal at the bottom.
        e = rng.choice([rng.randint(4925, 4940), -rng.randint(4925, 4960), rng.randint(4990, 4999) * rng.choice([1, -1])])
        return mantissa + b"e" + str(e).encode()
    # The integer of all the digits at the edge of the extended range.
    count = rng.choice([4931, 4932, 4933, 4934])
    if rng.random() < 0.5:
        # A few significant digits and then zeros: an ordinary value, though
        # the integer is as long.
        head = str(rng.randint(1, 99)).encode()
        digits = head + b"0" * (count - len(head))
        cut = rng.randint(0, 40)
        exponent = b"e" + str(rng.randint(-20, 20)).encode() if rng.random() < 0.3 else b""
        return digits[:cut] + sep + digits[cut:] + exponent
    digits = str(rng.randint(1, 9)).encode() + b"".join(rng.choice([b"0", b"9", b"1"]) for _ in range(count - 1))
    cut = rng.randint(1, count)
    return digits[:cut] + sep + digits[cut:] + b"e-" + str(rng.randint(0, 4999)).encode()


BLANK_SIGN = [b" ", b" ", b"\t", b"+", b"-", b"e", b"E", b".", b",", b"\r", b"\x00", b"\xa0"]


def gen_blanks_signs(rng, sep):
    text = rng.choice([gen_typed, gen_float_halfway, gen_big_integer, gen_exponent])(rng, sep)
    if len(text) > 200:
        text = gen_typed(rng, sep)
    text = bytearray(text)
    for _ in range(rng.randint(1, 3)):
        what = rng.choice(BLANK_SIGN)
        where = rng.choice([0, 0, len(text), rng.randint(0, len(text))])
        text[where:where] = what
    if rng.random() < 0.3:
        text = bytearray(b" " * rng.randint(1, 3)) + text + b" " * rng.randint(0, 3)
    return bytes(text)


JUNK_WORDS = [b"INF", b"NAN", b"inf", b"0x1A", b"0x1p3", b"1 000", b"1,000.5", b"1.000,5", b"abc", b"--1", b"+-1",
              b"1e++1", b"1e5e5", b"\xd0\xb0", b"\xd9\xa1", b"\xef\xbb\xbf1", b"1_000", b"\x0c1", b"1\x0b", b"0.5.",
              b"e", b"E5", b".e5", b"-", b"+", b"", b"  "]


def gen_junk(rng, sep):
    choice = rng.random()
    if choice < 0.4:
        return rng.choice(JUNK_WORDS)
    if choice < 0.7:
        return bytes(rng.choice(b"0123456789.,eE+- \t") for _ in range(rng.randint(0, 20)))
    return bytes(rng.choice([b for b in range(256) if b != 10]) for _ in range(rng.randint(0, 40)))


SHAPES = {
    "typed": (gen_typed, 12),
    "long digits": (gen_long_digits, 8),
    "float halfway": (gen_float_halfway, 16),
    "extended halfway": (gen_extended_halfway, 6),
    "subnormal": (gen_subnormal, 8),
    "overflow edge": (gen_overflow_edge, 10),
    "beyond 10^15": (gen_big_integer, 10),
    "exponent": (gen_exponent, 8),
    "blanks and signs": (gen_blanks_signs, 12),
    "junk": (gen_junk, 10),
}


def entries(count, seed):
    """The entries in order; any count gives the first entries of a larger one."""
    rng = random.Random(seed)
    names = list(SHAPES)
    weights = [SHAPES[n][1] for n in names]
    for _ in range(count):
        name = rng.choices(names, weights)[0]
        sep = rng.choice([b".", b","])
        yield name, SHAPES[name][0](rng, sep)


# The columns of answers: each separator in each base.
SEPARATORS_BASES = [(sep, base) for sep in harness.LOCALES for base in BASES]
COLUMNS = [harness.Column(sep, ["-b", str(base)], "separator %r, base %d" % (sep.decode(), base))
           for sep, base in SEPARATORS_BASES]


def expected_answers(chunk):
    return [[reference.answer(harness.as_read(e), sep, base, harness.LOCALES[sep]) for sep, base in SEPARATORS_BASES]
            for e in chunk]


def kind(line):
    return "refused" if line.startswith(b"error: '") else "overflow" if line.startswith(b"error: ") else "converted"


def check_answer(line, want):
    if line == want:
        return []
    if kind(line) == kind(want):
        return ["%s differently" % kind(want)]
    return ["%s where the reference %s" % (kind(line), kind(want))]


def main():
    args = harness.parse_args(__doc__, show=20)
    if not harness.locale_ready("differential", args.cli):
        return 1
    outcomes = collections.Counter()
    outcome = harness.compare("differential", args, entries(args.count, args.seed), COLUMNS, expected_answers,
                              check_answer, lambda _, want: outcomes.update([kind(want)]), batch_size=50000,
                              chunk_size=500)
    if outcome is None:
        return 1
    harness.print_shapes(outcome, SHAPES)
    print("%d entries, %d answers compared (%d converted, %d refused, %d overflow): %d disagreements"
          % (sum(outcome.shapes.values()), outcome.answers, outcomes["converted"], outcomes["refused"],
             outcomes["overflow"], outcome.disagreements))
    return harness.print_disagreements(outcome, "what the product did")


if __name__ == "__main__":
    sys.exit(main())
