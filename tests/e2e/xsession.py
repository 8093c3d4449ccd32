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


def start_xvfb(screen):
    """A private Xvfb on a free display: (process, display name)."""
    read_fd, write_fd = os.pipe()
    xvfb = subprocess.Popen(
        ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", screen, "-nolisten", "tcp", "-auth", "/dev/null",
         "-noreset"],
        pass_fds=[write_fd], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
        preexec_fn=die_with_this_script)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        display = ":" + pipe.readline().strip()
    # Now and then (three times in many runs here) the program was refused
    # although Xvfb had named its display: start nothing until a client gets
    # in. With -noreset, that client leaving does not make Xvfb start over.
    def accepts_clients():
        return subprocess.run(["xdpyinfo", "-display", display], stdout=subprocess.DEVNULL,
                              stderr=subprocess.DEVNULL).returncode == 0
    if not settles(accepts_clients, 20.0, xvfb):
        raise RuntimeError(f"Xvfb on {display} does not accept clients (exit status {xvfb.poll()})")
    return xvfb, display


def no_session_bus(runtime_dir):
    """A D-Bus session address where nobody listens: the program's attempt to
    connect fails at once, and libdbus starts no bus of its own (dbus-launch,
    from dbus-x11, would otherwise outlive the program)."""
    return f"unix:path={runtime_dir}/bus"


def stop(processes):
    for process in processes:
        process.terminate()
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def settles(condition, timeout=20.0, process=None):
    """Waits for condition() to hold; whether it did before the time was up
    (or before process, if given, ended)."""
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline or (process and process.poll() is not None):
            return False
        time.sleep(0.05)
    return True


def wait_until(condition, timeout, what):
    if not settles(condition, timeout):
        raise RuntimeError(f"timed out waiting for {what}")


class XSession:
    """window_manager: a command run in the display before the program, such
    as openbox, with window_manager_env added to its environment.
    before_program(session): starts what must be there before the window,
    such as a screen reader."""

    def __init__(self, program, env=None, screen="1024x768x24", wrapper=(), window_manager=None,
                 window_manager_env=None, before_program=None, program_log=None, window_timeout=20.0):
        self.workdir = tempfile.TemporaryDirectory(prefix="quiz-e2e-")
        self.xvfb, self.display = start_xvfb(screen)
        self.helpers = [self.xvfb]
        self.env = dict(os.environ, DISPLAY=self.display)
        self.env.pop("QT_QPA_PLATFORM", None)
        self.env["XDG_RUNTIME_DIR"] = self.workdir.name
        self.env["DBUS_SESSION_BUS_ADDRESS"] = no_session_bus(self.workdir.name)
        self.env.update(env or {})
        if window_manager:
            self.start_window_manager(window_manager, window_manager_env or {})
        if before_program:
            before_program(self)
        # wrapper: a command that runs the program, such as strace with its options.
        # program_log: a file for what the program writes to its output.
        output = open(program_log, "w") if program_log else None
        self.program = subprocess.Popen([*wrapper, program], env=self.env, stdout=output, stderr=output,
                                        preexec_fn=die_with_this_script)
        if output:
            output.close()
        self.window = self.wait_for_window(window_timeout)
        self.run("xdotool", "windowfocus", "--sync", self.window)

    def start_window_manager(self, command, extra_env):
        log_path = os.path.join(self.workdir.name, "window-manager.log")
        with open(log_path, "w") as log:
            manager = subprocess.Popen(command, env=dict(self.env, **extra_env), stdout=log, stderr=log,
                                       preexec_fn=die_with_this_script)
        self.helpers.insert(0, manager)

        def running():
            if manager.poll() is not None:
                with open(log_path, errors="replace") as log:
                    raise RuntimeError(f"{command[0]} exited with {manager.returncode}:\n{log.read()}")
            # An EWMH window manager names itself on the root window once it runs.
            return "window id" in subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.env,
                                                 stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True).stdout
        wait_until(running, 30, f"{command[0]} to start")

    def close(self):
        stop([self.program, *self.helpers])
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
            titled = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "История"],
                                    env=self.env, stdout=subprocess.PIPE, text=True).stdout.split()
            # mutter from version 44 on draws title bars in windows of a
            # helper process, which bear the program's title too.
            found = [window for window in titled if "presidents-quiz" in subprocess.run(
                ["xprop", "-id", window, "WM_CLASS"], env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                text=True).stdout]
            if found:
                return found[0]
            time.sleep(0.05)
        raise RuntimeError("the window did not appear")

    def origin(self):
        """Top-left corner of the window's client area on the screen. From
        xwininfo: xdotool counts the window's offset within its frame twice,
        which shows where that offset is not zero (mutter 48 here)."""
        values = dict(line.strip().split(":", 1) for line in self.run("xwininfo", "-id", self.window).splitlines()
                      if line.strip().startswith("Absolute upper-left"))
        return int(values["Absolute upper-left X"]), int(values["Absolute upper-left Y"])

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

    def raw_rgb(self, x, y, width, height):
        """The bytes of a client rectangle, 8-bit RGB, row by row."""
        return subprocess.run(
            ["convert", self.path, "-crop", f"{width}x{height}+{x + self.origin[0]}+{y + self.origin[1]}",
             "+repage", "-depth", "8", "rgb:-"], check=True, stdout=subprocess.PIPE).stdout
