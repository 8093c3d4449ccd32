#!/usr/bin/python3
"""The program writes nothing and talks to nobody but the X server (and the
D-Bus session or accessibility bus, if there is one): a whole game played in
a private X display under strace, then every open for writing, every file
created, renamed or removed and every socket is judged from the trace."""

import os
import re
import signal
import sys
import tempfile

from play_full_game import PRESIDENTS, TOP_TERM
from xsession import XSession

TRACED = "execve,open,openat,creat,socket,connect,rename,renameat,renameat2,unlink,unlinkat,mkdir,mkdirat"

# Character devices a program may open read-write without storing anything.
DEVICES = {"/dev/null", "/dev/tty"}
SYSCALL = re.compile(r"^(\d+) (\w+)\((.*)\)\s+=\s+(-?\d+|\?)")
WRITE_FLAGS = ("O_WRONLY", "O_RDWR", "O_CREAT", "O_TRUNC", "O_APPEND")


def allowed_socket_path(path, display):
    """The X server's socket for our display, or a D-Bus bus."""
    number = display.lstrip(":").split(".")[0]
    if path.lstrip("@") == f"/tmp/.X11-unix/X{number}":
        return True
    return path.endswith("/bus") or "dbus" in path or "at-spi" in path


def judge(lines, display, program, runtime):
    faults = []
    for line in lines:
        match = SYSCALL.match(line)
        if not match:
            continue
        pid, call, args, result = match.groups()
        where = f"pid {pid}: {call}({args}) = {result}"
        if call == "execve":
            # Only the program itself. libdbus tries "dbus-launch --autolaunch"
            # when there is no session bus; that would start a bus daemon.
            if result == "0" and f'"{program}"' not in args.split(",")[0]:
                faults.append("started another program: " + where)
        elif call in ("open", "openat", "creat"):
            path = re.search(r'"([^"]*)"', args)
            path = path.group(1) if path else "?"
            writes = call == "creat" or any(flag in args for flag in WRITE_FLAGS)
            if writes and path not in DEVICES:
                faults.append("opened for writing: " + where)
        elif call.startswith(("rename", "unlink", "mkdir")):
            # Qt makes sure its runtime folder exists; it is there already.
            if call == "mkdir" and args.startswith(f'"{runtime}"') and line.rstrip().endswith("EEXIST (File exists)"):
                continue
            faults.append("changed the file system: " + where)
        elif call == "socket":
            if "AF_UNIX" not in args and "AF_LOCAL" not in args:
                faults.append("non-local socket: " + where)
        elif call == "connect":
            path = re.search(r'sun_path=(@?)"([^"]*)"', args)
            if not path:
                faults.append("connection to something other than a local socket: " + where)
            elif not allowed_socket_path(path.group(1) + path.group(2), display):
                faults.append("connection to an unexpected local socket: " + where)
    return faults


def judge_catches_faults():
    """The judge itself must fail on what it is there to catch."""
    bad = ['1 openat(AT_FDCWD, "/root/.cache/x", O_WRONLY|O_CREAT|O_TRUNC, 0666) = 5',
           '1 creat("/tmp/x", 0644) = 5',
           '1 rename("/tmp/a", "/tmp/b") = 0',
           '1 socket(AF_INET, SOCK_STREAM, IPPROTO_TCP) = 4',
           '1 connect(4, {sa_family=AF_UNIX, sun_path="/run/other.sock"}, 110) = 0',
           '1 execve("/usr/bin/dbus-launch", ["dbus-launch"], 0x0 /* 1 var */) = 0']
    good = ['1 openat(AT_FDCWD, "/usr/share/fonts/x.ttf", O_RDONLY|O_CLOEXEC) = 5',
            '1 connect(3, {sa_family=AF_UNIX, sun_path=@"/tmp/.X11-unix/X5"}, 20) = 0',
            '1 mkdir("/run/q", 0700) = -1 EEXIST (File exists)']
    return len(judge(bad, ":5", "/q", "/run/q")) == len(bad) and not judge(good, ":5", "/q", "/run/q")


def play(session):
    """All 36 pairs with the mouse and keyboard, then Clear and one more pair."""
    names_left = sorted((name for name, _ in PRESIDENTS), key=str.casefold)
    for name, _ in PRESIDENTS:
        session.click(*TOP_TERM, settle=0.02)
        session.key("shift+Tab", "Home", *["Down"] * names_left.index(name), settle=0.02)
        names_left.remove(name)
    session.click(368 + 40, 12)                     # Clear
    session.click(*TOP_TERM)
    session.click(8 + 60, 32 + 8)                   # the top name


def main():
    program = sys.argv[1]
    if not judge_catches_faults():
        print("FAIL: the trace judge misses faults")
        return 1
    with tempfile.TemporaryDirectory(prefix="quiz-strace-") as folder:
        log = os.path.join(folder, "trace")
        # One file per process, so that no call is split across lines.
        wrapper = ["strace", "-f", "-ff", "-qq", "-s", "256", "-o", log, "-e", "trace=" + TRACED]
        with XSession(program, wrapper=wrapper) as session:
            play(session)
            shot = session.screenshot()
            if shot.pixel(274, 82) == (255, 255, 255):
                print("FAIL: the game did not respond (the last pair shows no coin)")
                return 1
            display = session.display
            # End the program itself, not strace, so the trace is complete.
            pid = int(session.run("xdotool", "getwindowpid", session.window))
            os.kill(pid, signal.SIGTERM)
            session.program.wait(timeout=30)
        lines = []
        for name in sorted(os.listdir(folder)):
            pid = name.rsplit(".", 1)[-1]
            with open(os.path.join(folder, name), encoding="utf-8", errors="replace") as trace:
                lines += [f"{pid} {line}" for line in trace]
        runtime = session.env["XDG_RUNTIME_DIR"]

    faults = judge(lines, display, program, runtime)
    for fault in faults:
        print("FAIL:", fault)
    print(f"strace: {len(lines)} calls traced, {len(faults)} faults")
    return 1 if faults or len(lines) < 10 else 0


if __name__ == "__main__":
    sys.exit(main())
