"""What fracbase must answer for an entry, worked out from first principles.

Written apart from the C++ core and sharing nothing with it: every value is
an exact rational (fractions.Fraction), and the roundings to the x87
extended format and to single precision are done here on integers. The
answer is the line that fracbase-cli prints for the entry in one base: the
label text "0. " and the digit groups, or "error: " and the error box text.
"""

import ctypes
import functools
import locale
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
FLOAT = BinaryFormat(24, -126, 127)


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
        rb"([+-]?)([0-9]*)(" + re.escape(separator) + rb"[0-9]*)?(?:[eE]([+-]?)([0-9]*))?",
        re.DOTALL,
    )
    # Spaces only at the ends; stripped first, so that a long run of them
    # cannot make the expression backtrack over it.
    match = form.fullmatch(text.strip(b" "))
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


def use_fixed(point):
    """The general format's choice: fixed while the point falls within the 15
    digits or at most three zeros before them, scientific otherwise."""
    return -3 <= point <= 15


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
    if not use_fixed(point):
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
    remainder = round_to(value, FLOAT)
    if remainder is None:
        raise Overflow()
    return window_label(remainder, separator, base)


def window_label(remainder, separator, base):
    """The window's digit loop from a float's value: the label text, or
    raises Overflow when a product leaves the float range."""
    groups = []
    while remainder > 0:
        scaled = round_to(remainder * base, EXTENDED)
        scaled = round_to(scaled, FLOAT) if scaled is not None else None
        if scaled is None:
            raise Overflow()
        whole = trunc(scaled)
        remainder = round_to(scaled - whole, FLOAT)
        groups.append(float_to_str(Fraction(whole), separator))
    return b"0. " + b"".join(groups)


def displayed(message):
    """The error box's text: a "." after a last byte above "."."""
    if message and message[-1] > ord("."):
        return message + b"."
    return message


def is_continuation(byte):
    return 0x80 <= byte < 0xC0


def sequence_length(byte):
    """The bytes of the UTF-8 sequence that byte leads; 1 for any other."""
    return 2 if 0xC0 <= byte < 0xE0 else 3 if 0xE0 <= byte < 0xF0 else 4 if 0xF0 <= byte < 0xF8 else 1


def shown_entry(text):
    """A refused entry as its message shows it: past 2000 bytes, the first and
    the last 1000 joined by "…", an end losing a UTF-8 sequence (a lead byte
    and its continuation bytes, at most four in all) that the cut would
    split; bytes that are not UTF-8 are cut where they fall."""
    ends = shown_ends(text)
    return ends[0] if len(ends) == 1 else ends[0] + "\u2026".encode() + ends[1]


def shown_ends(text):
    """What shown_entry keeps of the entry: the text whole, or its two ends."""
    if len(text) <= 2000:
        return (text,)
    head = 1000
    back = 0
    while back <= 3 and is_continuation(text[1000 - back]):
        back += 1
    if 0 < back <= 3 and sequence_length(text[1000 - back]) > back:
        head = 1000 - back
    tail = len(text) - 1000
    skip = 0
    while skip < 3 and is_continuation(text[tail + skip]):
        skip += 1
    return (text[:head], text[tail + skip:])


def quoted_shown(text, locale_name):
    """The entry as a line for people shows it: each end quoted, the mark
    between them ours, "…", or "..." where the locale is not UTF-8."""
    ends = shown_ends(text)
    if len(ends) == 1:
        return quoted(ends[0], locale_name)
    mark = b"..." if locale_name in ("C", "POSIX") else "\u2026".encode()
    return quoted(ends[0], locale_name) + mark + quoted(ends[1], locale_name)


C_ESCAPES = {0x07: b"a", 0x08: b"b", 0x09: b"t", 0x0A: b"n", 0x0B: b"v", 0x0C: b"f", 0x0D: b"r"}


