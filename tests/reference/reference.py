"""What fracbase must answer for an entry, worked out from first principles.

Written apart from the C++ core and sharing nothing with it: every value is
an exact rational (fractions.Fraction), and the roundings to the x87
extended format and to single precision are done here on integers. The
answer is the line that fracbase-cli prints for the entry in one base: the
label text "0. " and the digit groups, or "error: " and the error box text.
"""

import re
import sys
from fractions import Fraction

# Digit strings of 5,000 digits and more are ordinary entries here.
if hasattr(sys, "set_int_max_str_digits"):
    sys.set_int_max_str_digits(0)


class BinaryFormat:
    """A binary floating-point format: precision in bits, exponent range of
    its normal values; subnormals below that, with the same last place."""

    def __init__(self, precision, min_exponent, max_exponent):
        self.precision = precision
        self.min_exponent = min_exponent
        self.max_exponent = max_exponent


EXTENDED = BinaryFormat(64, -16382, 16383)
SINGLE = BinaryFormat(24, -126, 127)


def round_half_even(q):
    """The integer nearest to the rational q, ties to the even one."""
    whole, rest = divmod(q.numerator, q.denominator)
    twice = 2 * rest
    if twice > q.denominator or (twice == q.denominator and whole % 2 == 1):
        whole += 1
    return whole


def floor_log2(q):
    """e with 2^e <= q < 2^(e+1), for q > 0."""
    e = q.numerator.bit_length() - q.denominator.bit_length()
    if e >= 0:
        if q.numerator < q.denominator << e:
            e -= 1
    elif q.numerator << -e < q.denominator:
        e -= 1
    return e


def round_to(q, fmt):
    """q rounded to nearest, ties to even, in fmt; None when the result is
    beyond the format's range (it would be infinite)."""
    if q == 0:
        return Fraction(0)
    magnitude = abs(q)
    last_place = max(floor_log2(magnitude), fmt.min_exponent) - (fmt.precision - 1)
    units = round_half_even(magnitude / Fraction(2) ** last_place)
    rounded = units * Fraction(2) ** last_place
    if rounded >= Fraction(2) ** (fmt.max_exponent + 1):
        return None
    return rounded if q > 0 else -rounded


def parse(text, separator):
    """The accepted form: (negative, digits, fraction digit count, exponent),
    or None for a text that is not of it."""
    form = re.compile(
        rb" *([+-]?)([0-9]*)(" + re.escape(separator) + rb"[0-9]*)?(?:[eE]([+-]?)([0-9]*))? *",
        re.DOTALL,
    )
    match = form.fullmatch(text)
    if match is None:
        return None
    sign, whole, fraction, exponent_sign, exponent_digits = match.groups()
    if not whole and fraction is None:
        return None
    fraction = fraction[1:] if fraction is not None else b""
    exponent = 0
    if exponent_digits:
        # Digits are taken while the exponent so far is below 500, and
        # nothing may be left over: so all but the last must stay below 500.
        if int(exponent_digits[:-1] or b"0") >= 500:
            return None
        exponent = int(exponent_digits)
        if exponent_sign == b"-":
            exponent = -exponent
    return sign == b"-", whole + fraction, len(fraction), exponent


def read_number(text, separator):
    """StrToFloat: the extended value of text, or None when it is refused."""
    parsed = parse(text, separator)
    if parsed is None:
        return None
    negative, digits, fraction_digits, exponent = parsed
    integer = int(digits or b"0")
    # The integer gathered from all the digits must fit the format too.
    if round_to(Fraction(integer), EXTENDED) is None:
        return None
    scale = exponent - fraction_digits
    exact = integer * Fraction(10) ** scale
    value = round_to(exact, EXTENDED)
    if value is None:
        return None
    return -value if negative else value


def decimal_point_position(a):
    """The number of digits before the decimal point of a > 0: P with
    10^(P-1) <= a < 10^P (for 0.05 it is -1)."""
    p = int(floor_log2(a) * 0.30103) + 1  # off by at most one or two
    while a >= Fraction(10) ** p:
        p += 1
    while a < Fraction(10) ** (p - 1):
        p -= 1
    return p


def float_to_str(x, separator):
    """FloatToStr: general format, 15 significant digits, the digits formed
    in two stages."""
    if x == 0:
        return b"0"
    sign = b"-" if x < 0 else b""
    a = abs(x)
    point = decimal_point_position(a)
    # Stage 1: to an 18-digit integer by one multiplication or division by an
    # exactly held power of ten, rounded to the extended format, then to an
    # integer.
    k = 18 - point
    if abs(k) > 27:
        raise ValueError("no exact power of ten for %r" % x)
    product = round_to(a * Fraction(10) ** k, EXTENDED)
    digits18 = round_half_even(product)
    if digits18 == 10**18:
        digits18 = 10**17
        point += 1
    # Stage 2: 15 digits, half up on the 16th.
    kept, dropped = divmod(digits18, 1000)
    if dropped >= 500:
        kept += 1
    if kept == 10**15:
        kept = 10**14
        point += 1
    digits = str(kept).encode().rstrip(b"0")
    if point > 15 or point < -3:
        mantissa = digits[:1] + (separator + digits[1:] if len(digits) > 1 else b"")
        exponent = point - 1
        return sign + mantissa + b"E" + (b"-" if exponent < 0 else b"") + str(abs(exponent)).encode()
    if point <= 0:
        return sign + b"0" + separator + b"0" * -point + digits
    if len(digits) <= point:
        return sign + digits + b"0" * (point - len(digits))
    return sign + digits[:point] + separator + digits[point:]


def trunc(q):
    """Int: the integral part, toward zero."""
    whole = q.numerator // q.denominator
    if whole < 0 and whole * q.denominator != q.numerator:
        whole += 1
    return whole


class Overflow(Exception):
    pass


class NotAFloat(Exception):
    pass


def convert_to_base(text, separator, base):
    """ConvertToBase: the label text, or raises NotAFloat or Overflow."""
    value = read_number(text, separator)
    if value is None:
        raise NotAFloat()
    remainder = round_to(value, SINGLE)
    if remainder is None:
        raise Overflow()
    groups = []
    while remainder > 0:
        scaled = round_to(remainder * base, EXTENDED)
        scaled = round_to(scaled, SINGLE) if scaled is not None else None
        if scaled is None:
            raise Overflow()
        whole = trunc(scaled)
        remainder = round_to(scaled - whole, SINGLE)
        groups.append(float_to_str(Fraction(whole), separator))
    return b"0. " + b"".join(groups)


def displayed(message):
    """The error box's text: a "." after a last byte above "."."""
    if message and message[-1] > ord("."):
        return message + b"."
    return message


def answer(text, separator, base):
    """The line fracbase-cli prints for the entry text in base."""
    try:
        return convert_to_base(text, separator, base)
    except NotAFloat:
        return b"error: " + displayed(b"'" + text + b"' is not a valid floating point value")
    except Overflow:
        return b"error: " + displayed(b"Floating point overflow")
