#!/usr/bin/python3
"""Drives the running fracbase through the accessibility bus, as a screen
reader and its user would: finds the window and its controls by role and
name, types through the entry's editable text, presses buttons by their
action, reads the results, and checks the error box: named, modal (every
control of the window insensitive, a press reaching nothing) and gone after
its OK is pressed. Exits non-zero with a message on the first failure.
Under Wayland it also checks that Qt's own decorations lie within the
stored outer size.
Usage: atspi_drive.py LONG_ENTRY_LENGTH x11|wayland"""
import sys
import time

import pyatspi

TITLE = "Перевод дробных чисел"


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def wait_for(what, probe, seconds=30):
    """Long enough for a loaded machine running the whole suite at once:
    only a failure waits it out."""
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        found = probe()
        if found:
            return found
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def children(accessible):
    """The children still there: a window that is closing leaves a gap."""
    found = []
    for i in range(accessible.childCount):
        try:
            child = accessible.getChildAtIndex(i)
            if child is not None:
                child.getRole()
                found.append(child)
        except Exception:  # pylint: disable=broad-except
            pass
    return found


def application():
    desktop = pyatspi.Registry.getDesktop(0)
    return next((a for a in children(desktop) if a is not None and a.name == "fracbase"), None)


def find(root, role, name=None, description=None):
    found = pyatspi.findDescendant(
        root, lambda a: a.getRole() == role and (name is None or a.name == name)
        and (description is None or a.description == description))
    if found is None:
        fail("no %s named %r" % (pyatspi.Accessible.getRoleName(root) and role, name or description))
    return found


def sensitive(accessible):
    states = accessible.getState()
    return states.contains(pyatspi.STATE_SENSITIVE) and states.contains(pyatspi.STATE_ENABLED)


def press(button):
    action = button.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press") if "Press" in names else 0)


def text_of(accessible):
    text = accessible.queryText()
    return text.getText(0, text.characterCount)


def showing(accessible):
    try:
        return accessible.getState().contains(pyatspi.STATE_SHOWING)
    except Exception:  # pylint: disable=broad-except
        return False  # gone


def alerts(app):
    shown = []
    for window in children(app):
        try:
            if window.getRole() in (pyatspi.ROLE_ALERT, pyatspi.ROLE_DIALOG) and \
                    window.getState().contains(pyatspi.STATE_SHOWING):
                shown.append(window)
        except Exception:  # pylint: disable=broad-except
            pass  # gone while asked
    return shown


def main():
    long_length = int(sys.argv[1])
    mode = sys.argv[2]
    app = wait_for("fracbase on the accessibility bus", application)
    frame = wait_for("its frame", lambda: next(
        (w for w in children(app) if w.getRole() == pyatspi.ROLE_FRAME and w.name == TITLE), None))
    if mode == "wayland":
        # Qt's own decorations lie within the stored outer size.
        extents = frame.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
        if not (600 < extents.width < 657 and 200 < extents.height < 291):
            fail("the client area is %dx%d, not the outer 657x291 less Qt's decorations"
                 % (extents.width, extents.height))
    entry = find(frame, pyatspi.ROLE_TEXT, name="Number")
    buttons = [find(frame, pyatspi.ROLE_PUSH_BUTTON, name=n) for n in ("2 сс", "8 сс", "16 сс")]
    labels = [find(frame, pyatspi.ROLE_LABEL, description="Result in base %d" % b) for b in (2, 8, 16)]

    # A conversion, typed and pressed through the bus.
    entry.queryEditableText().setTextContents("0.5")
    if text_of(entry) != "0.5":
        fail("the entry reads %r" % text_of(entry))
    for button, label, expected in zip(buttons, labels, ("0. 1", "0. 4", "0. 8")):
        press(button)
        wait_for("%r in the label of %s" % (expected, button.name), lambda: label.name == expected)

    # A long entry is still a plain text entry with its whole text.
    entry.queryEditableText().setTextContents("0.25" + " " * (long_length - 4))
    if entry.getRole() != pyatspi.ROLE_TEXT or entry.queryText().characterCount != long_length:
        fail("a long entry reads as %s of %d characters" % (entry.getRoleName(), entry.queryText().characterCount))
    if entry.queryText().getText(0, 4) != "0.25":
        fail("a long entry starts with %r" % entry.queryText().getText(0, 4))
    press(buttons[0])
    wait_for("the long entry converted", lambda: labels[0].name == "0. 01")

    # A refused entry: the error box, and nothing behind it can be pressed.
    entry.queryEditableText().setTextContents("x")
    press(buttons[0])
    box = wait_for("the error box", lambda: (alerts(app) or [None])[0])
    if box.name != "fracbase":
        fail("the error box is titled %r" % box.name)
    message = pyatspi.findDescendant(box, lambda a: a.getRole() == pyatspi.ROLE_LABEL and "valid" in (a.name or ""))
    if message is None or message.name != "'x' is not a valid floating point value.":
        fail("the error box says %r" % (message and message.name))
    icon = pyatspi.findDescendant(box, lambda a: a.name == "Error")
    if icon is None:
        fail("the error box's icon is not described")
    for control in [entry] + buttons:
        if sensitive(control):
            fail("%s %r is sensitive while the error box is open" % (control.getRoleName(), control.name))
    # Qt offers no action on a disabled button, and refuses the press. Had
    # one gone through, its click would come before that of OK, pressed
    # after it: once the box has closed, it would have shown.
    try:
        press(buttons[1])
    except Exception:  # pylint: disable=broad-except
        pass
    press(find(box, pyatspi.ROLE_PUSH_BUTTON))
    wait_for("the error box to close", lambda: not showing(box))
    if alerts(app) or labels[1].name != "0. 4":
        fail("a press behind the error box reached the window")
    wait_for("the controls sensitive again", lambda: all(sensitive(c) for c in [entry] + buttons))
    print("accessibility end to end: passed")


if __name__ == "__main__":
    main()
