#!/usr/bin/env python3
"""The reference against the documented examples, so that it cannot drift
together with the product."""

import os
import sys
import unittest
from fractions import Fraction

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import reference  # noqa: E402


def groups(text, base, separator=b","):
    answer = reference.answer(text, separator, base)
    return answer[3:] if answer.startswith(b"0. ") else answer


OVERFLOW = b"error: Floating point overflow."
EXAMPLES = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "label_examples.txt")


def label_examples():
    """The conversion's examples, as the C++ tests read them: (entry, groups
    in base 2, 8, 16), typed with ","; a base whose first product overflows
    answers with the error."""
    with open(EXAMPLES, "rb") as examples:
        for line in examples.read().splitlines():
            if not line or line.startswith(b"#"):
                continue
            fields = line.split(b"|")
            if len(fields) != 4:
                raise ValueError("not four fields: %r" % line)
            yield tuple(OVERFLOW if field == b"overflow" else field for field in fields)


class ConversionExamples(unittest.TestCase):
    def test_table_in_both_separators(self):
        # And an entry beyond the float range itself.
        table = list(label_examples()) + [(b"4e38", OVERFLOW, OVERFLOW, OVERFLOW)]
        for separator in (b",", b"."):
            for entry, *expected in table:
                typed = entry.replace(b",", separator)
                for base, want in zip((2, 8, 16), expected):
                    with self.subTest(entry=typed, base=base):
                        self.assertEqual(groups(typed, base, separator), want.replace(b",", separator))

    def test_refused_entries_echo_the_text(self):
        for entry in [b"", b"0.5", b"1e5000", b"1e-5000", b"1e4999", b"abc", b"1 000", b"INF", b"\xd0\xb6"]:
            with self.subTest(entry=entry):
                self.assertEqual(reference.answer(entry, b",", 2),
                                 b"error: '" + entry + b"' is not a valid floating point value.")

    def test_refused_entries_are_quoted(self):
        cases = [
            (b"\t0,5\r", b"\\t0,5\\r"),
            (b"\x1b]0;x\x07\\", b"\\033]0;x\\a\\\\"),
            (b"\x00\x7f\xc2\x9b\xc2\xa0", b"\\000\\177\\302\\233\xc2\xa0"),
            (b"\xff\xe2\x80x\xed\xa0\x80", b"\\377\\342\\200x\\355\\240\\200"),
        ]
        for entry, shown in cases:
            with self.subTest(entry=entry):
                self.assertEqual(reference.answer(entry, b",", 2),
                                 b"error: '" + shown + b"' is not a valid floating point value.")

    def test_refused_entries_are_quoted_by_the_locale(self):
        # U+2028, U+FFFF, U+0378 (unassigned), é and ж.
        entry = b"\xe2\x80\xa8\xef\xbf\xbf\xcd\xb8\xc3\xa9\xd0\xb6\\"
        cases = [
            ("ru_RU.UTF-8", b"\\342\\200\\250\\357\\277\\277\\315\\270\xc3\xa9\xd0\xb6\\\\"),
            ("C", b"\\342\\200\\250\\357\\277\\277\\315\\270\\303\\251\\320\\266\\\\"),
        ]
        for locale_name, shown in cases:
            with self.subTest(locale=locale_name):
                self.assertEqual(reference.answer(entry, b".", 2, locale_name),
                                 b"error: '" + shown + b"' is not a valid floating point value.")

    def test_long_refused_entries_show_their_ends(self):
        ellipsis = "\u2026".encode()
        cases = [
            (b"x" * 2000, b"x" * 2000),
            (b"x" * 2001, b"x" * 1000 + ellipsis + b"x" * 1000),
            # "\xc3\xa9" across the first cut, "\xf0\x9f\x98\x80" across the last.
            (b"a" * 999 + b"\xc3\xa9" + b"b" * 1000 + b"\xf0\x9f\x98\x80" + b"c" * 997,
             b"a" * 999 + ellipsis + b"c" * 997),
        ]
        for entry, shown in cases:
            with self.subTest(size=len(entry)):
                self.assertEqual(reference.answer(entry, b",", 2),
                                 b"error: '" + shown + b"' is not a valid floating point value.")


