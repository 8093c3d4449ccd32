#!/usr/bin/python3
"""The Windows program under Wine, from its unpacked zip with no other DLL
path, in a private X server and a fresh Wine prefix: the whole game of the
Linux end-to-end test with real clicks and keys, and on top of it
- every status text, told from a screenshot: the real window's status line
  is drawn with each expected text in the same prefix beforehand, so the
  program's must match one of them pixel for pixel;
- the first screen against the Linux program's (the README's picture),
  within a stated tolerance for text, which Windows draws differently;
- the client area is 481 x 424 from the first screen to the end;
- the DLLs the program loads are exactly those in the zip;
- the game writes no file and no registry key."""

import argparse
import os
import subprocess
import sys
import tempfile
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))

from checks import check, finish                      # noqa: E402
from play_full_game import REWARDED_ROWS, play_full_game  # noqa: E402
from presidents import PRESIDENTS                     # noqa: E402
from xsession import XSession                         # noqa: E402
from wine import WINE, WinePrefix, qt_variables, windows_path  # noqa: E402

CLIENT_SIZE = (481, 424)
# The status line, but for its bottom row, which the banknote viewer covers
# while it shows.
STATUS_TEXT = (80, 136, 305, 24)
# Text is drawn by GDI here and by FreeType on Linux: the same glyphs, other
# grey edges. Pixels may differ by up to this much in any channel...
CLOSE_ENOUGH = 24
# ...and this share of the window may differ by more (the text's own pixels
# and a pixel's shift of a word here and there).
MOST_DIFFERING_SHARE = 0.06


def expected_status_texts():
    texts = ["президент, партия, мандат"]
    for row, (name, term, party) in enumerate(PRESIDENTS):
        texts.append(f"мандат {term} - {party}")
        texts.append(f"{row + 1} - {name} {term}" if row in REWARDED_ROWS else f"{name} - {party}")
    return texts


def raw_rgb(image_path):
    return subprocess.run(["convert", image_path, "-depth", "8", "rgb:-"], check=True, stdout=subprocess.PIPE).stdout


def client_size(session):
    values = dict(line.strip().split(":", 1) for line in session.run("xwininfo", "-id", session.window).splitlines()
                  if line.strip().startswith(("Width:", "Height:")))
    return int(values["Width"]), int(values["Height"])


