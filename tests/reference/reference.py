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
