#!/usr/bin/python3
"""End to end at fractional scale factors (QT_SCALE_FACTOR 1.25 and 1.5):
the hundred-dollar note and a coin on screen must match their @2x pictures
scaled smoothly to the device pixels they cover, and must not match the same
pictures scaled by picking the nearest pixels, which looks blocky on coins
and breaks the note's portrait into moire."""

import math
import os
import subprocess
import sys
import tempfile

from xsession import XSession
from checks import check, finish

ASSETS = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
NOTE = os.path.join(ASSETS, "banknotes", "note6@2x.jpg")
COIN = os.path.join(ASSETS, "coins", "coin02@2x.gif")
WHITE = (255, 255, 255)

# Window-unit places: the viewers' inner corners, and the third term, which
# brings Jefferson's coin.
NOTE_CORNER = (82, 162)
COIN_CORNER = (226, 34)
COIN_CENTRE = (224 + 50, 32 + 50)
THIRD_TERM = (392, 32 + 8 + 2 * 18)

# Root mean square difference (0..1) that a smooth rescale may leave against
# the reference, as resampling filters differ a little. Each check first
# makes sure that a nearest-pixel rescale lies beyond it.
TOLERANCE = 0.025


def magick(*args):
    return subprocess.run(["convert", *map(str, args)], check=True, stdout=subprocess.PIPE,
                          stderr=subprocess.STDOUT, text=True).stdout


def reference(picture, size, how, workdir):
    """The @2x picture brought to size by `how` (-resize with the Hermite
    filter, which averages about as Qt's smooth scaling does; -sample:
    nearest pixels), transparent parts white as in the coin viewer."""
    path = os.path.join(workdir, f"{os.path.basename(picture)}-{how}-{size[0]}x{size[1]}.png")
    magick(picture + "[0]", "+repage", "-filter", "Hermite", how, f"{size[0]}x{size[1]}!",
           "-background", "white", "-alpha", "remove", "-alpha", "off", path)
    return path


def difference(a, b):
    output = magick(a, b, "-metric", "RMSE", "-compare", "-format", "%[distortion]", "info:")
    return float(output.strip().split()[-1])


def device_rect(scale, corner, logical_size):
    """The device pixels a window-unit rectangle covers: its edges rounded
    half up, as the picture viewer rounds them."""
    def edge(value):
        return math.floor(value * scale + 0.5)

    left, top = edge(corner[0]), edge(corner[1])
    return left, top, edge(corner[0] + logical_size[0]) - left, edge(corner[1] + logical_size[1]) - top


def check_smooth(shot, scale, corner, logical_size, picture, what, workdir):
    x, y, width, height = device_rect(scale, corner, logical_size)
    smooth = reference(picture, (width, height), "-resize", workdir)
    blocky = reference(picture, (width, height), "-sample", workdir)
    apart = difference(smooth, blocky)
    check(apart > TOLERANCE, f"{what} at {scale}: a nearest-pixel rescale is {apart:.4f} from a smooth one, "
          f"too close for this check to tell them apart")
    screen = os.path.join(workdir, "screen.png")
    magick(shot.path, "-crop", f"{width}x{height}+{shot.origin[0] + x}+{shot.origin[1] + y}", "+repage", screen)
    error = difference(screen, smooth)
    check(error < TOLERANCE, f"{what} at {scale}: difference {error:.4f} to the @2x picture scaled smoothly to "
          f"{width}x{height}, at most {TOLERANCE} allowed")


def picture_size(picture):
    width, height = (int(v) for v in magick(picture + "[0]", "-format", "%w %h", "info:").split())
    return width // 2, height // 2


def run_at(program, scale, workdir):
    with XSession(program, env={"QT_SCALE_FACTOR": str(scale)}) as session:
        def device(point):
            return round(point[0] * scale), round(point[1] * scale)

        def note_drawn(shot):
            return shot.pixel(*device((NOTE_CORNER[0] + 150, NOTE_CORNER[1] + 120))) != WHITE

        check_smooth(session.wait_for(note_drawn, timeout=20), scale, NOTE_CORNER, picture_size(NOTE), NOTE,
                     "hundred-dollar note", workdir)
        session.click(*device(THIRD_TERM), settle=0)
        shot = session.wait_for(lambda s: s.pixel(*device(COIN_CENTRE)) != WHITE, timeout=20)
        check_smooth(shot, scale, COIN_CORNER, picture_size(COIN), COIN, "Jefferson's coin", workdir)
        check(session.program.poll() is None, f"the program is still running at {scale}")


def main():
    program = sys.argv[1]
    with tempfile.TemporaryDirectory(prefix="quiz-scale-") as workdir:
        for scale in (1.25, 1.5):
            run_at(program, scale, workdir)
    return finish("fractional scale")


if __name__ == "__main__":
    sys.exit(main())
