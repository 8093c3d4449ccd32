#!/usr/bin/python3
"""End to end under a real Wayland compositor: weston, GNOME's mutter or
KDE's KWin. Each draws into a private Xvfb (weston and KWin through their
X11 backends, mutter as a nested compositor), which also hands it Xvfb's
mouse and keyboard, and the program runs in it as a Wayland client through
qt6-wayland: with the title bar Qt draws itself under weston and mutter;
under KWin with none of its own where KWin offers to draw title bars (KWin
5.27), with Qt's where KWin asks the window to draw its own (KWin 6). The
first screen must be pixel for pixel the one the program draws under X11.
The maximise button of Qt's title bar and the compositor's maximise and
full-screen shortcuts must each leave the program running with its
481 x 424 client area, and a game must still play afterwards.

The program's Wayland traffic (WAYLAND_DEBUG) shows when the compositor has
asked for a maximised or full-screen window and when it has let it go
again, or that it has refused the shortcut.

Usage: wayland_game.py PROGRAM weston|mutter|kwin"""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time
from typing import Callable, NamedTuple

from xsession import XSession, Screenshot, die_with_this_script, no_session_bus, settles, start_xvfb, stop, wait_until
from session_bus import start_session_bus, stop as stop_session_bus
from gnome_settings import gnome_settings
from checks import check, finish
from play_full_game import BACKGROUND, BANKNOTE_PROBE, COIN_CENTRE, TOP_TERM, WHITE

CLIENT = (481, 424)
SCREEN = (1024, 768)
# The X screen under the compositor's output is larger, so that the pointer
# can rest outside the output's window: weston's X11 backend turns pointer
# motion into relative steps from where the pointer last entered its window,
# so an output mapped over a resting pointer never learns where it is, and
# a pointer over the output puts the compositor's cursor on the screenshots.
X_SCREEN = (SCREEN[0] + 64, SCREEN[1] + 64)
BEYOND_OUTPUT = (SCREEN[0] + 32, SCREEN[1] + 32)
SOCKET = "quiz-wayland"
# Qt's own title bar (qt6-wayland's "bradient" decoration): 30 pixels high
# above the client area, a border of 3 pixels at the sides and below, buttons
# 18 pixels wide, 5 apart and 8 from the window's right edge.
DECORATION_OFFSET = (3, 30)
FRAME = (CLIENT[0] + 2 * DECORATION_OFFSET[0], CLIENT[1] + DECORATION_OFFSET[1] + 3)
MAXIMISE_BUTTON = (CLIENT[0] + 3 - 8 - 18 - 5 - 18, -30 + 6, 18, 18)
GEORGE_WASHINGTON = 9  # in the sorted name list
# Object names: "xdg_toplevel@20" up to libwayland 1.22, "xdg_toplevel#20" from 1.23.
CONFIGURE = re.compile(r"xdg_toplevel[@#]\d+\.configure\((\d+), (\d+),")
ACK = re.compile(r" -> xdg_surface[@#]\d+\.ack_configure\(")
# 1: the window draws its title bar, 2: the compositor does.
DECORATION_MODE = re.compile(r"zxdg_toplevel_decoration_v1[@#]\d+\.configure\((\d)\)")
STRETCH_REQUEST = re.compile(r" -> xdg_toplevel[@#]\d+\.set_(maximized|fullscreen)\(")
KEY_RELEASE = re.compile(r"wl_keyboard[@#]\d+\.key\(\d+, \d+, (\d+), 0\)")
POINTER = re.compile(r"wl_pointer[@#]\d+\.(enter|motion|leave)\((?:\d+, wl_surface[@#]\d+, |\d+, )?"
                     r"(?:(-?[\d.]+), (-?[\d.]+))?")
# Linux input codes of the keys the shortcuts start with.
KEY_CODES = {"super": 125, "F11": 87}