@functools.lru_cache(maxsize=None)
def printable_in(locale_name):
    """Whether the UTF-8 locale's LC_CTYPE calls a code point printable: its
    own iswprint, which is the rule, asked through a locale object of its
    own so that this process's locale stays as it is."""
    libc = ctypes.CDLL(None)
    libc.newlocale.restype = ctypes.c_void_p
    libc.newlocale.argtypes = [ctypes.c_int, ctypes.c_char_p, ctypes.c_void_p]
    libc.iswprint_l.argtypes = [ctypes.c_uint32, ctypes.c_void_p]
    handle = libc.newlocale(1 << locale.LC_CTYPE, locale_name.encode(), None)
    if not handle:
        raise RuntimeError("the locale %s is missing" % locale_name)
    return functools.lru_cache(maxsize=None)(lambda code: libc.iswprint_l(code, handle) != 0)


def quoted(text, locale_name):
    """text as a line for people shows it in the locale, as ls
    --quoting-style=c does: control characters (C0, DEL, C1), characters
    the locale does not call printable and bytes that are not of its
    codeset as C escapes of their bytes, a backslash doubled. Beyond ASCII,
    C has no printable byte; any other locale here is UTF-8."""
    out = b""
    if locale_name in ("C", "POSIX"):
        for byte in text:
            if byte == 0x5C:
                out += b"\\\\"
            elif 0x20 <= byte < 0x7F:
                out += bytes([byte])
            else:
                out += b"\\" + C_ESCAPES.get(byte, b"%03o" % byte)
        return out
    printable = printable_in(locale_name)
    # Python's strict decoder, each byte it cannot take as a lone surrogate.
    for character in text.decode("utf-8", "surrogateescape"):
        code = ord(character)
        if 0xDC80 <= code <= 0xDCFF:
            out += b"\\%03o" % (code - 0xDC00)
        elif code < 0x20 or 0x7F <= code <= 0x9F or (code > 0x7F and not printable(code)):
            for byte in character.encode():
                out += b"\\" + C_ESCAPES.get(byte, b"%03o" % byte)
        elif character == "\\":
            out += b"\\\\"
        else:
            out += character.encode()
    return out


def answer(text, separator, base, locale_name="C.UTF-8"):
    """The line fracbase-cli prints for the entry text in base, under the
    locale's LC_CTYPE."""
    try:
        return convert_to_base(text, separator, base)
    except NotAFloat:
        return b"error: " + displayed(b"'" + quoted_shown(text, locale_name) +
                                      b"' is not a valid floating point value")
    except Overflow:
        return b"error: " + displayed(b"Floating point overflow")


# The facts of an entry (fracbase-cli --json), from the same first
# principles. Values are exact rationals; a sign is carried beside them where
# a zero keeps it.

def decode_float(bits):
    """(magnitude, negative) of the float with these 32 bits; magnitude None
    for an infinity."""
    negative = bits >> 31 == 1
    exponent = bits >> 23 & 0xFF
    fraction = bits & 0x7FFFFF
    if exponent == 0xFF:
        return None, negative
    if exponent == 0:
        return fraction * Fraction(1, 2**149), negative
    return (2**23 + fraction) * Fraction(2) ** (exponent - 150), negative


def encode_float(magnitude, negative):
    """The 32 bits of a float value given as its magnitude and sign; None is
    the infinity."""
    sign = (1 << 31) if negative else 0
    if magnitude is None:
        return sign | 0x7F800000
    if magnitude == 0:
        return sign
    e = floor_log2(magnitude)
    if e < FLOAT.min_exponent:
        return sign | int(magnitude * 2**149)
    return sign | (e + 127) << 23 | int(magnitude * Fraction(2) ** (23 - e)) - 2**23


def plain(magnitude, negative=False):
    """A terminating decimal written out in full: optional "-", integral
    digits, then "." and the fractional digits only when there are any."""
    if magnitude < 0:
        magnitude, negative = -magnitude, not negative
    den = magnitude.denominator
    twos = (den & -den).bit_length() - 1
    fives = 0
    rest = den >> twos
    while rest % 5 == 0:
        rest //= 5
        fives += 1
    if rest != 1:
        raise ValueError("not a terminating decimal")
    places = max(twos, fives)
    digits = str(magnitude.numerator * 2 ** (places - twos) * 5 ** (places - fives)).rjust(places + 1, "0")
    text = digits[: len(digits) - places] + ("." + digits[len(digits) - places:] if places else "")
    if places:
        text = text.rstrip("0")
    return ("-" if negative else "") + text