class Roundings(unittest.TestCase):
    def test_ties_go_to_even(self):
        half_smallest = Fraction(1, 2**150)
        self.assertEqual(reference.round_to(half_smallest, reference.FLOAT), 0)
        self.assertEqual(reference.round_to(3 * half_smallest, reference.FLOAT), Fraction(2, 2**149))
        self.assertEqual(reference.round_to(1 + Fraction(1, 2**64), reference.EXTENDED), 1)
        self.assertEqual(reference.round_to(1 + Fraction(3, 2**64), reference.EXTENDED), 1 + Fraction(1, 2**62))

    def test_range_ends_where_rounding_reaches_the_next_power(self):
        edge = Fraction(2) ** 128 - Fraction(2) ** 103
        self.assertIsNone(reference.round_to(edge, reference.FLOAT))
        self.assertEqual(reference.round_to(edge - 1, reference.FLOAT), (2**24 - 1) * Fraction(2) ** 104)
        self.assertIsNone(reference.read_number(b"2" + b"0" * 4932, b","))
        self.assertIsNotNone(reference.read_number(b"1" + b"0" * 4932, b","))
        # The integer of all the digits is what overflows, not the value.
        self.assertIsNone(reference.read_number(b"1," + b"0" * 4933, b","))

    def test_double_rounding_of_the_entry(self):
        # Rounded once to single precision this would go up; through the
        # extended format it lands on the halfway point and ties to even.
        self.assertEqual(groups(b"0,50000002980232238769531250000001", 2), b"1")


class Writer(unittest.TestCase):
    def test_general_format(self):
        cases = [(0, b"0"), (7, b"7"), (999999999999999, b"999999999999999"), (10**15, b"1E15"),
                 (2**64, b"1,84467440737096E19"), (Fraction(1, 20), b"0,05"), (Fraction(1, 10**5), b"1E-5"),
                 (Fraction(-25, 10**8), b"-2,5E-7"), (1130779979251344998400, b"1,13077997925135E21")]
        for value, text in cases:
            with self.subTest(value=value):
                self.assertEqual(reference.float_to_str(Fraction(value), b","), text)