def magick(*args):
    # Quiet: a screen without the window yet has no bounding box to report.
    return subprocess.run(["convert", *map(str, args)], check=True, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout


def client_rectangle(path):
    """(x, y, width, height) of the pixels in the window's background colour:
    the client area, whose corners show that colour, wherever the compositor
    put it."""
    box = magick(path, "-fill", "black", "+opaque", "#C0C0FF", "-fill", "white", "-opaque", "#C0C0FF",
                 "-format", "%@", "info:")
    size, x, y = box.replace("+", " ").split()
    width, height = size.split("x")
    return int(x), int(y), int(width), int(height)


def differing_pixels(path, rectangle, reference):
    x, y, width, height = rectangle
    output = subprocess.run(["compare", "-metric", "AE", "(", path, "-crop", f"{width}x{height}+{x}+{y}",
                             "+repage", ")", reference, "null:"],
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    return float(output.split()[0])


def x11_first_screen(program, folder):
    """The settled first screen under X11, as a 481 x 424 picture."""
    reference = os.path.join(folder, "x11-first-screen.png")
    with XSession(program) as session:
        session.wait_for(lambda s: s.pixel(*BANKNOTE_PROBE) != BACKGROUND, timeout=20)
        session.run("import", "-window", session.window, reference)
    return reference


def start_weston(env, runtime_dir):
    """weston's desktop shell with its CPU renderer: no OpenGL driver needed,
    and the program's pixels reach the screen as they are."""
    weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={SCREEN[0]}",
                               f"--height={SCREEN[1]}", f"--socket={SOCKET}", "--idle-time=0", "--no-config"],
                              env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                              preexec_fn=die_with_this_script)
    return weston, []


def start_mutter(env, runtime_dir):
    """mutter as a nested Wayland compositor, without Xwayland; it needs a
    session bus."""
    bus, address = start_session_bus(runtime_dir)
    mutter = subprocess.Popen(["mutter", "--nested", "--wayland", "--no-x11", f"--wayland-display={SOCKET}"],
                              env=dict(env, DBUS_SESSION_BUS_ADDRESS=address, **gnome_settings(runtime_dir),
                                       MUTTER_DEBUG_DUMMY_MODE_SPECS=f"{SCREEN[0]}x{SCREEN[1]}"),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_this_script)
    return mutter, [bus]


def start_kwin(env, runtime_dir):
    """KDE's KWin in a window on the Xvfb display. Debian's kwin_wayland
    carries a file capability (to raise its own resource limits) that a
    container may refuse to grant, which keeps the binary from starting at
    all; a copy carries none. Its shortcuts come from a settings folder of
    this run's own, where full screen is on F11 (KDE leaves that unset)."""
    kwin = os.path.join(runtime_dir, "kwin_wayland")
    shutil.copy("/usr/bin/kwin_wayland", kwin)
    config = os.path.join(runtime_dir, "config")
    os.makedirs(config)
    with open(os.path.join(config, "kglobalshortcutsrc"), "w") as shortcuts:
        shortcuts.write("[kwin]\nWindow Fullscreen=F11,none,Make Window Fullscreen\n")
    bus, address = start_session_bus(runtime_dir)
    server = subprocess.Popen([kwin, "--x11-display", env["DISPLAY"], f"--width={SCREEN[0]}",
                               f"--height={SCREEN[1]}", f"--socket={SOCKET}", "--no-lockscreen"],
                              env=dict(env, DBUS_SESSION_BUS_ADDRESS=address, XDG_CONFIG_HOME=config),
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, preexec_fn=die_with_this_script)
    return server, [bus]


class Compositor(NamedTuple):
    start: Callable
    # Whether the window gets Qt's own title bar, or none from the program
    # (the compositor draws one if it has a decoration plugin), unless the
    # compositor says which.
    qt_title_bar: bool
    # The compositor's own maximise and full-screen shortcuts.
    shortcuts: tuple


COMPOSITORS = {
    "weston": Compositor(start_weston, True,
                         (("maximise shortcut", "super+shift+m"), ("full-screen shortcut", "super+shift+f"))),
    "mutter": Compositor(start_mutter, True, (("maximise shortcut", "super+Up"), ("full-screen shortcut", "F11"))),
    "kwin": Compositor(start_kwin, False, (("maximise shortcut", "super+Prior"), ("full-screen shortcut", "F11"))),
}


