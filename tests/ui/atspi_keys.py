#!/usr/bin/python3
"""Drives the running fracbase from the keyboard alone (xdotool) and watches
it on the accessibility bus: the entry typed, Shift+F10 opens the entry's
menu with Explain… last, Up goes to it and Return opens the explanation of
the entry. Exits non-zero with a message on the first failure.
Usage: atspi_keys.py ENTRY"""
import sys

import pyatspi

from atspi_drive import TITLE, application, children, fail, find, text_of, wait_for
from atspi_menu import choose_explain, has, xdotool


def main():
    entry_text = sys.argv[1]
    app = wait_for("fracbase on the accessibility bus", application)
    frame = wait_for("its frame", lambda: next(
        (w for w in children(app) if w.getRole() == pyatspi.ROLE_FRAME and w.name == TITLE), None))
    entry = find(frame, pyatspi.ROLE_TEXT, name="Number")
    wait_for("the focus in the entry", lambda: has(entry, pyatspi.STATE_FOCUSED))
    xdotool("type", "--delay", "50", entry_text)
    wait_for("the entry typed", lambda: text_of(entry) == entry_text)

    choose_explain("shift+F10", hold=True)
    window = wait_for("the explanation window", lambda: next(
        (w for w in children(app) if w.name == "Explanation" and has(w, pyatspi.STATE_SHOWING)), None))
    view = find(window, pyatspi.ROLE_TEXT, name="Explanation")
    if not text_of(view).startswith("entry     " + entry_text):
        fail("the explanation reads %r" % text_of(view)[:200])
    print("keys end to end: passed")


main()
