#!/usr/bin/python3
"""The installer under Wine, in a private X server and a fresh Wine prefix:
a silent install for the current user puts the program, its Start-menu and
desktop shortcuts and its entry in the list of installed programs in place;
the program starts from the Start-menu shortcut and shows its window; the
silent uninstall named in that entry removes every file and key the
installer made."""

import os
import re
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from checks import check, finish                        # noqa: E402
from xsession import settles, start_xvfb, stop          # noqa: E402
from wine import WINE, WinePrefix, windows_path         # noqa: E402

SHORTCUT = "История - USA президенти, монети, банкноти.lnk"
UNINSTALL_KEY = r"HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\presidents-quiz"


def registry_values(prefix, key):
    """{name: data} of a key's values, or None when there is no such key. Read
    from an exported .reg file: reg query prints in the console's code page,
    which has no Cyrillic."""
    exported = os.path.join(prefix.path, "exported.reg")
    result = subprocess.run([WINE, "reg", "export", key, windows_path(exported), "/y"], env=prefix.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    if result.returncode != 0:
        return None
    with open(exported, encoding="utf-16") as registry:
        lines = registry.read().splitlines()
    os.remove(exported)
    values = {}
    for line in lines:
        if line.startswith('"') and '"=' in line:
            name, data = line[1:].split('"=', 1)
            values[name] = re.sub(r"\\(.)", r"\1", data[1:-1]) if data.startswith('"') else data
    return values


def user_folder(prefix, *parts):
    users = prefix.drive_c("users")
    user = next(name for name in os.listdir(users) if name not in ("Public", "Default"))
    return os.path.join(users, user, *parts)


def window_shown(env):
    return subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "История"], env=env,
                          stdout=subprocess.PIPE, text=True).stdout.split()


def main():
    setup = os.path.abspath(sys.argv[1])
    xvfb, display = start_xvfb("1024x768x24")
    try:
        with WinePrefix(display) as prefix:
            before = prefix.files_and_keys()
            started = time.monotonic()
            prefix.run(windows_path(setup), "/S", timeout=300)
            prefix.settle()
            print(f"silent install: {time.monotonic() - started:.1f} s")

            start_menu = user_folder(prefix, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu", "Programs")
            shortcut = os.path.join(start_menu, SHORTCUT)
            program = user_folder(prefix, "AppData", "Local", "Programs", "presidents-quiz", "presidents-quiz.exe")
            check(os.path.isfile(program), f"the program is installed for the user: {program}")
            check(os.path.isfile(shortcut), f"the Start-menu shortcut is there: {shortcut}")
            check(os.path.isfile(user_folder(prefix, "Desktop", SHORTCUT)), "the desktop shortcut is there")
            entry = registry_values(prefix, UNINSTALL_KEY) or {}
            check(entry.get("DisplayName") == "История - USA президенти",
                  f"the list of installed programs names the quiz: {entry}")
            quiet_uninstall = entry.get("QuietUninstallString", "")
            check("uninstall.exe" in quiet_uninstall and "/S" in quiet_uninstall,
                  f"the entry has a silent uninstaller: {quiet_uninstall!r}")
            check(registry_values(prefix, UNINSTALL_KEY.replace("HKCU", "HKLM", 1)) is None,
                  "nothing is registered for all users")

            # The program from its shortcut, as a pupil starts it.
            # start returns once the program runs.
            subprocess.run([WINE, "start", "/unix", shortcut], env=prefix.env, check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            check(settles(lambda: window_shown(prefix.env), 120), "the installed program shows its window")
            prefix.end_programs()

            # The uninstaller runs a copy of itself and returns at once:
            # settle() waits for the copy.
            uninstaller = quiet_uninstall.split('"')[1] if quiet_uninstall.startswith('"') else ""
            arguments = quiet_uninstall.split('"')[2].split() if uninstaller else []
            check(bool(uninstaller), "the silent uninstaller is quoted")
            if uninstaller:
                started = time.monotonic()
                prefix.run(uninstaller, *arguments, timeout=300)
                prefix.settle()
                print(f"silent uninstall: {time.monotonic() - started:.1f} s")
            after = prefix.files_and_keys()
            # Allowed to stay: the uninstaller's copy of itself in the user's
            # Temp folder, which it cannot delete while it runs and leaves
            # for Windows to delete at the next start, as every NSIS
            # uninstaller does; and the Uninstall key that holds every
            # program's entry.
            left = sorted(item for item in after - before
                          if not re.fullmatch(r"drive_c/users/[^/]+/Temp/~nsu\d*\.tmp/Un\w*\.exe", item)
                          and item != r"user.reg: [Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall]")
            check(not left, f"the uninstaller left these behind: {left}")
            check(registry_values(prefix, UNINSTALL_KEY) is None, "the uninstall entry is gone")
    finally:
        stop([xvfb])
    return finish("installer under Wine")


if __name__ == "__main__":
    sys.exit(main())
