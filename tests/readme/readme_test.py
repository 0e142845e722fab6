#!/usr/bin/env python3
"""Runs every "$ " example of the README and compares what it prints.

An example is a line of a fenced block that starts with "$ "; the lines after
it, up to the next such line or the end of the block, are what it prints
(standard output and standard error together). Each runs in bash, as on a new
machine: the default locale C.UTF-8, nothing else of the caller's
environment, and the programs of the build on PATH.

Usage: readme_test.py README BIN_DIR...
"""

import os
import subprocess
import sys
import tempfile


def examples(text):
    """Yields (line number, command, expected output) for each example."""
    in_block = False
    current = None
    for number, line in enumerate(text.splitlines(), 1):
        if line.startswith("```"):
            if current:
                yield current
            current = None
            in_block = not in_block
        elif in_block and line.startswith("$ "):
            if current:
                yield current
            current = (number, line[2:], [])
        elif current:
            current[2].append(line)


def main():
    readme, bin_dirs = sys.argv[1], sys.argv[2:]
    with open(readme, encoding="utf-8") as f:
        found = list(examples(f.read()))
    if not found:
        print(f"FAIL: no examples in {readme}")
        return 1
    failures = 0
    with tempfile.TemporaryDirectory() as home:
        env = {
            "PATH": os.pathsep.join([*bin_dirs, "/usr/bin", "/bin"]),
            "HOME": home,
            "LANG": "C.UTF-8",
        }
        for number, command, expected in found:
            done = subprocess.run(["bash", "-c", command], env=env, cwd=home,
                                  stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                                  timeout=60)
            got = done.stdout.decode("utf-8", "replace").splitlines()
            if got != expected:
                failures += 1
                print(f"FAIL: README line {number}: $ {command}")
                print("  README shows:\n    " + "\n    ".join(expected))
                print("  it printed:\n    " + "\n    ".join(got))
    print(f"readme: {len(found) - failures} of {len(found)} examples print what the README shows")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