def differing_share(windows, linux):
    """The share of pixels that differ by more than CLOSE_ENOUGH in a channel."""
    differing = sum(1 for i in range(0, len(linux), 3)
                    if max(abs(windows[i + c] - linux[i + c]) for c in range(3)) > CLOSE_ENOUGH)
    return differing / (len(linux) // 3)


def check_first_screen(session, linux_picture):
    linux = raw_rgb(linux_picture)
    if not check(len(linux) == CLIENT_SIZE[0] * CLIENT_SIZE[1] * 3, "the Linux first screen is 481 x 424"):
        return
    # Wine maps the window before Qt has painted it: wait for the picture.
    shot = session.wait_for(lambda s: differing_share(s.raw_rgb(0, 0, *CLIENT_SIZE), linux) <= MOST_DIFFERING_SHARE,
                            timeout=30)
    share = differing_share(shot.raw_rgb(0, 0, *CLIENT_SIZE), linux)
    print(f"first screen: {share:.2%} of the pixels differ from Linux by more than {CLOSE_ENOUGH}")
    check(share <= MOST_DIFFERING_SHARE,
          f"first screen: {share:.2%} of the pixels differ from Linux's, more than {MOST_DIFFERING_SHARE:.0%}")


def check_client_size(session, when):
    check(client_size(session) == CLIENT_SIZE, f"{when}: the client area is {client_size(session)}, not 481 x 424")


def loaded_dlls(log_path, folder):
    """The DLLs Wine loaded from the program's folder (WINEDEBUG=+loaddll)."""
    windows_folder = windows_path(folder).lower()
    loaded = set()
    with open(log_path, encoding="utf-8", errors="replace") as log:
        for line in log:
            if "Loaded L\"" not in line:
                continue
            path = line.split('Loaded L"', 1)[1].split('"', 1)[0].replace("\\\\", "\\").lower()
            if path.startswith(windows_folder + "\\") and path.endswith(".dll"):
                loaded.add(path[len(windows_folder) + 1:].replace("\\", "/"))
    return loaded


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--zip", required=True)
    parser.add_argument("--linux-first-screen", required=True)
    parser.add_argument("--status-line-pictures", required=True, help="the drawing tool, built for Windows")
    parser.add_argument("--plugin-dir", required=True)
    parser.add_argument("--dll-dir", action="append", default=[])
    options = parser.parse_args()

    work = tempfile.TemporaryDirectory(prefix="quiz-wine-game-")
    with zipfile.ZipFile(options.zip) as archive:
        archive.extractall(work.name)
        top_folders = {name.split("/")[0] for name in archive.namelist()}
        zipped_dlls = {name.split("/", 1)[1].lower() for name in archive.namelist() if name.lower().endswith(".dll")}
    check(len(top_folders) == 1, f"the zip unpacks to one folder, not {sorted(top_folders)}")
    folder = os.path.join(work.name, top_folders.pop())
    program = os.path.join(folder, "presidents-quiz.exe")

    texts = expected_status_texts()
    pictures = os.path.join(work.name, "status")
    os.mkdir(pictures)
    texts_file = os.path.join(work.name, "texts.txt")
    with open(texts_file, "w", encoding="utf-8") as out:
        out.write("\n".join(texts) + "\n")
    loaddll_log = os.path.join(work.name, "loaddll.log")
    state = {}

    with WinePrefix() as prefix:
        def before_program(session):
            tool_env = dict(session.env, WINEDEBUG="-all", WINEPATH=";".join(windows_path(d) for d in options.dll_dir),
                            **qt_variables(PLUGIN_PATH=windows_path(options.plugin_dir)))
            subprocess.run([WINE, options.status_line_pictures, windows_path(texts_file), windows_path(pictures)],
                           env=tool_env, check=True)
            rows = STATUS_TEXT[2] * 3 * STATUS_TEXT[3]
            state["status pictures"] = {text: raw_rgb(os.path.join(pictures, f"{i}.png"))[:rows]
                                        for i, text in enumerate(texts)}
            state["before"] = prefix.files_and_keys()

        def expect_status(session, text, what):
            wanted = state["status pictures"][text]
            shot = session.wait_for(lambda s: s.raw_rgb(*STATUS_TEXT) == wanted, timeout=10)
            check(shot.raw_rgb(*STATUS_TEXT) == wanted, f"{what}: the status line shows \"{text}\"")

        # +loaddll: Wine names every DLL it loads in the program's output.
        with XSession(program, env=dict(prefix.env, WINEDEBUG="+loaddll"), wrapper=(WINE,),
                      before_program=before_program, program_log=loaddll_log, window_timeout=120) as session:
            check_first_screen(session, options.linux_first_screen)
            check_client_size(session, "first screen")
            play_full_game(session, expect_status=expect_status)
            check_client_size(session, "after the game")
        after = prefix.files_and_keys()

    new = sorted(after - state["before"])
    check(not new, f"the game wrote nothing, but these are new: {new}")
    loaded = loaded_dlls(loaddll_log, folder)
    with open(loaddll_log, encoding="utf-8", errors="replace") as log:
        missing = [line.strip() for line in log if "not found" in line and "Library" in line]
    check(not missing, f"DLLs the program looked for and did not find: {missing}")
    unused = zipped_dlls - loaded
    check(not unused, f"DLLs zipped but never loaded: {sorted(unused)}")
    print(f"zip: {len(zipped_dlls)} DLLs, all of them loaded: {sorted(loaded)}")
    return finish("whole game under Wine")


if __name__ == "__main__":
    sys.exit(main())
