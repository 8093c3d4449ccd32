#!/usr/bin/python3
"""End to end as accessibility tools walk a program: the built program in a
private X server and a private D-Bus session with the AT-SPI bus, its whole
accessibility tree read object by object, as pyatspi-based clients
(Accerciser, dogtail, test tools) read it: the role, name, states and
extents of every object. Walked on the first screen, with a name chosen
(the banknote hidden), after a rewarded pair (the task text hidden) and
after Clear; first with pyatspi, then with dogtail's own tree.

Every object below the application offers the Component interface, though
its extents may be empty; a hidden object is neither showing nor visible;
a showing object is visible, lies in a showing parent and overlaps the
window; each child knows its place in its parent. The application itself
stands for the program, not for a place on the screen: no toolkit gives it
Component. Run with /usr/bin/python3: pyatspi and dogtail are Debian
packages."""

import os
import sys
from dataclasses import dataclass

from accessibility_game import Window, accessible_program, do_action, expect, pick
from checks import check, finish


@dataclass
class Seen:
    """What a client reads of one object; extents is None without Component."""
    path: str
    role: str
    name: str
    showing: bool
    visible: bool
    extents: tuple


def read(pyatspi, accessible, path):
    states = accessible.getState()
    try:
        box = accessible.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        extents = (box.x, box.y, box.width, box.height)
    except NotImplementedError:
        extents = None
    return Seen(path, accessible.getRoleName(), accessible.name, states.contains(pyatspi.STATE_SHOWING),
                states.contains(pyatspi.STATE_VISIBLE), extents)


def overlaps(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def walk_with_pyatspi(pyatspi, application, when):
    """Reads the application and every object below it, depth first."""
    application.clear_cache()
    root = read(pyatspi, application, "application")
    check(root.role == "application", f"{when}: the tree starts at a {root.role}")
    seen = [root]
    window = read(pyatspi, application.getChildAtIndex(0), "frame").extents or (0, 0, 0, 0)

    def visit(container, parent):
        for index in range(container.childCount):
            accessible = container.getChildAtIndex(index)
            if not check(accessible is not None, f"{when}: {parent.path} has no child {index}"):
                continue
            accessible.clear_cache()
            path = f"{parent.path} / {accessible.getRoleName()} {accessible.name[:40]!r}"
            here = read(pyatspi, accessible, path)
            seen.append(here)
            check(accessible.getIndexInParent() == index,
                  f"{when}: {path}, child {index}, says it is child {accessible.getIndexInParent()}")
            if not check(here.extents is not None, f"{when}: {path} offers no Component"):
                continue
            if here.showing:
                check(here.visible, f"{when}: {path} is showing but not visible")
                check(parent.showing, f"{when}: {path} is showing in a parent that is not")
                check(overlaps(here.extents, window),
                      f"{when}: {path} is showing at {here.extents}, none of it in the window at {window}")
            visit(accessible, here)

    visit(application, root)
    return seen


def check_hidden(seen, hidden, when):
    """hidden: (role, name start) of the objects that the program hides now."""
    for role, name_start in hidden:
        found = [s for s in seen if s.role == role and s.name.startswith(name_start)]
        if check(len(found) == 1, f"{when}: expected one {role} {name_start!r}, found {len(found)}"):
            check(not found[0].showing and not found[0].visible,
                  f"{when}: the hidden {found[0].path} reports showing {found[0].showing}, "
                  f"visible {found[0].visible}")


def import_dogtail(display):
    """dogtail's tree; like pyatspi, imported only once the private bus is in
    the environment. dogtail 1.0 asks the X server itself where a window is
    when an object reports the screen's corner, and on import would set up
    for GNOME Shell if it took the session for a Wayland one."""
    os.environ["DISPLAY"] = display
    os.environ["XDG_SESSION_TYPE"] = "x11"
    from dogtail.config import config
    # It asks the desktop's settings whether accessibility is on, which a
    # private bus does not have, and keeps a log file unless told not to.
    config.checkForA11y = False
    config.logDebugToFile = False
    from dogtail import tree
    return tree


def walk_with_dogtail(tree, program_pid, seen, when):
    """dogtail's own search of the tree, and the place of each object from
    its Node properties, which read Component without catching its absence."""
    applications = [a for a in tree.root.applications() if a.get_process_id() == program_pid]
    if not check(len(applications) == 1, f"{when}: dogtail finds {len(applications)} applications of the program"):
        return
    nodes = applications[0].findChildren(lambda node: True)
    check(len(nodes) == len(seen) - 1, f"{when}: dogtail finds {len(nodes)} objects, pyatspi {len(seen) - 1}")
    for node in nodes:
        try:
            role, name, showing = node.roleName, node.name, node.showing
            extents = (*node.position, *node.size)
        except NotImplementedError:
            check(False, f"{when}: dogtail cannot read the place of {node.roleName} {node.name[:40]!r}")
            continue
        check(not (showing and extents[2] * extents[3] == 0),
              f"{when}: dogtail reads {role} {name[:40]!r} as showing with no extents")


def walk(pyatspi, dogtail_tree, window, program_pid, when, hidden):
    seen = walk_with_pyatspi(pyatspi, window.frame.parent, when)
    check_hidden(seen, [("notification", ""), *hidden], when)
    walk_with_dogtail(dogtail_tree, program_pid, seen, when)
    print(f"{when}: {len(seen)} objects read", flush=True)


def main():
    with accessible_program(sys.argv[1]) as (pyatspi, session):
        pid = session.program.pid
        dogtail_tree = import_dogtail(session.display)
        window = Window(pyatspi, pid)
        expect("banknote shown", lambda: window.showing(window.banknote), True)
        walk(pyatspi, dogtail_tree, window, pid, "first screen", [])

        pick(window, 0, "name")
        expect("a chosen name hides the banknote", lambda: window.showing(window.banknote), False)
        walk(pyatspi, dogtail_tree, window, pid, "a name chosen", [("image", "Банкнота")])

        pick(window, 0, "term")
        expect("a reward hides the task text", lambda: window.showing(window.task_text), False)
        walk(pyatspi, dogtail_tree, window, pid, "a reward", [("text", "Задание")])

        do_action(window.fresh(window.clear_button), ["Press", "Click"])
        expect("Clear hides the banknote", lambda: window.showing(window.banknote), False)
        walk(pyatspi, dogtail_tree, window, pid, "after Clear", [("image", "Банкнота")])
        check(session.program.poll() is None, "the program is still running")

    return finish("accessibility tree")


if __name__ == "__main__":
    sys.exit(main())
