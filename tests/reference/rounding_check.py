#!/usr/bin/env python3
"""The reference's single roundings checked by two others: MPFR (Debian's
python3-gmpy2) with each format's precision and exponent range,
subnormals included, and glibc's strtof, strtod, strtold and strtof128 for
the formats they read into. Per format: midpoints between neighbours and a
hair either side, the largest value and the overflow point, the smallest
subnormal and half of it, and random decimals across the range, both signs.
Exits 1 on any disagreement.

    tests/reference/rounding_check.py --count 2000
"""

import argparse
import ctypes
import mmap
import os
import random
import sys
from fractions import Fraction

import gmpy2

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference  # noqa: E402


def mpfr_context(fmt):
    """MPFR's significands lie in [1/2, 1): its exponents are one more than
    the format's. The smallest subnormal is 2^(emin - p + 1), the largest
    binade below 2^(emax + 1); for e4m3 that binade goes on to 480, which is
    past its largest, so anything that reaches it is the NaN."""
    return gmpy2.context(precision=fmt.precision, emin=fmt.min_exponent - fmt.precision + 2,
                         emax=fmt.max_exponent + 1, subnormalize=True, round=gmpy2.RoundToNearest)


def mpfr_round(fmt, text):
    """(magnitude, negative) MPFR rounds the decimal text to; magnitude None
    past the format's largest value."""
    with gmpy2.local_context(mpfr_context(fmt)):
        x = gmpy2.mpfr(text)
    negative = gmpy2.is_signed(x)
    if gmpy2.is_infinite(x):
        return None, negative
    magnitude = abs(Fraction(*x.as_integer_ratio()))
    return (None if magnitude > fmt.largest else magnitude), negative


class LongDouble(ctypes.c_longdouble):
    """A subclass, so that ctypes hands back the bytes, not a double."""


class Double(ctypes.c_double):
    pass


class Single(ctypes.c_float):
    pass


def glibc_readers():
    """name -> function(text) -> pattern, for the formats glibc reads."""
    libc = ctypes.CDLL(None)
    readers = {}
    for name, function, kind, size in [("binary32", "strtof", Single, 4), ("binary64", "strtod", Double, 8),
                                       ("x87", "strtold", LongDouble, 10)]:
        f = getattr(libc, function)
        f.restype = kind
        f.argtypes = [ctypes.c_char_p, ctypes.c_void_p]
        readers[name] = (lambda f, size: lambda text: int.from_bytes(bytes(f(text, None))[:size], "little"))(f, size)
    quad = float128_reader(libc)
    if quad is not None:
        readers["binary128"] = quad
    return readers


# x86-64: push rbx; mov rbx, rdx; call rcx; movdqu [rbx], xmm0; pop rbx; ret.
# ctypes has no type for a __float128 returned in xmm0; this stores it.
TRAMPOLINE = bytes.fromhex("53 48 89 d3 ff d1 f3 0f 7f 03 5b c3")


def float128_reader(libc):
    if not hasattr(libc, "strtof128") or os.uname().machine != "x86_64":
        return None
    try:
        page = mmap.mmap(-1, mmap.PAGESIZE, prot=mmap.PROT_READ | mmap.PROT_WRITE | mmap.PROT_EXEC)
    except OSError:
        return None
    page.write(TRAMPOLINE)
    address = ctypes.addressof(ctypes.c_char.from_buffer(page))
    call = ctypes.CFUNCTYPE(None, ctypes.c_char_p, ctypes.c_void_p, ctypes.c_void_p, ctypes.c_void_p)(address)
    strtof128 = ctypes.cast(libc.strtof128, ctypes.c_void_p).value
    out = ctypes.create_string_buffer(16)

    def read(text):
        call(text, None, out, strtof128)
        return int.from_bytes(out.raw, "little")

    read.page = page  # kept alive with the function
    return read


def exact_text(q):
    """A dyadic rational as a decimal: digits and e-k."""
    negative = q < 0
    q = abs(q)
    k = q.denominator.bit_length() - 1
    return ("-" if negative else "") + str(q.numerator * 5**k) + ("e-%d" % k if k else "")


