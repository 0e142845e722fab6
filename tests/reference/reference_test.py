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


class Formats(unittest.TestCase):
    def test_one_tenth_in_every_format(self):
        for name, bits in [("binary16", "0x2e66"), ("bfloat16", "0x3dcd"), ("e4m3", "0x1d"), ("e5m2", "0x2e"),
                           ("tf32", "0x1ee66"), ("binary32", "0x3dcccccd"), ("binary64", "0x3fb999999999999a"),
                           ("x87", "0x3ffbcccccccccccccccd"), ("binary128", "0x3ffb999999999999999999999999999a")]:
            with self.subTest(format=name):
                self.assertEqual(reference.format_facts(b"0.1", b".", name, None)["bits"], bits)

    def test_paths_that_round_twice(self):
        for entry, name, via, bits, direct in [
                (b"0.1010437", "binary16", "binary32", "0x2e78", "0x2e77"),
                (b"1.0004882812500001", "binary16", "binary64", "0x3c00", "0x3c01"),
                (b"1.0039063", "bfloat16", "binary32", "0x3f80", "0x3f81"),
                (b"0,50000002980232238769531250000001", "binary32", "x87", "0x3f000000", "0x3f000001")]:
            with self.subTest(entry=entry, format=name):
                facts = reference.format_facts(entry, b"." if b"." in entry else b",", name, via)
                self.assertEqual((facts["bits"], facts["direct"], facts["double_rounding"]), (bits, direct, True))
                self.assertEqual([(r["from"], r["to"]) for r in facts["roundings"]],
                                 [("entry", via), (via, name), ("entry", name)])
        self.assertEqual(reference.format_facts(b"1.0039063", b".", "bfloat16", "binary32")["float"], "1")
        self.assertEqual(reference.format_facts(b"1.0039063", b".", "bfloat16")["float"], "1.0078125")

    def test_the_end_of_the_range(self):
        for entry, name, overflow, bits, kind, what in [
                (b"464", "e4m3", "ieee", "0x7e", "normal", None),
                (b"464.0000001", "e4m3", "ieee", "0x7f", "nan", "nan"),
                (b"-464.0000001", "e4m3", "ieee", "0xff", "nan", "nan"),
                (b"1e9", "e4m3", "saturate", "0x7e", "normal", "saturated"),
                (b"65519.99", "binary16", "ieee", "0x7bff", "normal", None),
                (b"65520", "binary16", "ieee", "0x7c00", "infinity", "infinity"),
                (b"-1e6", "binary16", "saturate", "0xfbff", "normal", "saturated"),
                (b"1e39", "bfloat16", "ieee", "0x7f80", "infinity", "infinity"),
                (b"1e4000", "binary64", "ieee", "0x7ff0000000000000", "infinity", "infinity"),
                (b"1e4932", "x87", "ieee", "0x7ffed72cb2a95c7ef6cd", "normal", None)]:
            with self.subTest(entry=entry, format=name, overflow=overflow):
                facts = reference.format_facts(entry, b".", name, None, overflow)
                self.assertEqual((facts["bits"], facts["class"], facts["overflow"]), (bits, kind, what))
                if what not in (None, "saturated"):
                    self.assertEqual((facts["float"], facts["labels"], facts["below"]), (None, None, None))
                    self.assertEqual(facts["failures"], {"2": "Floating point overflow.",
                                                         "8": "Floating point overflow.",
                                                         "16": "Floating point overflow."})
        # A path whose first rounding overflows: its second cut has nothing to cut.
        facts = reference.format_facts(b"70000", b".", "e4m3", "binary16")
        self.assertEqual((facts["bits"], facts["intermediate"], facts["overflow"]), ("0x7f", None, "nan"))
        self.assertEqual(facts["roundings"][1], {"from": "binary16", "to": "e4m3", "kept": None, "guard": None,
                                                 "sticky": None, "result": None})
        # Saturated on the way, and binary32 past its range fails as the window does.
        facts = reference.format_facts(b"70000", b".", "e4m3", "binary16", "saturate")
        self.assertEqual((facts["intermediate"], facts["float"], facts["overflow"]), ("65504", "448", "saturated"))
        self.assertEqual(reference.format_facts(b"4e38", b".", "binary32", None),
                         {"entry": "4e38", "failure": "Floating point overflow."})
        facts = reference.format_facts(b"4e38", b".", "binary32", "default", "saturate")
        self.assertEqual((facts["bits"], facts["labels"]["2"], facts["failures"]["2"]),
                         ("0x7f7fffff", "0.", "Floating point overflow."))
        # 464.1 reaches 464 in binary16, and the tie then goes down.
        facts = reference.format_facts(b"464.1", b".", "e4m3", "binary16")
        self.assertEqual((facts["bits"], facts["direct"], facts["overflow"]), ("0x7e", "0x7f", None))

    def test_patterns_of_the_wide_and_odd_formats(self):
        x87 = reference.FORMATS["x87"]
        for m, bits in [(Fraction(1), 0x3FFF8000000000000000), (None, 0x7FFF8000000000000000),
                        (x87.quantum, 1), (Fraction(2) ** -16382, 0x00018000000000000000)]:
            self.assertEqual(reference.encode(x87, m, False), bits)
        for bits, kind in [(0x3FFF0000000000000000, "unnormal"), (0x00008000000000000001, "pseudo-denormal"),
                           (0x7FFF0000000000000000, "pseudo-infinity"), (0x7FFF0000000000000001, "pseudo-NaN"),
                           (0x00007FFFFFFFFFFFFFFF, None), (0x7FFFC000000000000000, None)]:
            self.assertEqual(reference.x87_refusal(bits), kind)
        self.assertEqual({name: reference.quiet_nan(f, False) for name, f in reference.FORMATS.items()},
                         {"binary16": 0x7E00, "bfloat16": 0x7FC0, "e4m3": 0x7F, "e5m2": 0x7E, "tf32": 0x3FE00,
                          "binary32": 0x7FC00000, "binary64": 0x7FF8000000000000,
                          "x87": 0x7FFFC000000000000000, "binary128": 0x7FFF8 << 108})
        # e4m3's top binade is finite but for its last pattern.
        e4m3 = reference.FORMATS["e4m3"]
        self.assertEqual(reference.decode(e4m3, 0x7E), (448, False, "normal"))
        self.assertEqual(reference.decode(e4m3, 0xFF), (None, True, "nan"))
        self.assertEqual(reference.decode(e4m3, 0x78), (256, False, "normal"))

    def test_what_a_half_shows(self):
        facts = reference.format_facts(b"0.1", b".", "half", None)
        self.assertEqual((facts["hex"], facts["labels"]["2"], facts["shortest"]), ("0x1.998p-4", "0. 0001100110011", "0.1"))
        self.assertEqual(facts["roundings"], [{"from": "entry", "to": "binary16", "kept": 11, "guard": 0,
                                               "sticky": True, "result": "toward_zero"}])
        self.assertEqual(reference.format_facts(b"65504", b".", "half", None)["labels"]["2"], "0. 131008")
        self.assertEqual(reference.pattern_facts(b"0x0001", "binary16")["hex"], "0x1p-24")
        # Neighbours across both zeros.
        for text, below, above in [(b"0x0000", "-0.000000059604644775390625", "0.000000059604644775390625"),
                                   (b"0x8001", "-0.00000011920928955078125", "-0"),
                                   (b"0x7bff", "65472", None)]:
            facts = reference.pattern_facts(text, "binary16")
            self.assertEqual((facts["below"], facts["above"]), (below, above))

    def test_shortest_in_small_formats(self):
        # 2.2 and 2.3 both read back as e4m3's 2.25, equally near: the even digit.
        for entry, name, shortest in [(b"2.25", "e4m3", "2.2"), (b"65504", "binary16", "65504"),
                                      (b"6e-8", "binary16", "6e-08"), (b"448", "e4m3", "448"),
                                      (b"57344", "e5m2", "57344"), (b"3.3895314e38", "bfloat16", "3.39e+38"),
                                      (b"-0", "tf32", "-0"), (b"100000", "binary32", "1e+05"),
                                      (b"0.1", "binary128", "0.1")]:
            with self.subTest(entry=entry, format=name):
                self.assertEqual(reference.format_facts(entry, b".", name, None)["shortest"], shortest)

    def test_binary32_keeps_the_facts_of_today(self):
        # The formats' model and the window's, apart from each other, agree.
        for entry in [b"0,1", b"16777217", b"3e-45", b"-1e-50", b"340282346638528859811704183484516925440",
                      b"0,50000002980232238769531250000001", b"-2,5"]:
            with self.subTest(entry=entry):
                today = reference.facts(entry, b",")
                facts = reference.format_facts(entry, b",", "binary32")
                self.assertEqual(facts["intermediate"], today["extended"])
                for key in ["float", "bits", "class", "shortest", "error", "below", "above", "direct",
                            "double_rounding", "hex", "binary", "labels", "failures"]:
                    self.assertEqual(facts[key], today[key], key)
                self.assertEqual([dict(r, **{"from": None, "to": None}) for r in facts["roundings"]],
                                 [dict(r, **{"from": None, "to": None}) for r in today["roundings"]])

    def test_every_small_pattern_reads_back(self):
        for name in ["e4m3", "e5m2"]:
            for text, facts in reference.every_pattern(name):
                with self.subTest(format=name, pattern=text):
                    if "failure" in facts:
                        self.assertIn(text[2:].lower(), [b"7f", b"ff"] if name == "e4m3" else
                                      [b"7c", b"7d", b"7e", b"7f", b"fc", b"fd", b"fe", b"ff"])
                        continue
                    typed = reference.format_facts(facts["float"].encode(), b".", name)
                    self.assertEqual((typed["bits"], typed["error"]), (text.decode(), "0"))
                    shortest = reference.format_facts(facts["shortest"].encode(), b".", name)
                    self.assertEqual(shortest["bits"], text.decode())


if __name__ == "__main__":
    unittest.main()
