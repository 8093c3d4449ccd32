"""A private D-Bus session with the AT-SPI accessibility bus, for the tests
that look at the program the way a screen reader does."""

import os
import signal
import subprocess

from xsession import die_with_this_script


def start_session_bus(runtime_dir):
    """A bare session bus, (process, address), in a process group of its own
    that also holds the services the bus starts."""
    read_fd, write_fd = os.pipe()
    bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--nopidfile", f"--print-address={write_fd}"],
                           pass_fds=[write_fd], start_new_session=True, preexec_fn=die_with_this_script,
                           env=dict(os.environ, XDG_RUNTIME_DIR=runtime_dir),
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_fd)
    with os.fdopen(read_fd) as pipe:
        return bus, pipe.readline().strip()


def start_private_bus(runtime_dir):
    """A session bus of our own; its address goes into our environment, so
    pyatspi, the bus launcher, a screen reader and the program all use it.
    The accessibility bus puts its socket in XDG_RUNTIME_DIR, private too, so
    that tests running side by side never meet. Settings stay in memory: a
    screen reader turns accessibility on through the bus launcher, which must
    not write that into the user's own settings."""
    os.environ["XDG_RUNTIME_DIR"] = runtime_dir
    os.environ["GSETTINGS_BACKEND"] = "memory"
    bus, os.environ["DBUS_SESSION_BUS_ADDRESS"] = start_session_bus(runtime_dir)
    # The accessibility bus, with the registry that screen readers query.
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"],
                                start_new_session=True, preexec_fn=die_with_this_script,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    return [launcher, bus]


def stop(processes):
    # Each was started as the leader of its own process group, which holds
    # what it started in turn: the accessibility bus and the registry.
    for process in processes:
        try:
            os.killpg(process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            process.wait(timeout=5)
        except subprocess.TimeoutExpired:
            os.killpg(process.pid, signal.SIGKILL)
            process.wait()
