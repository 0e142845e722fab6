#!/usr/bin/python3
"""Chooses Explain… from the running fracbase's entry menu with the keyboard
alone (xdotool), each key sent once the bus shows that the one before it
took: KEY opens the menu, Up goes to Explain…, the menu's last item, and
Return chooses it. Exits non-zero with a message on the first failure.
Usage: atspi_menu.py KEY"""
import subprocess
import sys

import pyatspi
from gi.repository import GLib

from atspi_drive import application, children, wait_for


def xdotool(*args):
    subprocess.run(["xdotool"] + list(args), check=True)


def has(accessible, state):
    try:
        return accessible.getState().contains(state)
    except Exception:  # pylint: disable=broad-except
        return False  # gone while asked


def choose_explain(key, hold=False):
    """hold: KEY is held until the menu shows, as a hand holds it. A Wayland
    compositor grants the menu's grab only for the serial of the last key
    event, and xdotool would release the key before the menu asks."""
    wait_for("fracbase on the accessibility bus", application)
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

    if hold:
        xdotool("keydown", key)
        menu = wait_for("the entry's menu", menu_shown)
        xdotool("keyup", key)
    else:
        xdotool("key", key)
        menu = wait_for("the entry's menu", menu_shown)
    pyatspi.Registry.deregisterEventListener(on_showing, "object:state-changed:showing")

    # On a loaded machine the menu may show before its items are on the bus.
    def menu_items():
        found = children(menu)
        return found if found and found[-1].name == "Explain…" else None

    items = wait_for("the menu's items, Explain… last", menu_items, 10)
    xdotool("key", "Up")
    wait_for("Explain… chosen by Up", lambda: has(items[-1], pyatspi.STATE_FOCUSED))
    xdotool("key", "Return")


if __name__ == "__main__":
    choose_explain(sys.argv[1])
