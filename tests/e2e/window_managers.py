#!/usr/bin/python3
"""End to end under real X11 window managers: openbox, xfwm4 and GNOME's
mutter. A pager or a window menu asks for a maximised or full-screen window
through EWMH messages (sent here with wmctrl), a user double-clicks the
title bar, and mutter has shortcuts of its own; after each, the window must
be back in its normal state with its 481 x 424 client area, and a game must
still play afterwards. The first screen must be pixel for pixel the one
drawn without a window manager."""

import os
import sys
import tempfile
import time

from xsession import XSession, settles
from session_bus import start_session_bus, stop
from checks import check, finish
from gnome_settings import gnome_settings
from play_full_game import BACKGROUND, BANKNOTE_PROBE, COIN_CENTRE, TOP_TERM, WHITE
from wayland_game import differing_pixels, x11_first_screen

CLIENT = (481, 424)
STRETCHING = ("_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ", "_NET_WM_STATE_FULLSCREEN")
REQUESTS = {"maximise": "maximized_vert,maximized_horz", "full screen": "fullscreen"}
# Every title bar here is taller than this, measured up from the client area.
TITLE_BAR = 10
# Per window manager: its command, whether it needs a session bus, and its
# own maximise and full-screen shortcuts. xfwm4 reads its settings from
# xfconfd and mutter from GSettings, which they reach over a session bus;
# GTK's accessibility bridge is of no use to them here.
WINDOW_MANAGERS = {
    "openbox": (["openbox"], False, ()),
    "xfwm4": (["xfwm4", "--compositor=off"], True, ()),
    "mutter": (["mutter", "--x11", "--replace"], True,
               (("maximise shortcut", "super+Up"), ("full-screen shortcut", "F11"))),
}
GEORGE_WASHINGTON = 9  # in the sorted name list


def window_state(session):
    return session.run("xprop", "-id", session.window, "_NET_WM_STATE")


def client_size(session):
    values = dict(line.split(":", 1) for line in session.run("xwininfo", "-id", session.window).splitlines()
                  if ":" in line)
    return int(values["  Width"]), int(values["  Height"])


def normal(session, *wanted_states):
    state = window_state(session)
    return (all(wanted in state for wanted in wanted_states) and not any(s in state for s in STRETCHING)
            and client_size(session) == CLIENT)


def decline(session, manager, what, request):
    """Makes the request, then asks for "above", which every window manager
    grants and handles after what reached it before: once "above" shows,
    the first request has been handled too."""
    request()
    session.run("wmctrl", "-i", "-r", session.window, "-b", "add,above")
    came_back = settles(lambda: normal(session, "_NET_WM_STATE_ABOVE"))
    check(came_back, f"{manager}, {what}: the window is normal at {CLIENT}, found {client_size(session)} "
                     f"and {window_state(session).strip()}")
    session.run("wmctrl", "-i", "-r", session.window, "-b", "remove,above")
    settles(lambda: "_NET_WM_STATE_ABOVE" not in window_state(session))


def double_click_title_bar(session):
    x, y = session.origin()
    session.run("xdotool", "mousemove", x + CLIENT[0] // 3, y - TITLE_BAR, "click", "--repeat", "2", "1")


def first_screen_difference(session, reference):
    """How many pixels of the window differ from the reference picture."""
    path = os.path.join(session.workdir.name, "first-screen.png")
    session.run("import", "-window", session.window, path)
    return differing_pixels(path, (0, 0, *CLIENT), reference)


def play_a_pair(session, manager):
    """Washington's pair: his term with the mouse, his name with the keyboard."""
    session.click(*TOP_TERM)
    shot = session.wait_for(lambda s: s.pixel(*COIN_CENTRE) != WHITE, timeout=20)
    check(shot.pixel(*COIN_CENTRE) != WHITE, f"{manager}: a term selection shows a coin")
    session.key("shift+Tab", "Home", *["Down"] * GEORGE_WASHINGTON)
    shot = session.wait_for(lambda s: s.pixel(*COIN_CENTRE) == WHITE and s.pixel(*BANKNOTE_PROBE) != BACKGROUND,
                            timeout=20)
    check(shot.pixel(*COIN_CENTRE) == WHITE and shot.pixel(*BANKNOTE_PROBE) != BACKGROUND,
          f"{manager}: Washington's pair is solved and brings his banknote")


def under_window_manager(program, reference, manager, command, needs_bus, shortcuts):
    started = time.monotonic()
    with tempfile.TemporaryDirectory(prefix="quiz-wm-") as runtime_dir:
        manager_env = {"NO_AT_BRIDGE": "1", "XDG_RUNTIME_DIR": runtime_dir}
        if shortcuts:
            manager_env.update(gnome_settings(runtime_dir))
        bus = None
        if needs_bus:
            bus, manager_env["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(runtime_dir)
        try:
            with XSession(program, window_manager=command, window_manager_env=manager_env) as session:
                check(settles(lambda: normal(session)), f"{manager}: the window starts at {CLIENT}")
                # A blinking text cursor may differ for a moment.
                settles(lambda: first_screen_difference(session, reference) == 0)
                difference = first_screen_difference(session, reference)
                check(difference == 0, f"{manager}: {difference:.0f} pixels of the first screen differ from "
                                       "the one without a window manager")
                for what, states in REQUESTS.items():
                    decline(session, manager, what,
                            lambda: session.run("wmctrl", "-i", "-r", session.window, "-b", "add," + states))
                decline(session, manager, "title-bar double click", lambda: double_click_title_bar(session))
                for what, keys in shortcuts:
                    decline(session, manager, what, lambda: session.key(keys))
                play_a_pair(session, manager)
                check(session.program.poll() is None, f"{manager}: the program is still running")
        finally:
            if bus:
                stop([bus])
    print(f"{manager}: {time.monotonic() - started:.1f} s", flush=True)


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="quiz-wm-reference-") as folder:
        reference = x11_first_screen(program, folder)
        for manager, (command, needs_bus, shortcuts) in WINDOW_MANAGERS.items():
            under_window_manager(program, reference, manager, command, needs_bus, shortcuts)
    return finish("window managers")


if __name__ == "__main__":
    sys.exit(main())
