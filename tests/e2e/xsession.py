"""A private X display with the real program in it, driven by xdotool and
checked from screenshots (ImageMagick). Standard library only."""

import ctypes
import os
import signal
import subprocess
import tempfile
import time

PR_SET_PDEATHSIG = 1


def die_with_this_script(death_signal=signal.SIGTERM):
    """Run in a child before it starts: the kernel ends it when this script
    ends, even when a test runner kills the script outright."""
    ctypes.CDLL(None, use_errno=True).prctl(PR_SET_PDEATHSIG, death_signal)


class XSession:
    def __init__(self, program, env=None, screen="1024x768x24", wrapper=(), before_program=None):
        self.workdir = tempfile.TemporaryDirectory(prefix="quiz-e2e-")
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten", "tcp", "-auth", "/dev/null"],
            pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=die_with_this_script)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            self.display = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env["XDG_RUNTIME_DIR"] = self.workdir.name
        self.env.update(env or {})
        # before_program(session): starts what must be there before the window, such as a screen reader.
        if before_program:
            before_program(self)
        # wrapper: a command that runs the program, such as strace with its options.
        self.program = subprocess.Popen([*wrapper, program], env=self.env, preexec_fn=die_with_this_script)
        self.window = self.wait_for_window()
        self.run("xdotool", "windowfocus", "--sync", self.window)

    def close(self):
        for process in (self.program, self.xvfb):
            process.terminate()
            try:
                process.wait(timeout=5)
            except subprocess.TimeoutExpired:
                process.kill()
        self.workdir.cleanup()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()

    def run(self, *args):
        return subprocess.run([str(a) for a in args], env=self.env, check=True,
                              stdout=subprocess.PIPE, text=True).stdout

    def wait_for_window(self, timeout=20.0):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            if self.program.poll() is not None:
                raise RuntimeError(f"the program exited with {self.program.returncode}")
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "История"],
                                   env=self.env, stdout=subprocess.PIPE, text=True).stdout.split()
            if found:
                return found[0]
            time.sleep(0.05)
        raise RuntimeError("the window did not appear")

    def origin(self):
        """Top-left corner of the window's client area on the screen."""
        values = dict(line.split("=", 1) for line in
                      self.run("xdotool", "getwindowgeometry", "--shell", self.window).split())
        return int(values["X"]), int(values["Y"])

    def click(self, x, y, settle=0.08):
        """A real left click at client coordinates."""
        self.run("xdotool", "mousemove", "--window", self.window, x, y, "click", "1")
        time.sleep(settle)

    def key(self, *keys, settle=0.05):
        self.run("xdotool", "key", "--delay", "20", *keys)
        time.sleep(settle)

    def wait_for(self, condition, timeout=5.0):
        """Screenshots until condition(shot) holds or the time is up; gives
        the last one, so a slow machine waits instead of failing."""
        deadline = time.monotonic() + timeout
        while True:
            shot = self.screenshot()
            if condition(shot) or time.monotonic() > deadline:
                return shot

    def screenshot(self, name="shot.png"):
        path = os.path.join(self.workdir.name, name)
        self.run("import", "-window", "root", path)
        return Screenshot(path, self.origin())


class Screenshot:
    def __init__(self, path, origin):
        self.path = path
        self.origin = origin

    def pixel(self, x, y):
        """(r, g, b) at client coordinates."""
        text = subprocess.run(
            ["convert", self.path, "-format", f"%[fx:int(255*p{{{x + self.origin[0]},{y + self.origin[1]}}}.r)],"
             f"%[fx:int(255*p{{{x + self.origin[0]},{y + self.origin[1]}}}.g)],"
             f"%[fx:int(255*p{{{x + self.origin[0]},{y + self.origin[1]}}}.b)]", "info:"],
            check=True, stdout=subprocess.PIPE, text=True).stdout
        return tuple(int(v) for v in text.split(","))

    def colours_in(self, x, y, width, height):
        """How many distinct colours a client rectangle holds."""
        text = subprocess.run(
            ["convert", self.path, "-crop", f"{width}x{height}+{x + self.origin[0]}+{y + self.origin[1]}",
             "+repage", "-format", "%k", "info:"], check=True, stdout=subprocess.PIPE, text=True).stdout
        return int(text)