def reads_back(q, magnitude):
    """Whether the positive decimal q rounds to the float magnitude."""
    return round_to(q, FLOAT) == magnitude


def shortest(bits):
    """std::to_chars(float): the fewest characters that read back as the
    float, of printf's %e with the fewest significant digits (of those, the
    one nearest the value) and %f with the fewest decimals; %f on a tie."""
    magnitude, negative = decode_float(bits)
    sign = "-" if negative else ""
    if magnitude == 0:
        return sign + "0"
    point = decimal_point_position(magnitude)
    for count in range(1, 10):
        unit = Fraction(10) ** (point - count)
        low = (magnitude // unit) * unit
        candidates = [c for c in (low, low + unit) if c > 0 and reads_back(c, magnitude)]
        if candidates:
            nearest = min(candidates, key=lambda c: abs(c - magnitude))
            break
    units = int(nearest / unit)
    exponent = len(str(units)) - 1 + point - count
    digits = str(units).rstrip("0")
    scientific = digits[:1] + ("." + digits[1:] if len(digits) > 1 else "") + "e" + \
        ("-" if exponent < 0 else "+") + "%02d" % abs(exponent)
    places = 0
    while True:
        fixed = Fraction(round_half_even(magnitude * 10**places), 10**places)
        if reads_back(fixed, magnitude):
            break
        places += 1
    whole = int(fixed)
    fixed_text = str(whole) + ("." + str(int((fixed - whole) * 10**places)).rjust(places, "0") if places else "")
    return sign + (fixed_text if len(fixed_text) <= len(scientific) else scientific)


def as_text(message):
    """Bytes as JSON gives them back: invalid UTF-8 as U+FFFD."""
    return message.decode("utf-8", "replace")


def facts(text, separator):
    """What fracbase-cli --json writes for the entry, as a dict."""
    entry = {"entry": as_text(text)}
    parsed = parse(text, separator)
    value = read_number(text, separator)
    if value is None:
        entry["failure"] = as_text(displayed(b"'" + shown_entry(text) + b"' is not a valid floating point value"))
        return entry
    negative = parsed[0]
    float_value = round_to(abs(value), FLOAT)
    if float_value is None:
        entry["failure"] = as_text(displayed(b"Floating point overflow"))
        return entry
    _, digits, fraction_digits, exponent = parsed
    typed = int(digits or b"0") * Fraction(10) ** (exponent - fraction_digits)
    if negative:
        typed = -typed
    signed_float = -float_value if negative else float_value
    bits = encode_float(float_value, negative)
    below = encode_float(*neighbour(bits, -1))
    above = encode_float(*neighbour(bits, +1))
    direct = encode_float(round_to(abs(typed), FLOAT), negative)
    entry.update({
        "extended": plain(abs(value), negative),
        "float": plain(float_value, negative),
        "bits": "0x%08x" % bits,
        "class": "zero" if float_value == 0 else "subnormal" if float_value < Fraction(1, 2**126) else "normal",
        "shortest": shortest(bits),
        "error": plain(signed_float - typed),
        "below": plain_bits(below),
        "above": plain_bits(above),
        "direct": "0x%08x" % direct,
        "double_rounding": direct != bits,
        "hex": hex_text(bits),
        "binary": binary_expansion(typed, negative),
        "roundings": [
            cut("entry", "extended", typed, EXTENDED),
            cut("extended", "float", value, FLOAT),
            cut("entry", "float", typed, FLOAT),
        ],
    })
    labels, failures = {}, {}
    for base in (2, 8, 16):
        try:
            labels[str(base)] = as_text(convert_to_base(text, separator, base))
        except Overflow:
            labels[str(base)] = "0."
            failures[str(base)] = as_text(displayed(b"Floating point overflow"))
    entry["labels"] = labels
    entry["failures"] = failures
    return entry


def neighbour(bits, direction):
    """The next float toward +infinity (direction 1) or -infinity (-1), as
    (magnitude, negative); magnitude None for an infinity."""
    magnitude, negative = decode_float(bits)
    signed = -magnitude if negative else magnitude
    # Floats in order: the magnitudes of one sign step by one unit of the
    # bit pattern, and both zeros lie between the smallest of either sign.
    if magnitude == 0:
        return decode_float(1 if direction > 0 else 0x80000001)
    away = (signed > 0) == (direction > 0)
    step = bits + 1 if away else bits - 1
    return decode_float(step)


def plain_bits(bits):
    magnitude, negative = decode_float(bits)
    return None if magnitude is None else plain(magnitude, negative)


def hex_text(bits):
    """printf("%a") of the float promoted to double: "0x1.<hex>p<exp>"."""
    magnitude, negative = decode_float(bits)
    sign = "-" if negative else ""
    if magnitude == 0:
        return sign + "0x0p+0"
    e = floor_log2(magnitude)
    fraction = magnitude / Fraction(2) ** e - 1
    digits = "%013x" % int(fraction * 2**52)
    digits = digits.rstrip("0")
    return sign + "0x1" + ("." + digits if digits else "") + "p" + ("+" if e >= 0 else "-") + str(abs(e))


LONGEST_BINARY_DIGITS = 20000
LONGEST_PERIOD = 10000
LONGEST_PERIOD_LENGTH = 1000


def binary_expansion(q, negative):
    """The exact value in base 2: the digits up to the period, the period
    (found by long division until a remainder comes back) and its length."""
    sign = "-" if negative else ""
    q = abs(q)
    den = q.denominator
    twos = (den & -den).bit_length() - 1
    fives = den >> twos
    b = 0
    while fives % 5 == 0:
        fives //= 5
        b += 1
    whole = q.numerator // den
    integral = bin(whole)[2:]
    if den == 1:
        return {"digits": sign + integral, "period": "", "period_length": "0"}
    if len(sign) + len(integral) + 1 + twos > LONGEST_BINARY_DIGITS:
        return None
    fraction = q - whole
    scaled = fraction * 2**twos
    before = int(scaled)
    digits = sign + integral + "." + (bin(before)[2:].rjust(twos, "0") if twos else "")
    if b == 0:
        return {"digits": digits, "period": "", "period_length": "0"}
    # What is left, n / 5^b, repeats from the start.
    left = scaled - before
    start = left.numerator
    modulus = left.denominator
    period = []
    # 2^L = 1 modulo 5^b needs 2^L > 5^b: a longer modulus has a longer period.
    if modulus.bit_length() <= LONGEST_PERIOD:
        remainder = start
        while len(period) < LONGEST_PERIOD:
            remainder *= 2
            period.append("1" if remainder >= modulus else "0")
            remainder %= modulus
            if remainder == start:
                break
        else:
            period = []
    if not period:
        # 5^1500 has more than 1,000 digits already.
        length = str(4 * 5 ** (b - 1)) if b - 1 <= 1500 else None
        if length is not None and len(length) > LONGEST_PERIOD_LENGTH:
            length = None
        return {"digits": digits, "period": None, "period_length": length}
    return {"digits": digits, "period": "".join(period), "period_length": str(len(period))}


def cut(source, target, q, fmt):
    """The rounding of the exact q to fmt as a cut of its binary digits."""
    m = abs(q)
    if m == 0:
        return {"from": source, "to": target, "kept": 0, "guard": 0, "sticky": False, "result": "exact"}
    e = floor_log2(m)
    last = max(e, fmt.min_exponent) - (fmt.precision - 1)
    kept = min(max(e - last + 1, 0), fmt.precision)
    halves = m / Fraction(2) ** (last - 1)
    guard = int(halves) % 2
    sticky = halves.denominator != 1
    rounded = abs(round_to(m, fmt))
    result = "exact" if rounded == m else "toward_zero" if rounded < m else "away_from_zero"
    return {"from": source, "to": target, "kept": kept, "guard": guard, "sticky": sticky, "result": result}


# Every float format (fracbase-cli --format F [--via V] [--overflow M]), from
# the same first principles: one rounding to nearest, ties to even, from an
# exact value; patterns built and read here from their fields.

class Format:
    """A float format by its fields: p significand bits (the leading 1
    counted), the exponent's bits and bias, the pattern's width, whether the
    leading 1 is stored (x87), and whether the all-ones exponent holds
    finite values and one NaN only (e4m3) instead of infinity and NaNs."""

    def __init__(self, name, aliases, precision, exponent_bits, bias, width, integer_bit=False, one_nan=False):
        self.name = name
        self.aliases = aliases
        self.precision = precision
        self.exponent_bits = exponent_bits
        self.bias = bias
        self.width = width
        self.integer_bit = integer_bit
        self.one_nan = one_nan
        self.fraction_bits = precision if integer_bit else precision - 1
        self.all_ones = 2**exponent_bits - 1
        self.min_exponent = 1 - bias
        self.max_exponent = (self.all_ones if one_nan else self.all_ones - 1) - bias
        # The last place of the subnormals.
        self.quantum = Fraction(2) ** (self.min_exponent - precision + 1)
        top = 2**precision - (2 if one_nan else 1)
        self.largest = top * Fraction(2) ** (self.max_exponent - precision + 1)
        self.digits = -(-width // 4)

    def __repr__(self):
        return self.name


FORMATS = {f.name: f for f in [
    Format("binary16", ["half"], 11, 5, 15, 16),
    Format("bfloat16", ["bf16"], 8, 8, 127, 16),
    Format("e4m3", [], 4, 4, 7, 8, one_nan=True),
    Format("e5m2", [], 3, 5, 15, 8),
    Format("tf32", [], 11, 8, 127, 19),
    Format("binary32", ["single", "float"], 24, 8, 127, 32),
    Format("binary64", ["double"], 53, 11, 1023, 64),
    Format("x87", ["extended"], 64, 15, 16383, 80, integer_bit=True),
    Format("binary128", ["quad"], 113, 15, 16383, 128),
]}


def find_format(name):
    """The format a canonical name or an alias names; None for any other."""
    for f in FORMATS.values():
        if name == f.name or name in f.aliases:
            return f
    return None


def default_via(fmt):
    """The path when none is asked for: binary32 through x87, as the window
    reads; every other format straight from the entry."""
    return FORMATS["x87"] if fmt.name == "binary32" else None


def round_unbounded(m, fmt):
    """m >= 0 to nearest, ties to even, with the format's precision and
    subnormals but no largest exponent."""
    if m == 0:
        return Fraction(0)
    last = max(floor_log2(m), fmt.min_exponent) - (fmt.precision - 1)
    return round_half_even(m / Fraction(2) ** last) * Fraction(2) ** last


def round_format(m, fmt, overflow="ieee"):
    """One rounding of the magnitude m >= 0: (magnitude, overflowed,
    saturated), the magnitude None when the result is not finite. A value
    overflows when it rounds past the largest finite one (e4m3: 464 does
    not, anything above does)."""
    rounded = round_unbounded(m, fmt)
    if rounded <= fmt.largest:
        return rounded, False, False
    if overflow == "saturate":
        return fmt.largest, True, True
    return None, True, False


def not_finite_class(fmt):
    return "nan" if fmt.one_nan else "infinity"


def class_of_value(m, fmt):
    if m is None:
        return not_finite_class(fmt)
    return "zero" if m == 0 else "subnormal" if m < Fraction(2) ** fmt.min_exponent else "normal"


def quiet_nan(fmt, negative):
    sign = int(negative) << (fmt.width - 1)
    if fmt.one_nan:
        return sign | fmt.all_ones << fmt.fraction_bits | (2**fmt.fraction_bits - 1)
    top = 1 << (fmt.fraction_bits - 1)
    if fmt.integer_bit:
        top |= 1 << (fmt.fraction_bits - 2)
    return sign | fmt.all_ones << fmt.fraction_bits | top


def encode(fmt, m, negative):
    """The pattern of a value of the format, given by magnitude and sign; m
    None is the format's infinity (its quiet NaN in e4m3)."""
    sign = int(negative) << (fmt.width - 1)
    if m is None:
        if fmt.one_nan:
            return quiet_nan(fmt, negative)
        return sign | fmt.all_ones << fmt.fraction_bits | (1 << 63 if fmt.integer_bit else 0)
    if m == 0:
        return sign
    e = floor_log2(m)
    if e < fmt.min_exponent:
        units = m / fmt.quantum
        assert units.denominator == 1
        return sign | units.numerator
    significand = m / Fraction(2) ** (e - fmt.precision + 1)
    assert significand.denominator == 1
    field = significand.numerator if fmt.integer_bit else significand.numerator - 2 ** (fmt.precision - 1)
    return sign | (e + fmt.bias) << fmt.fraction_bits | field


def decode(fmt, bits):
    """(magnitude, negative, class) of a pattern below 2^width; magnitude
    None for an infinity or a NaN. An x87 pattern the processor refuses is
    worth what its fields spell, of the class its exponent and the fraction
    below the integer bit name."""
    negative = bits >> (fmt.width - 1) & 1 == 1
    exponent = bits >> fmt.fraction_bits & fmt.all_ones
    field = bits & (2**fmt.fraction_bits - 1)
    fraction = field & (2**63 - 1) if fmt.integer_bit else field
    if exponent == fmt.all_ones and not fmt.one_nan:
        return None, negative, "infinity" if fraction == 0 else "nan"
    if fmt.one_nan and exponent == fmt.all_ones and field == 2**fmt.fraction_bits - 1:
        return None, negative, "nan"
    if exponent == 0:
        m = field * fmt.quantum
        return m, negative, "zero" if fraction == 0 else "subnormal"
    significand = field if fmt.integer_bit else field + 2**fmt.fraction_bits
    return significand * Fraction(2) ** (exponent - fmt.bias - fmt.precision + 1), negative, "normal"


def x87_refusal(bits):
    """The kind of x87 pattern the processor refuses as an operand (an
    integer bit that disagrees with the exponent), or None."""
    exponent = bits >> 64 & 0x7FFF
    integer = bits >> 63 & 1
    fraction = bits & (2**63 - 1)
    if exponent == 0:
        return "pseudo-denormal" if integer else None
    if integer:
        return None
    if exponent == 0x7FFF:
        return "pseudo-infinity" if fraction == 0 else "pseudo-NaN"
    return "unnormal"


def bits_text(fmt, bits):
    return "0x%0*x" % (fmt.digits, bits)


def step_up(m, fmt):
    """The next magnitude of the format above m >= 0; None past the largest."""
    up = m + Fraction(2) ** (max(floor_log2(m), fmt.min_exponent) - fmt.precision + 1) if m else fmt.quantum
    return up if up <= fmt.largest else None


def step_down(m, fmt):
    """The next magnitude of the format below m > 0."""
    e = floor_log2(m)
    if e > fmt.min_exponent and m == Fraction(2) ** e:
        return m - Fraction(2) ** (e - fmt.precision)
    return m - Fraction(2) ** (max(e, fmt.min_exponent) - fmt.precision + 1)


def neighbours(m, negative, fmt):
    """The finite neighbours below and above, each (magnitude, negative) or
    None past the largest: either zero lies between the smallest subnormals,
    -0 just above the negative one, +0 just below the positive one."""
    if m == 0:
        return (fmt.quantum, True), (fmt.quantum, False)
    toward_zero = (step_down(m, fmt), negative)
    larger = step_up(m, fmt)
    away = None if larger is None else (larger, negative)
    return (away, toward_zero) if negative else (toward_zero, away)


def format_shortest(m, negative, fmt):
    """The shortest decimal that one rounding to fmt reads back as the value:
    the fewest significant digits, the nearest of those, a tie to the even
    last digit; written as std::to_chars writes a float's shortest form,
    plain digits (a whole number's all its own) or d.ddde+XX, whichever is
    shorter, plain on a tie."""
    sign = "-" if negative else ""
    if m == 0:
        return sign + "0"
    point = decimal_point_position(m)
    count = 1
    while True:
        unit = Fraction(10) ** (point - count)
        low = m // unit
        found = [u for u in (low, low + 1) if u > 0 and round_format(u * unit, fmt)[0] == m]
        if found:
            break
        count += 1
    if len(found) == 2:
        gap = [abs(u * unit - m) for u in found]
        units = found[0] if gap[0] < gap[1] or (gap[0] == gap[1] and found[0] % 2 == 0) else found[1]
    else:
        units = found[0]
    nearest = units * unit
    digits = str(units)
    exponent = len(digits) - 1 + point - count
    digits = digits.rstrip("0")
    scientific = digits[:1] + ("." + digits[1:] if len(digits) > 1 else "") + "e" + \
        ("-" if exponent < 0 else "+") + "%02d" % abs(exponent)
    fixed = str(m.numerator) if m.denominator == 1 else plain(nearest)
    return sign + (fixed if len(fixed) <= len(scientific) else scientific)


def format_hex(m, negative, fmt):
    """printf("%a") of the value with a leading "1." in every format,
    subnormals too; "0x0p+0" for zero."""
    sign = "-" if negative else ""
    if m == 0:
        return sign + "0x0p+0"
    e = floor_log2(m)
    places = -(-(fmt.precision - 1) // 4)
    fraction = (m / Fraction(2) ** e - 1) * 16**places
    assert fraction.denominator == 1
    digits = ("%0*x" % (places, fraction.numerator)).rstrip("0") if places else ""
    return sign + "0x1" + ("." + digits if digits else "") + "p" + ("+" if e >= 0 else "-") + str(abs(e))


def exact_label(m, negative, base):
    """The exact digit loop: multiply by the base, write the integral part in
    decimal, all its digits, keep the fraction; a value <= 0 gives "0. "."""
    if negative or m == 0:
        return "0. "
    # m = n / 2^k exactly: the loop on integers.
    k = m.denominator.bit_length() - 1
    n = m.numerator
    mask = 2**k - 1
    groups = []
    while True:
        n *= base
        groups.append(str(n >> k))
        n &= mask
        if n == 0:
            break
    return "0. " + "".join(groups)


def format_cut(source, target, q, fmt):
    """A rounding of the exact magnitude q to fmt as a cut of its binary
    digits, with an unbounded exponent; all null when q is not finite."""
    cut_row = {"from": source, "to": target}
    if q is None:
        cut_row.update({"kept": None, "guard": None, "sticky": None, "result": None})
        return cut_row
    if q == 0:
        cut_row.update({"kept": 0, "guard": 0, "sticky": False, "result": "exact"})
        return cut_row
    e = floor_log2(q)
    last = max(e, fmt.min_exponent) - (fmt.precision - 1)
    halves = q / Fraction(2) ** (last - 1)
    rounded = round_unbounded(q, fmt)
    cut_row.update({
        "kept": min(max(e - last + 1, 0), fmt.precision),
        "guard": int(halves) % 2,
        "sticky": halves.denominator != 1,
        "result": "exact" if rounded == q else "toward_zero" if rounded < q else "away_from_zero",
    })
    return cut_row


FORMAT_KEYS = ["entry", "format", "via", "intermediate", "float", "bits", "class", "shortest", "error", "below",
               "above", "direct", "double_rounding", "overflow", "hex", "binary", "roundings", "labels", "failures"]
OVERFLOW_TEXT = "Floating point overflow."


def format_facts(text, separator, fmt, via="default", overflow="ieee"):
    """What fracbase-cli --json --format F [--via V] [--overflow M] writes for
    the entry, as a dict in the order of its keys. fmt and via are Formats
    or names; via None is no path, "default" the converter's own."""
    entry = {"entry": as_text(text)}
    if read_number(text, separator) is None:
        entry["failure"] = as_text(displayed(b"'" + shown_entry(text) + b"' is not a valid floating point value"))
        return entry
    negative, digits, fraction_digits, exponent = parse(text, separator)
    typed = int(digits or b"0") * Fraction(10) ** (exponent - fraction_digits)
    return value_facts(entry, typed, negative, separator, fmt, via, overflow)


def pattern_value(text, fmt):
    """(magnitude, negative) of a --bits entry of fmt, or the failure text."""
    entry = as_text(text)
    hex_digits = text[2:]
    if len(text) != 2 + fmt.digits or text[:2] not in (b"0x", b"0X") or \
            any(c not in b"0123456789abcdefABCDEF" for c in hex_digits) or int(hex_digits, 16) >> fmt.width:
        return "'%s' is not the bit pattern of a %s (0x and %d hexadecimal digits)." % (entry, fmt.name, fmt.digits)
    bits = int(hex_digits, 16)
    if fmt.integer_bit and x87_refusal(bits):
        return "'%s' is an x87 %s, which the processor refuses." % (entry, x87_refusal(bits))
    m, negative, kind = decode(fmt, bits)
    if kind == "infinity":
        return "'%s' is an infinity, which has no exact value." % entry
    if kind == "nan":
        return "'%s' is a NaN, which has no value." % entry
    return m, negative


def pattern_facts(text, fmt, via=None, overflow="ieee"):
    """What fracbase-cli --json --bits --format F writes for a pattern: the
    facts of its exact value as if typed, the entry the pattern. A failure's
    wording is only certain for infinities and NaNs."""
    fmt = find_format(fmt) if isinstance(fmt, str) else fmt
    value = pattern_value(text, fmt)
    if isinstance(value, str):
        return {"entry": as_text(text), "failure": value}
    m, negative = value
    return value_facts({"entry": as_text(text)}, m, negative, b".", fmt, via, overflow)


# The same entry is asked for in many formats and paths.
entry_expansion = functools.lru_cache(maxsize=256)(binary_expansion)


def value_facts(entry, typed, negative, separator, fmt, via, overflow):
    fmt = find_format(fmt) if isinstance(fmt, str) else fmt
    via = default_via(fmt) if via == "default" else find_format(via) if isinstance(via, str) else via
    magnitude = abs(typed)
    signed_typed = -magnitude if negative else magnitude
    if via is None:
        m, overflowed, saturated = round_format(magnitude, fmt, overflow)
        inter = None
    else:
        inter, _, saturated_via = round_format(magnitude, via, overflow)
        if inter is None:
            m, overflowed, saturated = None, True, False
        else:
            m, overflowed, saturated = round_format(inter, fmt, overflow)
        saturated = saturated or saturated_via
    if fmt.name == "binary32" and m is None:
        entry["failure"] = OVERFLOW_TEXT
        return entry
    bits = encode(fmt, m, negative)
    direct = encode(fmt, round_format(magnitude, fmt, overflow)[0], negative)
    finite = m is not None
    below, above = neighbours(m, negative, fmt) if finite else (None, None)
    roundings = [format_cut("entry", fmt.name, magnitude, fmt)]
    if via is not None:
        roundings = [format_cut("entry", via.name, magnitude, via), format_cut(via.name, fmt.name, inter, fmt)] + \
            roundings
    labels, failures = None, {}
    if not finite:
        failures = {str(base): OVERFLOW_TEXT for base in (2, 8, 16)}
    elif fmt.name == "binary32":
        labels = {}
        for base in (2, 8, 16):
            try:
                labels[str(base)] = as_text(window_label(-m if negative else m, separator, base))
            except Overflow:
                labels[str(base)] = "0."
                failures[str(base)] = OVERFLOW_TEXT
    else:
        labels = {str(base): exact_label(m, negative, base) for base in (2, 8, 16)}
    entry.update({
        "format": fmt.name,
        "via": via.name if via is not None else None,
        "intermediate": plain(inter, negative) if inter is not None else None,
        "float": plain(m, negative) if finite else None,
        "bits": bits_text(fmt, bits),
        "class": class_of_value(m, fmt),
        "shortest": format_shortest(m, negative, fmt) if finite else None,
        "error": plain((-m if negative else m) - signed_typed) if finite else None,
        "below": plain(*below) if below else None,
        "above": plain(*above) if above else None,
        "direct": bits_text(fmt, direct),
        "double_rounding": direct != bits,
        "overflow": "saturated" if saturated else None if finite else not_finite_class(fmt),
        "hex": format_hex(m, negative, fmt) if finite else None,
        "binary": entry_expansion(signed_typed, negative),
        "roundings": roundings,
        "labels": labels,
        "failures": failures,
    })
    return entry


def every_pattern(fmt):
    """Each pattern of fmt (its text for --bits) with its facts; an x87 one
    would be too many."""
    fmt = FORMATS[fmt] if isinstance(fmt, str) else fmt
    for bits in range(2**fmt.width):
        text = bits_text(fmt, bits).encode()
        yield text, pattern_facts(text, fmt)
