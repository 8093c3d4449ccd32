#!/usr/bin/python3
"""End to end under a real Wayland compositor. weston draws into a private
Xvfb through its X11 backend, which also hands it Xvfb's mouse and keyboard,
and the program runs in it as a Wayland client through qt6-wayland, with
the title bar Qt draws itself. The first screen must be pixel for pixel the
one the program draws under X11. The maximise button of that title bar and
weston's full-screen shortcut must each leave the program running with its
481 x 424 client area, and a game must still play afterwards.

The program's Wayland traffic (WAYLAND_DEBUG) shows when weston has asked
for a maximised or full-screen window and when it has let it go again."""

import os
import re
import subprocess
import sys
import tempfile
import time

from xsession import XSession, Screenshot, die_with_this_script, no_session_bus, settles, start_xvfb, stop, wait_until
from checks import check, finish
from play_full_game import BACKGROUND, BANKNOTE_PROBE, COIN_CENTRE, TOP_TERM, WHITE

CLIENT = (481, 424)
SCREEN = (1024, 768)
SOCKET = "quiz-wayland"
# Qt's own title bar (qt6-wayland's "bradient" decoration): 30 pixels high
# above the client area, buttons 18 pixels wide, 5 apart and 8 from the
# window's right edge, which lies 3 pixels right of the client area.
MAXIMISE_BUTTON = (CLIENT[0] + 3 - 8 - 18 - 5 - 18, -30 + 6, 18, 18)
GEORGE_WASHINGTON = 9  # in the sorted name list
CONFIGURE = re.compile(r"xdg_toplevel@\d+\.configure\((\d+), (\d+),")
ACK = re.compile(r" -> xdg_surface@\d+\.ack_configure\(")


def magick(*args):
    # Quiet: a screen without the window yet has no bounding box to report.
    return subprocess.run(["convert", *map(str, args)], check=True, stdout=subprocess.PIPE,
                          stderr=subprocess.DEVNULL, text=True).stdout


def client_rectangle(path):
    """(x, y, width, height) of the pixels in the window's background colour:
    the client area, whose corners show that colour, wherever weston put it."""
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


class WestonSession:
    def __init__(self, program, folder):
        self.folder = folder
        self.runtime = tempfile.TemporaryDirectory(prefix="quiz-wayland-")
        self.xvfb, display = start_xvfb(f"{SCREEN[0]}x{SCREEN[1]}x24")
        self.processes = [self.xvfb]
        self.env = dict(os.environ, DISPLAY=display, XDG_RUNTIME_DIR=self.runtime.name,
                        DBUS_SESSION_BUS_ADDRESS=no_session_bus(self.runtime.name))
        self.env.pop("QT_QPA_PLATFORM", None)
        # The CPU renderer: no OpenGL driver needed, and the program's pixels
        # reach the screen as they are.
        weston = subprocess.Popen(["weston", "--backend=x11-backend.so", "--use-pixman", f"--width={SCREEN[0]}",
                                   f"--height={SCREEN[1]}", f"--socket={SOCKET}", "--idle-time=0", "--no-config"],
                                  env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                  preexec_fn=die_with_this_script)
        self.processes.insert(0, weston)
        wait_until(lambda: os.path.exists(os.path.join(self.runtime.name, SOCKET)) and weston.poll() is None,
                   30, "weston's socket")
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
        self.runtime.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def run(self, *args):
        return subprocess.run([str(a) for a in args], env=self.env, check=True, stdout=subprocess.PIPE,
                              text=True).stdout

    def screenshot(self):
        path = os.path.join(self.folder, "weston.png")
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

    def click(self, shot, x, y):
        """A real left click at client coordinates: weston's output fills the
        Xvfb screen from its top-left corner."""
        self.run("xdotool", "mousemove", shot.origin[0] + x, shot.origin[1] + y, "click", "1")

    def key(self, *keys):
        self.run("xdotool", "key", "--delay", "20", *keys)

    def traffic(self):
        with open(self.log_path, errors="replace") as log:
            return log.read().splitlines()

    def stretched_and_back(self, since):
        """Whether, after line `since` of the traffic, weston configured the
        window at a size of its own (maximised or full screen) and later let
        the window choose its size again (0 x 0), and the window acknowledged
        that."""
        stretched = released = False
        for line in self.traffic()[since:]:
            configure = CONFIGURE.search(line)
            if configure:
                sized = configure.groups() != ("0", "0")
                stretched = stretched or sized
                released = stretched and not sized
            elif released and ACK.search(line):
                return True
        return False


def normal_at_size(shot, rectangle):
    return rectangle[2:] == CLIENT and shot.pixel(*BANKNOTE_PROBE) != BACKGROUND


def decline(session, what, request):
    since = len(session.traffic())
    request()
    finished = settles(lambda: session.stretched_and_back(since), process=session.program)
    check(finished, f"{what}: weston stretched the window and let it go again")
    shot, rectangle = session.wait_for(normal_at_size)
    check(session.program.poll() is None, f"{what}: the program is still running")
    check(rectangle[2:] == CLIENT, f"{what}: client area {rectangle[2:]}, expected {CLIENT}")
    return shot


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="quiz-wayland-shots-") as folder:
        reference = x11_first_screen(program, folder)
        with WestonSession(program, folder) as session:
            shot, rectangle = session.wait_for(
                lambda s, r: normal_at_size(s, r) and differing_pixels(s.path, r, reference) == 0)
            check(rectangle[2:] == CLIENT, f"first screen: client area {rectangle[2:]}, expected {CLIENT}")
            difference = differing_pixels(shot.path, rectangle, reference)
            check(difference == 0, f"first screen: {difference:.0f} pixels differ from the X11 one")
            if os.environ.get("E2E_SCREENSHOTS"):
                session.run("cp", shot.path, os.path.join(os.environ["E2E_SCREENSHOTS"], "wayland-first-screen.png"))

            # The button's square outline is drawn in the title bar's text colour.
            x, y, width, height = MAXIMISE_BUTTON
            drawn = shot.colours_in(x + 3, y + 3, width - 6, height - 6) > 1
            check(drawn, "Qt's title bar has a maximise button")
            if drawn:
                shot = decline(session, "maximise button", lambda: session.click(shot, x + width // 2, y + height // 2))
            # weston's own shortcut for full screen, to the window that has the keyboard.
            if session.program.poll() is None:
                shot = decline(session, "full-screen shortcut", lambda: session.key("super+shift+f"))
            if session.program.poll() is not None:
                print(session.traffic()[-3:])
                return finish("wayland")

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
            check(not errors, f"weston reported no protocol error: {errors}")
    return finish("wayland")


if __name__ == "__main__":
    sys.exit(main())
