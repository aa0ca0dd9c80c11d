#!/usr/bin/python3
"""Finds the program's controls through the accessibility bus (AT-SPI), for the end-to-end tests.

  atspi_probe.py find ROLE NAME   prints the centre of the first control with that role and name
                                  on the screen ("X Y"), waiting up to five seconds for it
  atspi_probe.py extents ROLE NAME   its rectangle on the screen ("X Y WIDTH HEIGHT")
  atspi_probe.py describe ROLE NAME  its description
  atspi_probe.py unnamed          lists every interactive control without a name, one a line,
                                  and exits 1 when there is one
  atspi_probe.py bars             lists every scroll bar on the screen whose description is not
                                  the text of a label on the screen (what the bar's label shows),
                                  and exits 1 when there is one
  atspi_probe.py outside WIDTH HEIGHT   lists every control of the main window's area (its
                                  push buttons, check boxes, radio buttons, scroll bars, labels
                                  and panes) that does not lie wholly on a screen of that size,
                                  and exits 1 when there is one
  atspi_probe.py focusable ROLE NAME   exits 0 when that control can take the keyboard focus
  atspi_probe.py tree             prints the whole tree of the program's windows

Only the application named "Kalvitone" is looked at.
"""
import sys
import time

import pyatspi

INTERACTIVE = {"push button", "check box", "radio button", "scroll bar", "slider", "toggle button",
               "menu item", "check menu item", "combo box", "text", "spin button", "menu"}


def application():
    for _ in range(100):
        desktop = pyatspi.Registry.getDesktop(0)
        for app in desktop:
            if app is not None and app.name.lower() == "kalvitone":
                return app
        time.sleep(0.05)
    sys.exit("the program is not on the accessibility bus")


AREA_ROLES = {"push button", "check box", "radio button", "scroll bar", "label", "filler"}


def in_area(node):
    """Whether the node lies inside the main window's area (the dialog inside the window)."""
    parent = node.parent
    while parent is not None:
        if parent.getRoleName() == "dialog":
            return True
        parent = parent.parent
    return False


def walk(node, depth=0):
    yield node, depth
    for child in node:
        if child is not None:
            yield from walk(child, depth + 1)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def centre(node):
    extents = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return extents.x + extents.width // 2, extents.y + extents.height // 2


def find(role, name):
    deadline = time.time() + 5
    while time.time() < deadline:
        for node, _ in walk(application()):
            if node.getRoleName() == role and node.name == name and showing(node):
                return node
        time.sleep(0.1)
    print("no %s named %r" % (role, name), file=sys.stderr)
    sys.exit(1)


def main(argv):
    if len(argv) == 4 and argv[1] in ("find", "extents", "describe"):
        node = find(argv[2], argv[3])
        if argv[1] == "find":
            print("%d %d" % centre(node))
        elif argv[1] == "extents":
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            print("%d %d %d %d" % (e.x, e.y, e.width, e.height))
        else:
            print(node.description)
        return 0
    if len(argv) == 2 and argv[1] == "unnamed":
        found = 0
        for node, _ in walk(application()):
            if node.getRoleName() in INTERACTIVE and showing(node) and not node.name.strip():
                parent = node.parent.name if node.parent is not None else ""
                print("unnamed %s (in %r)" % (node.getRoleName(), parent))
                found += 1
        return 1 if found else 0
    if len(argv) == 2 and argv[1] == "bars":
        nodes = [node for node, _ in walk(application()) if showing(node)]
        labels = {node.name for node in nodes if node.getRoleName() == "label" and node.name.strip()}
        found = 0
        for node in nodes:
            if node.getRoleName() == "scroll bar" and node.description not in labels:
                print("scroll bar %r says %r, which no label shows" % (node.name, node.description))
                found += 1
        return 1 if found else 0
    if len(argv) == 4 and argv[1] == "outside":
        width, height = int(argv[2]), int(argv[3])
        found = 0
        checked = 0
        for node, _ in walk(application()):
            if node.getRoleName() not in AREA_ROLES or not showing(node) or not in_area(node):
                continue
            checked += 1
            e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
            if e.x < 0 or e.y < 0 or e.x + e.width > width or e.y + e.height > height:
                print("%s %r at %d,%d %dx%d" % (node.getRoleName(), node.name, e.x, e.y, e.width, e.height))
                found += 1
        if checked == 0:
            print("no control of the area on the bus")
            return 1
        return 1 if found else 0
    if len(argv) == 4 and argv[1] == "focusable":
        return 0 if find(argv[2], argv[3]).getState().contains(pyatspi.STATE_FOCUSABLE) else 1
    if len(argv) == 2 and argv[1] == "tree":
        for node, depth in walk(application()):
            print("%s%s %r %r" % ("  " * depth, node.getRoleName(), node.name, node.description))
        return 0
    print(__doc__, file=sys.stderr)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
