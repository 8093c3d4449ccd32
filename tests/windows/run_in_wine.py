#!/usr/bin/python3
"""Runs one Windows test program under Wine in a fresh prefix, with Qt's and
the compiler's DLLs found where they were built, and passes on its output and
exit status.
    run_in_wine.py --plugin-dir DIR --dll-dir DIR... PROGRAM [ARGUMENTS...]"""

import argparse
import os
import subprocess
import sys

from wine import WINE, WinePrefix, qt_variables, windows_path


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--plugin-dir", required=True)
    parser.add_argument("--dll-dir", action="append", default=[])
    parser.add_argument("program")
    parser.add_argument("arguments", nargs=argparse.REMAINDER)
    options = parser.parse_args()

    with WinePrefix() as prefix:
        env = dict(prefix.env, WINEPATH=";".join(windows_path(d) for d in options.dll_dir),
                   # Without a console window, Qt on Windows reports to the
                   # debugger's log instead of the output CTest reads.
                   **qt_variables(PLUGIN_PATH=windows_path(options.plugin_dir), FORCE_STDERR_LOGGING="1",
                                  QPA_PLATFORM=os.environ.get("QT_QPA_PLATFORM", "windows")))
        status = subprocess.run([WINE, options.program, *options.arguments], env=env).returncode
    return status


if __name__ == "__main__":
    sys.exit(main())