class Facts(unittest.TestCase):
    def test_values_on_the_way(self):
        facts = reference.facts(b"0,1", b",")
        self.assertEqual(facts["extended"], "0.1000000000000000000013552527156068805425093160010874271392822265625")
        self.assertEqual(facts["float"], "0.100000001490116119384765625")
        self.assertEqual(facts["bits"], "0x3dcccccd")
        self.assertEqual(facts["error"], "0.000000001490116119384765625")
        self.assertEqual(facts["below"], "0.0999999940395355224609375")
        self.assertEqual(facts["above"], "0.10000000894069671630859375")
        self.assertEqual(facts["labels"], {"2": "0. 000110011001100110011001101", "8": "0. 063146315",
                                           "16": "0. 19999910"})
        self.assertFalse(facts["double_rounding"])

    def test_the_cuts_of_each_rounding(self):
        cut = lambda source, target, kept, guard, sticky, result: {  # noqa: E731
            "from": source, "to": target, "kept": kept, "guard": guard, "sticky": sticky, "result": result}
        self.assertEqual(reference.facts(b"0,1", b",")["roundings"], [
            cut("entry", "extended", 64, 1, True, "away_from_zero"),
            cut("extended", "float", 24, 1, True, "away_from_zero"),
            cut("entry", "float", 24, 1, True, "away_from_zero")])
        # A tie, to even; exact to the extended format.
        self.assertEqual(reference.facts(b"16777217", b",")["roundings"][1:], [
            cut("extended", "float", 24, 1, False, "toward_zero"), cut("entry", "float", 24, 1, False, "toward_zero")])
        # Subnormals keep fewer bits, and none below the smallest step.
        self.assertEqual(reference.facts(b"3e-45", b",")["roundings"][2], cut("entry", "float", 2, 0, True, "toward_zero"))
        self.assertEqual(reference.facts(b"1e-46", b",")["roundings"][2], cut("entry", "float", 0, 0, True, "toward_zero"))
        self.assertEqual(reference.facts(b"-0", b",")["roundings"][0], cut("entry", "extended", 0, 0, False, "exact"))

    def test_hex_and_binary_forms(self):
        for entry, hex_text, binary in [
                (b"0,1", "0x1.99999ap-4", {"digits": "0.0", "period": "0011", "period_length": "4"}),
                (b"0,2", "0x1.99999ap-3", {"digits": "0.", "period": "0011", "period_length": "4"}),
                (b"0,5", "0x1p-1", {"digits": "0.1", "period": "", "period_length": "0"}),
                (b"3", "0x1.8p+1", {"digits": "11", "period": "", "period_length": "0"}),
                (b"-0", "-0x0p+0", {"digits": "-0", "period": "", "period_length": "0"}),
                (b"1,4e-45", "0x1p-149", None),
                (b"-2,5", "-0x1.4p+1", {"digits": "-10.1", "period": "", "period_length": "0"})]:
            with self.subTest(entry=entry):
                facts = reference.facts(entry, b",")
                self.assertEqual(facts["hex"], hex_text)
                if binary is not None:
                    self.assertEqual(facts["binary"], binary)
        # 0.000001 = 1 / (2^6 * 5^6): a period of 4 * 5^5 bits is not written.
        self.assertEqual(reference.facts(b"0,000001", b",")["binary"],
                         {"digits": "0.000000", "period": None, "period_length": "12500"})
        # 1e-20000: 20,002 characters; 4 * 5^1999 has 1,397 digits.
        self.assertIsNone(reference.binary_expansion(Fraction(1, 10**20000), False))
        self.assertEqual(reference.binary_expansion(Fraction(1, 10**1999), False)["period_length"], None)
        self.assertEqual(reference.binary_expansion(Fraction(1, 5**6), False)["period"], None)
        self.assertEqual(len(reference.binary_expansion(Fraction(1, 5**5), False)["period"]), 2500)
        self.assertEqual(len(reference.binary_expansion(Fraction(1, 5**4), False)["period"]), 500)

    def test_double_rounding(self):
        facts = reference.facts(b"0,50000002980232238769531250000001", b",")
        self.assertEqual((facts["bits"], facts["direct"], facts["double_rounding"]), ("0x3f000000", "0x3f000001", True))

    def test_zeros_keep_their_sign(self):
        smallest = "0.00000000000000000000000000000000000000000000140129846432481707092372958328991613128026194187651577175706828388979108268586060148663818836212158203125"
        facts = reference.facts(b"-1e-50", b",")
        self.assertEqual((facts["float"], facts["bits"], facts["class"], facts["shortest"]), ("-0", "0x80000000", "zero", "-0"))
        self.assertEqual(facts["error"], "0." + "0" * 49 + "1")
        self.assertEqual((facts["below"], facts["above"]), ("-" + smallest, smallest))
        self.assertEqual(reference.facts(b"1,4e-45", b",")["below"], "0")

    def test_largest_float_has_no_neighbour_above(self):
        facts = reference.facts(b"340282346638528859811704183484516925440", b",")
        self.assertEqual((facts["bits"], facts["above"], facts["shortest"]), ("0x7f7fffff", None, "3.4028235e+38"))
        self.assertEqual(facts["failures"], {"2": "Floating point overflow.", "8": "Floating point overflow.",
                                             "16": "Floating point overflow."})

    def test_shortest_takes_the_fewest_characters(self):
        # printf's %f prints an integer exactly; %e has two exponent digits
        # at least; %f on a tie.
        for entry, shortest in [(b"123456790", "123456792"), (b"100000", "1e+05"), (b"0,0001", "1e-04"),
                                (b"0,001", "0.001"), (b"0,00012", "0.00012"), (b"1e38", "1e+38"),
                                (b"1,4e-45", "1e-45"), (b"-0,3", "-0.3")]:
            with self.subTest(entry=entry):
                self.assertEqual(reference.facts(entry, b",")["shortest"], shortest)

    def test_failures_and_invalid_bytes(self):
        self.assertEqual(reference.facts(b"\xff1", b","),
                         {"entry": "\ufffd1", "failure": "'\ufffd1' is not a valid floating point value."})
        self.assertEqual(reference.facts(b"4e38", b","), {"entry": "4e38", "failure": "Floating point overflow."})


if __name__ == "__main__":
    unittest.main()