class WaylandSession:
    def __init__(self, program, folder, compositor):
        self.folder = folder
        self.runtime = tempfile.TemporaryDirectory(prefix="quiz-wayland-")
        self.xvfb, display = start_xvfb(f"{X_SCREEN[0]}x{X_SCREEN[1]}x24")
        self.processes = [self.xvfb]
        self.env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=self.runtime.name,
                        DBUS_SESSION_BUS_ADDRESS=no_session_bus(self.runtime.name))
        self.env.pop("QT_QPA_PLATFORM", None)
        self.run("xdotool", "mousemove", *BEYOND_OUTPUT)
        self.compositor = COMPOSITORS[compositor]
        server, self.buses = self.compositor.start(self.env, self.runtime.name)
        self.processes.insert(0, server)
        wait_until(lambda: os.path.exists(os.path.join(self.runtime.name, SOCKET)) and server.poll() is None,
                   30, f"{compositor}'s socket")
        # Into the output, away from where windows go: the compositor sees
        # the pointer enter, and without an X window manager the keyboard
        # follows the pointer into the compositor's window.
        self.run("xdotool", "mousemove", SCREEN[0] - 1, SCREEN[1] - 1)
        # The program sees only the compositor, and says everything it sends and receives.
        program_env = dict(self.env, QT_QPA_PLATFORM="wayland", WAYLAND_DISPLAY=SOCKET, WAYLAND_DEBUG="1")
        program_env.pop("DISPLAY")
        self.log_path = os.path.join(folder, "wayland.log")
        with open(self.log_path, "w") as log:
            self.program = subprocess.Popen([program], env=program_env, stdout=log, stderr=log,
                                            preexec_fn=die_with_this_script)
        self.processes.insert(0, self.program)

    def close(self):
        stop(self.processes)
        stop_session_bus(self.buses)
        self.runtime.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def run(self, *args):
        return subprocess.run([str(a) for a in args], env=self.env, check=True, stdout=subprocess.PIPE,
                              text=True).stdout

    def screenshot(self):
        path = os.path.join(self.folder, "screen.png")
        self.run("import", "-window", "root", path)
        rectangle = client_rectangle(path)
        return Screenshot(path, rectangle[:2]), rectangle

    def wait_for(self, condition, timeout=20.0):
        """Screenshots until condition(shot, client rectangle) holds or the
        program has ended or the time is up; gives the last one."""
        deadline = time.monotonic() + timeout
        while True:
            shot, rectangle = self.screenshot()
            if condition(shot, rectangle) or self.program.poll() is not None or time.monotonic() > deadline:
                return shot, rectangle

    def pointer(self):
        """Where the program was last told the pointer is, in its surface's
        coordinates; None when outside."""
        position = None
        for line in self.traffic():
            event = POINTER.search(line)
            if event:
                kind, x, y = event.groups()
                position = None if kind == "leave" else (round(float(x)), round(float(y)))
        return position

    def click(self, shot, x, y):
        """A real left click at client coordinates; the compositor's output
        sits at the Xvfb screen's top-left corner. The pointer leaves the
        compositor's output and comes back to the output's far corner, out of
        the window, and the click waits until the program knows where the
        pointer is: mutter's nested backend reports where the pointer enters
        a window, but not how it moves inside."""
        self.run("xdotool", "mousemove", *BEYOND_OUTPUT)
        self.run("xdotool", "mousemove", SCREEN[0] - 1, SCREEN[1] - 1)
        settles(lambda: self.pointer() is None, process=self.program)
        self.run("xdotool", "mousemove", shot.origin[0] + x, shot.origin[1] + y)
        offset = DECORATION_OFFSET if self.qt_title_bar() else (0, 0)
        target = (x + offset[0], y + offset[1])
        settles(lambda: self.pointer() == target, process=self.program)
        self.run("xdotool", "click", "1")

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "20", *keys)

    def qt_title_bar(self):
        modes = [mode.group(1) for mode in map(DECORATION_MODE.search, self.traffic()) if mode]
        return modes[-1] == "1" if modes else self.compositor.qt_title_bar

    def traffic(self):
        with open(self.log_path, errors="replace") as log:
            return log.read().splitlines()

    def answer(self, since, first_key):
        """How the compositor answered a request, judged from the traffic
        after line `since`: "stretched and let go" once it has configured the
        window larger than it is (maximised or full screen), later let it
        have its own size again and the window has acknowledged that;
        "refused" once a shortcut starting with first_key has been released
        without any of that, or the compositor has answered the window's own
        request with its normal size; None while neither is seen."""
        stretched = released = requested = False
        for line in self.traffic()[since:]:
            configure = CONFIGURE.search(line)
            key_release = KEY_RELEASE.search(line)
            requested = requested or STRETCH_REQUEST.search(line) is not None
            if configure:
                width, height = map(int, configure.groups())
                larger = width > FRAME[0] or height > FRAME[1]
                if requested and not stretched and not larger:
                    return "refused"
                stretched = stretched or larger
                released = stretched and not larger
            elif released and ACK.search(line):
                return "stretched and let go"
            elif key_release and not stretched and int(key_release.group(1)) == first_key:
                return "refused"
        return None


