#!/usr/bin/env python3
"""One rounding to each float format, checked against MPFR (gmpy2): random
decimals across each range, the midpoints between neighbours and a hair
either side. MPFR rounds with the format's precision and exponent range,
subnormals included; the pattern is built here from its result."""
import argparse
import random
import subprocess
import sys
from fractions import Fraction

import gmpy2

# name: p, exponent bits, bias, width, integer bit stored, e4m3's rule
FORMATS = {
    "binary16": (11, 5, 15, 16, False, False),
    "bfloat16": (8, 8, 127, 16, False, False),
    "e4m3": (4, 4, 7, 8, False, True),
    "e5m2": (3, 5, 15, 8, False, False),
    "tf32": (11, 8, 127, 19, False, False),
    "binary32": (24, 8, 127, 32, False, False),
    "binary64": (53, 11, 1023, 64, False, False),
    "x87": (64, 15, 16383, 80, True, False),
    "binary128": (113, 15, 16383, 128, False, False),
}


def limits(name):
    p, ebits, bias, _, _, e4m3 = FORMATS[name]
    emin = 1 - bias
    emax = (2**ebits - 1 if e4m3 else 2**ebits - 2) - bias
    return p, emin, emax


def largest(name):
    p, _, emax = limits(name)
    return Fraction(2**p - (2 if FORMATS[name][5] else 1)) * Fraction(2) ** (emax - p + 1)


def pattern(name, x):
    """The pattern of MPFR's result x."""
    p, ebits, bias, width, integer_bit, e4m3 = FORMATS[name]
    _, emin, emax = limits(name)
    fraction_bits = p if integer_bit else p - 1
    sign = (1 << (width - 1)) if gmpy2.is_signed(x) else 0
    all_ones = 2**ebits - 1
    if gmpy2.is_infinite(x) or (e4m3 and abs(Fraction(*x.as_integer_ratio())) > largest(name)):
        if e4m3:
            return sign | 0x7F
        return sign | all_ones << fraction_bits | (1 << 63 if integer_bit else 0)
    if x == 0:
        return sign
    m, e = x.as_mantissa_exp()
    m = abs(int(m))
    e = int(e)
    top = m.bit_length() - 1 + e
    if top < emin:  # subnormal: a multiple of the smallest one
        count = Fraction(m) * Fraction(2) ** (e - (emin - p + 1))
        assert count.denominator == 1
        return sign | count.numerator
    shift = (p - 1) - (m.bit_length() - 1)
    significand = m << shift if shift >= 0 else m >> -shift
    fraction = significand if integer_bit else significand - (1 << (p - 1))
    return sign | (top + bias) << fraction_bits | fraction


def mpfr_round(name, text):
    p, emin, emax = limits(name)
    # MPFR's exponents are one more: its significands lie in [1/2, 1).
    context = gmpy2.context(precision=p, emin=emin - p + 2, emax=emax + 1 + (1 if FORMATS[name][5] else 0),
                            subnormalize=True, round=gmpy2.RoundToNearest)
    with gmpy2.local_context(context):
        return gmpy2.mpfr(text)


def exact_text(q):
    """A dyadic rational as an exact decimal."""
    negative = q < 0
    q = abs(q)
    k = q.denominator.bit_length() - 1  # a power of two: n / 2^k = n 5^k / 10^k
    digits = str(q.numerator * 5**k)
    return ("-" if negative else "") + digits + ("e-%d" % k if k else "")


def entries(name, count, rng):
    p, emin, emax = limits(name)
    for _ in range(count):
        kind = rng.random()
        if kind < 0.5:  # a random decimal anywhere from below the subnormals to past the largest
            exponent2 = rng.randint(emin - p - 2, emax + 2)
            digits = rng.randint(1, 25)
            mantissa = rng.randrange(10 ** (digits - 1), 10**digits)
            exponent10 = int(exponent2 * 0.30103) - digits + 1
            yield ("-" if rng.random() < 0.3 else "") + "%de%d" % (mantissa, exponent10)
        else:  # a midpoint between neighbours, or a hair either side of it
            exponent = rng.randint(emin - p + 1, emax - p + 1)
            if exponent < emin - p + 1 + 3 and rng.random() < 0.5:
                exponent = emin - p + 1
            significand = rng.randrange(0, 2 ** (p + 1))
            midpoint = Fraction(2 * significand + 1) * Fraction(2) ** (exponent - 1)
            if midpoint > largest(name) * 2:
                midpoint = largest(name) + Fraction(2) ** (emax - p)
            hair = midpoint / 2**80 * rng.choice([-1, 0, 0, 1])
            value = (midpoint + hair) * rng.choice([1, -1])
            yield exact_text(value)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--probe", required=True)
    parser.add_argument("--count", type=int, default=2000)
    parser.add_argument("--seed", type=int, default=22)
    args = parser.parse_args()
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)  # the wide formats' midpoints run to 16,000 digits
    rng = random.Random(args.seed)
    cases = [(name, text) for name in FORMATS for text in entries(name, args.count, rng)]
    stdin = "".join("%s %s\n" % case for case in cases)
    answers = subprocess.run([args.probe], input=stdin, capture_output=True, text=True, check=True).stdout.split()
    if len(answers) != len(cases):
        sys.exit("the probe answered %d of %d" % (len(answers), len(cases)))
    failures = 0
    for (name, text), answer in zip(cases, answers):
        expected = "%x" % pattern(name, mpfr_round(name, text))
        if answer != expected:
            failures += 1
            if failures <= 10:
                print("%s %s: %s, MPFR %s" % (name, text[:80], answer, expected))
    print("%d of %d differ" % (failures, len(cases)))
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
