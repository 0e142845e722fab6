#!/usr/bin/python3
"""The running fracbase's window TITLE as assistive technology finds it:
its push button CLOSE and its text TEXT showing and wholly inside the
rectangle given in the screen's pixels. Qt gives the extents in its own
pixels, SCALE screen pixels each. Exits non-zero with a message on the
first failure.
Usage: atspi_on_screen.py TITLE CLOSE TEXT SCALE LEFT TOP RIGHT BOTTOM"""
import sys

import pyatspi

from atspi_drive import application, children, fail, wait_for


def main():
    title, close_name, text_name = sys.argv[1:4]
    scale = float(sys.argv[4])
    left, top, right, bottom = (int(v) for v in sys.argv[5:9])
    app = wait_for("fracbase on the accessibility bus", application)
    window = wait_for("the window %r on the bus" % title,
                      lambda: next((w for w in children(app) if w.name == title), None))
    for role, name in ((pyatspi.ROLE_PUSH_BUTTON, close_name), (pyatspi.ROLE_TEXT, text_name)):
        found = wait_for("%s %r" % (pyatspi.Accessible.getRoleName(window) and role, name),
                         lambda: pyatspi.findDescendant(window, lambda a: a.getRole() == role and a.name == name))
        if not found.getState().contains(pyatspi.STATE_SHOWING):
            fail("%r is not showing" % name)
        x, y, w, h = found.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        x0, y0, x1, y1 = (round(v * scale) for v in (x, y, x + w, y + h))
        if w <= 0 or h <= 0 or x0 < left or y0 < top or x1 > right or y1 > bottom:
            fail("%r lies at (%d, %d)-(%d, %d), outside (%d, %d)-(%d, %d)"
                 % (name, x0, y0, x1, y1, left, top, right, bottom))


if __name__ == "__main__":
    main()
