#!/usr/bin/python3
"""End to end on a high-density screen: the built program in a private X
server with QT_SCALE_FACTOR=2. The whole window must double, 962 x 848, every
widget at twice its place and size, no text cut off at an edge, and the coin
and banknote drawn from their @2x pictures pixel for pixel rather than
enlarged from the ordinary ones."""

import os
import subprocess
import sys

from xsession import XSession
from checks import check, finish

SCALE = 2
WINDOW = (481, 424)
ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")

BACKGROUND = (0xC0, 0xC0, 0xFF)
LABEL = (0xFF, 0xC0, 0x80)
BUTTON = (0xFF, 0x80, 0x80)
WHITE = (255, 255, 255)

# Rectangles in the window's own (unscaled) units, as the window lays them out.
HEADING = (32, 0, 305, 25)
CLEAR = (368, 0, 97, 25)
TERMS = (352, 32, 113, 99)
ITEM_HEIGHT = 18
COIN_VIEWER = (224, 32)
STATUS = (80, 136, 305, 25)
BANKNOTE_VIEWER = (80, 160)
TASK_TEXT = (8, 296, 449, 121)
PICTURE_BORDER = 2

def scaled(rect):
    return tuple(SCALE * value for value in rect)


def magick(*args):
    return subprocess.run(["convert", *map(str, args)], check=True, stdout=subprocess.PIPE, text=True).stdout


def crop(shot, rect):
    x, y, width, height = rect
    return ["-crop", f"{width}x{height}+{x + shot.origin[0]}+{y + shot.origin[1]}", "+repage"]


def content_box(shot, rect):
    """Bounding box (x, y, width, height) of whatever differs from the colour
    in the rectangle's corner, relative to the rectangle."""
    text = magick(shot.path, *crop(shot, rect), "-fuzz", "8%", "-format", "%@", "info:")
    size, x, y = text.replace("+", " ").split()
    width, height = size.split("x")
    return int(x), int(y), int(width), int(height)


