"""A fresh Wine prefix for one test: made ready before the test, removed
after it. Times New Roman, the window's font, is Liberation Serif (its metric
twin) in this prefix only. Standard library only."""

import os
import shutil
import subprocess
import tempfile

# Debian's "wine" wrapper asks for the 32-bit Wine on every start; the quiz
# and its tests are 64-bit only.
WINE = "/usr/lib/wine/wine64" if os.path.exists("/usr/lib/wine/wine64") else "wine"
WINESERVER = "/usr/lib/wine/wineserver" if os.path.exists("/usr/lib/wine/wineserver") else "wineserver"


def qt_variables(**values):
    """Qt's environment variables for a Windows program: Wine hands on no
    QT_* variable of Linux's, only WINEQT_* ones under their own name."""
    return {f"WINEQT_{name}": value for name, value in values.items()}


def windows_path(unix_path):
    """Wine's drive Z: is the Unix root."""
    return "Z:" + os.path.abspath(unix_path).replace("/", "\\")


class WinePrefix:
    def __init__(self, display=None):
        self.path = tempfile.mkdtemp(prefix="quiz-wine-")
        # A home of its own: Wine links the prefix's Desktop and Documents to
        # the home's, and the tests must not put shortcuts on the real one.
        home = os.path.join(self.path, "home")
        os.mkdir(home)
        self.env = dict(os.environ, WINEPREFIX=self.path, WINEARCH="win64", WINEDEBUG="-all", HOME=home,
                        # No offer to download Mono or Gecko, which nothing here
                        # uses, and no Linux menu entries for Windows shortcuts.
                        WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d")
        for name in [name for name in self.env if name == "WINEPATH" or name.startswith("WINEQT_")]:
            self.env.pop(name)
        if display:
            self.env["DISPLAY"] = display
        else:
            self.env.pop("DISPLAY", None)
        try:
            self.run("wineboot", "--init")
            self.run("reg", "add", r"HKCU\Software\Wine\Fonts\Replacements", "/v", "Times New Roman",
                     "/t", "REG_SZ", "/d", "Liberation Serif", "/f")
            # A crash ends the program with a backtrace in its output, and
            # no dialog waits for a click that never comes.
            self.run("reg", "add", r"HKCU\Software\Wine\WineDbg", "/v", "ShowCrashDialog", "/t", "REG_DWORD",
                     "/d", "0", "/f")
            self.settle()
        except BaseException:
            self.remove()
            raise

    def run(self, *args, env=None, **kwargs):
        return subprocess.run([WINE, *args], env=dict(self.env, **(env or {})), check=True,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kwargs)

    def settle(self):
        """Waits until every Wine process of this prefix has ended and Wine
        has written its registry to the prefix's files."""
        subprocess.run([WINESERVER, "-w"], env=self.env, check=True)

    def files_and_keys(self):
        """Every file in the prefix, and every registry key Wine has written."""
        self.settle()
        found = set()
        for folder, _, files in os.walk(self.path):
            found.update(os.path.relpath(os.path.join(folder, f), self.path) for f in files)
        for hive in ("system.reg", "user.reg", "userdef.reg"):
            with open(os.path.join(self.path, hive), encoding="utf-8", errors="replace") as registry:
                found.update(f"{hive}: {line.split(']')[0]}]" for line in registry if line.startswith("["))
        return found

    def drive_c(self, *parts):
        return os.path.join(self.path, "drive_c", *parts)

    def end_programs(self):
        """Ends every program running in this prefix."""
        subprocess.run([WINESERVER, "-k"], env=self.env, stderr=subprocess.DEVNULL)
        subprocess.run([WINESERVER, "-w"], env=self.env)

    def remove(self):
        self.end_programs()
        shutil.rmtree(self.path, ignore_errors=True)

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.remove()
