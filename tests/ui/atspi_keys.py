#!/usr/bin/python3
"""Drives the running fracbase from the keyboard alone (xdotool) and watches
it on the accessibility bus: the entry typed, Shift+F10 opens the entry's
menu with Explain… last, Up goes to it and Return opens the explanation of
the entry. Exits non-zero with a message on the first failure.
Usage: atspi_keys.py ENTRY"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspi_drive import TITLE, application, children, fail, find, text_of, wait_for


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), check=True)


def has(accessible, state):
    try:
        return accessible.getState().contains(state)
    except Exception:  # pylint: disable=broad-except
        return False  # gone while asked


def main():
    entry_text = sys.argv[1]
    app = wait_for("fracbase on the accessibility bus", application)
    frame = wait_for("its frame", lambda: next(
        (w for w in children(app) if w.getRole() == pyatspi.ROLE_FRAME and w.name == TITLE), None))
    entry = find(frame, pyatspi.ROLE_TEXT, name="Number")
    wait_for("the focus in the entry", lambda: has(entry, pyatspi.STATE_FOCUSED))
    xdotool("type", "--delay", "50", entry_text)
    wait_for("the entry typed", lambda: text_of(entry) == entry_text)

    # A menu is no child of the application on the bus: it is seen as it shows.
    shown = []

    def on_showing(event):
        if event.detail1 and event.source.getRole() == pyatspi.ROLE_POPUP_MENU:
            shown.append(event.source)

    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    context = GLib.MainContext.default()

    def menu_shown():
        while context.iteration(False):
            pass
        return shown[-1] if shown else None

    # Held as a hand holds it: a compositor grants the menu's grab only for
    # the serial of the last key event, and xdotool would release the key
    # before the menu asks.
    xdotool("keydown", "shift+F10")
    menu = wait_for("the entry's menu", menu_shown)
    xdotool("keyup", "shift+F10")

    # On a loaded machine the menu may show before its items are on the bus.
    def menu_items():
        found = children(menu)
        return found if found and found[-1].name == "Explain…" else None

    items = wait_for("the menu's items, Explain… last", menu_items, 10)
    xdotool("key", "Up")
    wait_for("Explain… chosen by Up", lambda: has(items[-1], pyatspi.STATE_FOCUSED))
    xdotool("key", "Return")
    window = wait_for("the explanation window", lambda: next(
        (w for w in children(app) if w.name == "Explanation" and has(w, pyatspi.STATE_SHOWING)), None))
    view = find(window, pyatspi.ROLE_TEXT, name="Explanation")
    if not text_of(view).startswith("entry     " + entry_text):
        fail("the explanation reads %r" % text_of(view)[:200])
    print("keys end to end: passed")


main()