def normal_at_size(shot, rectangle):
    return rectangle[2:] == CLIENT and shot.pixel(*BANKNOTE_PROBE) != BACKGROUND


def decline(session, compositor, what, request, first_key=None):
    since = len(session.traffic())
    request()
    answered = settles(lambda: session.answer(since, first_key), process=session.program)
    answer = session.answer(since, first_key)
    check(answered, f"{compositor}, {what}: the compositor answered, either stretching the window and "
                    "letting it go again or refusing")
    shot, rectangle = session.wait_for(normal_at_size)
    check(session.program.poll() is None, f"{compositor}, {what}: the program is still running")
    check(rectangle[2:] == CLIENT, f"{compositor}, {what}: client area {rectangle[2:]}, expected {CLIENT}")
    print(f"{compositor}, {what}: {answer}", flush=True)
    return shot


def main():
    program, compositor = sys.argv[1], sys.argv[2]
    with tempfile.TemporaryDirectory(prefix="quiz-wayland-shots-") as folder:
        reference = x11_first_screen(program, folder)
        started = time.monotonic()
        with WaylandSession(program, folder, compositor) as session:
            shot, rectangle = session.wait_for(
                lambda s, r: normal_at_size(s, r) and differing_pixels(s.path, r, reference) == 0)
            check(rectangle[2:] == CLIENT, f"first screen: client area {rectangle[2:]}, expected {CLIENT}")
            difference = differing_pixels(shot.path, rectangle, reference)
            check(difference == 0, f"first screen: {difference:.0f} pixels differ from the X11 one")
            if os.environ.get("E2E_SCREENSHOTS"):
                session.run("cp", shot.path,
                            os.path.join(os.environ["E2E_SCREENSHOTS"], f"wayland-{compositor}-first-screen.png"))

            if session.qt_title_bar():
                # The button's square outline is drawn in the title bar's text colour.
                x, y, width, height = MAXIMISE_BUTTON
                drawn = shot.colours_in(x + 3, y + 3, width - 6, height - 6) > 1
                check(drawn, "Qt's title bar has a maximise button")
                if drawn:
                    shot = decline(session, compositor, "maximise button",
                                   lambda: session.click(shot, x + width // 2, y + height // 2))
            # The compositor's own shortcuts, to the window that has the keyboard.
            for what, keys in session.compositor.shortcuts:
                if session.program.poll() is None:
                    shot = decline(session, compositor, what, lambda: session.key(keys),
                                   KEY_CODES[keys.split("+")[0]])
            if session.program.poll() is not None:
                print(session.traffic()[-3:])
                return finish(f"wayland, {compositor}")

            session.click(shot, *TOP_TERM)
            shot, _ = session.wait_for(lambda s, r: s.pixel(*COIN_CENTRE) != WHITE)
            check(shot.pixel(*COIN_CENTRE) != WHITE, "a term selection shows a coin")
            session.key("shift+Tab", "Home", *["Down"] * GEORGE_WASHINGTON)
            shot, rectangle = session.wait_for(
                lambda s, r: s.pixel(*COIN_CENTRE) == WHITE and s.pixel(*BANKNOTE_PROBE) != BACKGROUND)
            check(shot.pixel(*COIN_CENTRE) == WHITE and shot.pixel(*BANKNOTE_PROBE) != BACKGROUND,
                  "Washington's pair is solved and brings his banknote")
            check(rectangle[2:] == CLIENT, f"after the game: client area {rectangle[2:]}, expected {CLIENT}")
            check(session.program.poll() is None, "the program is still running at the end")
            errors = [line for line in session.traffic() if "error" in line and "wl_display" in line]
            check(not errors, f"{compositor} reported no protocol error: {errors}")
        print(f"{compositor}: {time.monotonic() - started:.1f} s", flush=True)
    return finish(f"wayland, {compositor}")


if __name__ == "__main__":
    sys.exit(main())