def check_filled(shot, rect, colour, what):
    """The rectangle is the widget's colour just inside each corner, and the
    window's background just outside its left and right edges."""
    x, y, width, height = rect
    for corner in ((x + 3, y + 3), (x + width - 4, y + 3), (x + 3, y + height - 4), (x + width - 4, y + height - 4)):
        check(shot.pixel(*corner) == colour, f"{what}: {colour} at {corner}, found {shot.pixel(*corner)}")
    for outside in ((x - 3, y + height // 2), (x + width + 2, y + height // 2)):
        check(shot.pixel(*outside) == BACKGROUND, f"{what}: window background at {outside}, found {shot.pixel(*outside)}")


def check_text_inside(shot, rect, what, margin=3):
    """Text that was cut off would run into the widget's edge."""
    x, y, width, height = rect
    inner = (x + 2, y + 2, width - 4, height - 4)
    box_x, box_y, box_width, box_height = content_box(shot, inner)
    check(box_width > 20 and box_height > 10, f"{what}: text is drawn, box {box_width}x{box_height}")
    check(box_x >= margin and box_x + box_width <= inner[2] - margin
          and box_y >= margin and box_y + box_height <= inner[3] - margin,
          f"{what}: text box {box_width}x{box_height}+{box_x}+{box_y} stays inside {inner[2]}x{inner[3]}")
    # Twice the size, twice the letters: a line of 12-point text stands
    # about 11 to 15 pixels high unscaled.
    check(box_height >= 20, f"{what}: text is drawn at double size, {box_height} pixels high")


def picture_error(shot, at, picture, enlarge=False):
    """Root mean square difference, 0..1, between the screen from `at` and a
    picture file, optionally doubled first; transparent parts of the picture
    count as the white of the coin viewer."""
    doubling = ["-scale", "200%"] if enlarge else []
    reference = ["(", picture + "[0]", "+repage", *doubling, "-background", "white", "-alpha", "remove",
                 "-alpha", "off", ")"]
    width, height = (int(v) for v in magick(*reference[1:-1], "-format", "%w %h", "info:").split())
    output = subprocess.run(
        ["convert", shot.path, *crop(shot, (at[0], at[1], width, height)), *reference,
         "-metric", "RMSE", "-compare", "-format", "%[distortion]", "info:"],
        stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True).stdout
    return float(output.strip().split()[-1])


def check_sharp(shot, viewer_corner, picture, what):
    """Sharp: the screen matches the @2x picture closely, and far more
    closely than it matches the ordinary picture enlarged."""
    at = scaled((viewer_corner[0] + PICTURE_BORDER, viewer_corner[1] + PICTURE_BORDER))
    sharp = picture_error(shot, at, picture)
    enlarged = picture_error(shot, at, picture.replace("@2x", ""), enlarge=True)
    check(sharp < 0.05 and sharp < enlarged / 2,
          f"{what}: drawn from {os.path.basename(picture)}, difference {sharp:.4f} "
          f"against {enlarged:.4f} for the ordinary picture enlarged")


def main():
    program = sys.argv[1]
    keep = os.environ.get("E2E_SCREENSHOTS")
    with XSession(program, env={"QT_SCALE_FACTOR": str(SCALE)}, screen="1280x1024x24") as session:
        geometry = dict(line.split("=", 1) for line in
                        session.run("xdotool", "getwindowgeometry", "--shell", session.window).split())
        size = (int(geometry["WIDTH"]), int(geometry["HEIGHT"]))
        check(size == scaled(WINDOW), f"window size {size}, expected {scaled(WINDOW)}")

        shot = session.screenshot("first.png")
        if keep:
            session.run("import", "-window", session.window, os.path.join(keep, "high-dpi-first-screen.png"))
        # The far corner is painted: the window's background reaches it.
        check(shot.pixel(*scaled((WINDOW[0] - 4, WINDOW[1] - 2))) == BACKGROUND, "bottom right corner painted")
        check_filled(shot, scaled(HEADING), LABEL, "heading")
        check_text_inside(shot, scaled(HEADING), "heading")
        check_filled(shot, scaled(STATUS), LABEL, "status line")
        check_text_inside(shot, scaled(STATUS), "status line")
        check(shot.pixel(*scaled((CLEAR[0] + 4, CLEAR[1] + 4))) == BUTTON, "Clear button colour at its doubled place")
        check_text_inside(shot, scaled(CLEAR), "Clear button")
        check(shot.pixel(*scaled((COIN_VIEWER[0] + 48, COIN_VIEWER[1] + 48))) == WHITE, "the coin viewer is empty")
        check_sharp(shot, BANKNOTE_VIEWER, os.path.join(ASSETS, "banknotes", "note6@2x.jpg"), "hundred-dollar note")

        # The third term, clicked at its doubled place, brings Jefferson's coin
        # and the longest status line of all.
        session.click(*scaled((TERMS[0] + 40, TERMS[1] + 8 + 2 * ITEM_HEIGHT)), settle=0.3)
        shot = session.screenshot("term.png")
        if keep:
            session.run("import", "-window", session.window, os.path.join(keep, "high-dpi-coin.png"))
        check_sharp(shot, COIN_VIEWER, os.path.join(ASSETS, "coins", "coin02@2x.gif"), "Jefferson's coin")
        check_filled(shot, scaled(STATUS), LABEL, "status line after a choice")
        check_text_inside(shot, scaled(STATUS), "status line after a choice")
        # One side chosen hides the banknote: the task text lies open, to its doubled edges.
        task_x, task_y, task_width, task_height = scaled(TASK_TEXT)
        check(shot.pixel(task_x + 6, task_y + task_height - 6) == WHITE, "task text box bottom left")
        check(shot.pixel(task_x - 3, task_y + task_height // 2) == BACKGROUND, "left of the task text box")
        check(session.program.poll() is None, "the program is still running")

    return finish("high dpi")


if __name__ == "__main__":
    sys.exit(main())
