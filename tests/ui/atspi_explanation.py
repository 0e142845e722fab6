#!/usr/bin/python3
"""The explanation window of the running fracbase as assistive technology
finds it: a frame named "Explanation" whose choice of steps shows its value
as text, "none", and tells a change made with the keyboard as that text
inserted; the number line an image that says where the entry lies; then
the toggle "Bit 0, fraction", found by its name, toggled by
its Toggle action without a click: it is checked and the text explains the
float with that bit set (PATTERN), and the choice goes back to "none" for
the text to be compared with fracbase-cli. Exits non-zero with a message on
the first failure.
Usage: atspi_explanation.py PATTERN"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from atspi_drive import fail, text_of, wait_for


def windows():
    for application in pyatspi.Registry.getDesktop(0):
        if application is not None and application.name == "fracbase":
            return [w for w in application if w is not None]
    return []


def main():
    window = wait_for("the explanation on the bus",
                      lambda: next((w for w in windows() if w.name == "Explanation"), None))
    if window.getRole() != pyatspi.ROLE_FRAME:
        fail("the explanation is a %s, not a frame" % window.getRoleName())
    choice = pyatspi.findDescendant(window, lambda a: a.getRole() == pyatspi.ROLE_COMBO_BOX)
    if choice is None:
        fail("no choice of steps")
    if "Text" not in pyatspi.listInterfaces(choice) or text_of(choice) != "none":
        fail("the choice of steps shows no value: %s" % pyatspi.listInterfaces(choice))

    inserted = []

    def heard(event):
        if event.source == choice:
            inserted.append(event.any_data)

    pyatspi.Registry.registerEventListener(heard, "object:text-changed:insert")
    subprocess.run(["xdotool", "key", "shift+Tab"], check=True)
    wait_for("the focus on the choice", lambda: choice.getState().contains(pyatspi.STATE_FOCUSED))
    subprocess.run(["xdotool", "key", "Down"], check=True)
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline and "base 2" not in inserted:
        while GLib.MainContext.default().iteration(False):
            pass
        time.sleep(0.1)
    pyatspi.Registry.deregisterEventListener(heard, "object:text-changed:insert")
    if text_of(choice) != "base 2" or "base 2" not in inserted:
        fail("the change reads %r, told as %r" % (text_of(choice), inserted))

    line = pyatspi.findDescendant(window, lambda a: a.name == "Number line")
    if line is None or line.getRole() != pyatspi.ROLE_IMAGE:
        fail("no image named 'Number line'")
    if not line.description.startswith("the entry lies about 0.5 of a step above the float"):
        fail("the number line says %r" % line.description)

    pattern = sys.argv[1]
    toggle = pyatspi.findDescendant(window, lambda a: a.name == "Bit 0, fraction")
    if toggle is None:
        fail("no toggle named 'Bit 0, fraction'")
    if toggle.getState().contains(pyatspi.STATE_CHECKED):
        fail("bit 0 is set before the toggle")
    action = toggle.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    toggles = [i for i, name in enumerate(names) if name.lower() == "toggle"]
    if not toggles:
        fail("bit 0 has no Toggle action: %r" % names)
    action.doAction(toggles[0])
    view = pyatspi.findDescendant(window, lambda a: a.getRole() == pyatspi.ROLE_TEXT and a.name == "Explanation")
    if view is None:
        fail("no text named 'Explanation'")
    wait_for("the float with bit 0 set explained", lambda: ("entry     " + pattern) in text_of(view))
    if not toggle.getState().contains(pyatspi.STATE_CHECKED):
        fail("bit 0 is not checked after its Toggle action")
    subprocess.run(["xdotool", "key", "Up"], check=True)
    wait_for("the choice back at none", lambda: text_of(choice) == "none")
    print("explanation on the accessibility bus: passed")


main()