def cases(fmt, count, rng):
    """(kind, text) decimals for fmt."""
    p = fmt.precision
    half_step_top = Fraction(2) ** (fmt.max_exponent - p)
    edges = [
        ("largest", fmt.largest),
        ("overflow point", fmt.largest + half_step_top),
        ("smallest subnormal", fmt.quantum),
        ("half the smallest", fmt.quantum / 2),
        ("three halves of the smallest", 3 * fmt.quantum / 2),
        ("smallest normal", Fraction(2) ** fmt.min_exponent),
        ("below the smallest normal", Fraction(2) ** fmt.min_exponent - fmt.quantum / 2),
    ]
    for kind, q in edges:
        for hair in (0, 1, -1):
            for sign in (1, -1):
                yield kind, exact_text(sign * q * (1 + Fraction(hair, 2**(p + 40))))
    for _ in range(count):
        choice = rng.random()
        sign = rng.choice([1, -1])
        if choice < 0.55:
            # A midpoint between neighbours, often near either end, and a
            # hair of it either side.
            e = rng.choice([rng.randint(fmt.min_exponent - p + 1, fmt.max_exponent - p + 1),
                            fmt.min_exponent - p + 1 + rng.randint(0, 3),
                            fmt.max_exponent - p + 1 - rng.randint(0, 3)])
            significand = rng.randrange(0, 2 ** (p + 1))
            mid = Fraction(2 * significand + 1) * Fraction(2) ** (e - 1)
            if mid > fmt.largest * 2:
                mid = fmt.largest + half_step_top
            hair = rng.choice([0, 0, 1, -1])
            q = mid * (1 + Fraction(hair, 2 ** rng.randint(p + 2, p + 90)))
            yield "midpoint" if hair == 0 else "midpoint and a hair", exact_text(sign * q)
        else:
            # A short decimal anywhere from below the subnormals to past the largest.
            exponent2 = rng.randint(fmt.min_exponent - p - 2, fmt.max_exponent + 2)
            digits = rng.randint(1, 25)
            mantissa = rng.randrange(10 ** (digits - 1), 10**digits)
            exponent10 = int(exponent2 * 0.30103) - digits + 1
            yield "random", ("-" if sign < 0 else "") + "%de%d" % (mantissa, exponent10)


def reference_round(fmt, text):
    """(magnitude, negative) of the reference's one rounding of the text."""
    negative = text.startswith("-")
    mantissa, _, exponent = text.lstrip("-").partition("e")
    q = int(mantissa) * Fraction(10) ** int(exponent or 0)
    return reference.round_format(q, fmt)[0], negative


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--count", type=int, default=2000, help="random decimals per format")
    parser.add_argument("--seed", type=int, default=2022)
    parser.add_argument("--show", type=int, default=10)
    args = parser.parse_args()
    if hasattr(sys, "set_int_max_str_digits"):
        sys.set_int_max_str_digits(0)
    rng = random.Random(args.seed)
    readers = glibc_readers()
    if "binary128" not in readers:
        print("rounding_check: strtof128 could not be called here; binary128 is checked by MPFR alone")
    disagreements = 0
    for fmt in reference.FORMATS.values():
        compared = {"MPFR": 0, "glibc": 0}
        for kind, text in cases(fmt, args.count, rng):
            m, negative = reference_round(fmt, text)
            wrong = []
            compared["MPFR"] += 1
            if mpfr_round(fmt, text) != (m, negative):
                wrong.append("MPFR %r" % (mpfr_round(fmt, text),))
            if fmt.name in readers:
                compared["glibc"] += 1
                got = readers[fmt.name](text.encode())
                if got != reference.encode(fmt, m, negative):
                    wrong.append("glibc 0x%x" % got)
            if wrong:
                disagreements += 1
                if disagreements <= args.show:
                    print("DISAGREE %s, %s: %s\n  reference: %s (%s)\n  %s" % (
                        fmt.name, kind, text[:120], reference.bits_text(fmt, reference.encode(fmt, m, negative)),
                        m, "; ".join(wrong)))
        print("%s: %d decimals against MPFR, %d against glibc" % (fmt.name, compared["MPFR"], compared["glibc"]))
    print("%d disagreements" % disagreements)
    return 1 if disagreements else 0


if __name__ == "__main__":
    sys.exit(main())
