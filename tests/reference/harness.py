"""What differential.py and facts_differential.py share: their command line,
running fracbase-cli on a batch of entries under one separator, comparing
each line it writes with the reference's, and reporting what disagrees."""

import argparse
import collections
import multiprocessing
import os
import subprocess
import sys

LOCALES = {b".": "C", b",": "ru_RU.UTF-8"}

# One run of fracbase-cli over the entries: the separator (through the
# locale), its options, and how a disagreement names it.
Column = collections.namedtuple("Column", "separator options label")


class Outcome:
    def __init__(self):
        self.shapes = collections.Counter()
        self.answers = 0
        self.disagreements = 0
        self.by_shape = collections.Counter()
        self.by_reason = collections.Counter()


def parse_args(doc, show, extra=()):
    """The common options, and each (flag, help) of extra as a switch."""
    parser = argparse.ArgumentParser(description=doc.split("\n\n")[0])
    for flag, text in extra:
        parser.add_argument(flag, action="store_true", help=text)
    parser.add_argument("--cli", required=True, help="the fracbase-cli executable")
    parser.add_argument("--count", type=int, default=10000)
    parser.add_argument("--seed", type=int, default=20240229)
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    parser.add_argument("--show", type=int, default=show, help="disagreements to print")
    return parser.parse_args()


def as_read(entry):
    """The entry as fracbase-cli sees its line: less one "\r" before "\n"."""
    return entry[:-1] if entry.endswith(b"\r") else entry


def batches(items, size):
    batch = []
    for item in items:
        batch.append(item)
        if len(batch) == size:
            yield batch
            batch = []
    if batch:
        yield batch


def run_cli(cli, options, lines, sep):
    env = dict(os.environ, LC_ALL=LOCALES[sep])
    result = subprocess.run([cli] + options, input=b"".join(line + b"\n" for line in lines), env=env,
                            stdout=subprocess.PIPE, check=False)
    return result.stdout.split(b"\n")[:-1]


def locale_ready(program, cli):
    """Without the locale every "," entry would disagree; says why instead."""
    if run_cli(cli, ["-b", "2"], [b"0,5"], b",") == [b"0. 1"]:
        return True
    print("%s: the locale ru_RU.UTF-8 is missing (script/bootstrap makes it)" % program, file=sys.stderr)
    return False


def brief(value):
    text = repr(value)
    if len(text) <= 300:
        return text
    size = "%d bytes" % len(value) if isinstance(value, bytes) else "%d characters" % len(text)
    return text[:200] + " ... (%s) ... " % size + text[-60:]


def compare(program, args, entries, columns, expected, check, tally, batch_size, chunk_size):
    """Runs fracbase-cli over the (shape, text) entries once for each column
    and checks each line against the reference. expected(texts) gives, for
    each text, what the reference wants in each column, in the order of
    columns; it runs in a pool of processes, chunk_size texts at a time.
    check(line, want) lists what is wrong with a line (nothing when it
    agrees); tally(shape, want) sees every answer compared. Prints the first
    args.show disagreements in full; returns the Outcome, or None when a run
    writes a line too many or too few."""
    outcome = Outcome()
    with multiprocessing.Pool(max(1, args.jobs)) as pool:
        # In batches, so that a million entries need little memory.
        for generated in batches(entries, batch_size):
            texts = [text for _, text in generated]
            outcome.shapes.update(name for name, _ in generated)
            wanted = [row for part in pool.map(expected, list(batches(texts, chunk_size))) for row in part]
            for column_index, column in enumerate(columns):
                got = run_cli(args.cli, column.options, texts, column.separator)
                if len(got) != len(texts):
                    print("%s: fracbase-cli gave %d lines for %d entries (%s)"
                          % (program, len(got), len(texts), column.label))
                    return None
                for i, (name, text) in enumerate(generated):
                    want = wanted[i][column_index]
                    outcome.answers += 1
                    tally(name, want)
                    wrong = check(got[i], want)
                    if not wrong:
                        continue
                    outcome.disagreements += 1
                    outcome.by_shape[name] += 1
                    outcome.by_reason.update(wrong)
                    if outcome.disagreements <= args.show:
                        print("DISAGREE %s, %s: %s\n  entry:     %s\n  reference: %s\n  product:   %s"
                              % (name, column.label, ", ".join(wrong), brief(text), brief(want), brief(got[i])))
    return outcome


def print_shapes(outcome, names):
    print("entries by shape: " + ", ".join("%s %d" % (n, outcome.shapes[n]) for n in names))


def print_disagreements(outcome, reasons):
    """The disagreements by shape and by reason (what reasons names), if any;
    returns the exit status."""
    if not outcome.disagreements:
        return 0
    print("disagreements by shape: " + ", ".join("%s %d" % kv for kv in outcome.by_shape.most_common()))
    print("disagreements by %s: " % reasons + ", ".join("%s %d" % kv for kv in outcome.by_reason.most_common()))
    return 1
