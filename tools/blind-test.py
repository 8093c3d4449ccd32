#!/usr/bin/python3
"""Makes a blind likeness test from the committed pictures.

    tools/blind-test.py [--seed N] [--assets DIR] OUT

OUT/coins/ gets the inner disc of every coin (rim, beads and name cut away),
enlarged four times pixel for pixel, under shuffled neutral labels A01..A36,
and names.txt with the 36 names in alphabetical order. OUT/notes/ gets the
oval portrait of the seven banknotes (frame and name cut away), labelled
B1..B7, with its seven names. The key (label, row or note, name) goes to
OUT-key.txt beside OUT, never inside it: a judge is shown one of the two
folders only. Each seed gives another shuffle; a new judge gets a new seed.
Needs ImageMagick.
"""

import argparse
import random
import re
import subprocess
import sys
import tempfile
from pathlib import Path

HERE = Path(__file__).resolve().parent.parent

# Geometry of the generator's pictures (tools/generator/coin.cpp and
# banknote.cpp): the coin's field is the disc inside the beads, 0.65 of the
# coin's radius; the note's oval sits 18 px below the top of the face, which
# is the upper half of the note less its border.
FIELD_SHARE = 0.65
NOTE_FACES = ["George Washington", "Thomas Jefferson", "Abraham Lincoln", "Alexander Hamilton",
              "Andrew Jackson", "Ulysses S. Grant", "Benjamin Franklin"]
NOTE_HEIGHTS = [255, 252, 243, 256, 257, 258, 245]
ENLARGE = 4


def president_names():
    table = (HERE / "data" / "president_table.cpp").read_text(encoding="utf-8")
    names = re.findall(r'\{u"([^"]+)"_s, u"\d{4}', table)
    if len(names) != 36:
        sys.exit(f"blind-test: found {len(names)} presidents in the table, expected 36")
    return names


def image_size(path):
    out = subprocess.run(["identify", "-format", "%w %h", f"{path}[0]"], check=True, capture_output=True, text=True)
    return [int(v) for v in out.stdout.split()]


def cut_disc(source, target, cx, cy, rx, ry, crop):
    """Keeps the ellipse (cx, cy, rx, ry) on white, crops to crop (x, y, w, h), enlarges pixel for pixel."""
    x, y, w, h = crop
    subprocess.run(
        ["convert", str(source), "-background", "white", "-flatten",
         # White outside the ellipse, black inside: lightening with it blanks the outside.
         "(", "-size", "{}x{}".format(*image_size(source)), "xc:white", "-fill", "black",
         "-draw", f"ellipse {cx},{cy} {rx},{ry} 0,360", ")",
         "-compose", "Lighten", "-composite",
         "-crop", f"{w}x{h}+{x}+{y}", "+repage", "-filter", "point", "-resize", f"{ENLARGE * 100}%",
         str(target)], check=True)


def write_set(folder, prefix, items, rng, key_lines, what):
    """items: (name, source, cut) where cut is the cut_disc arguments after the paths."""
    folder.mkdir(parents=True)
    order = list(range(len(items)))
    rng.shuffle(order)
    width = len(str(len(items)))
    for position, index in enumerate(order):
        label = f"{prefix}{position + 1:0{width}d}"
        name, source, cut = items[index]
        cut_disc(source, folder / f"{label}.png", *cut)
        key_lines.append(f"{label}\t{what} {index}\t{name}")
    (folder / "names.txt").write_text("\n".join(sorted(name for name, _, _ in items)) + "\n", encoding="utf-8")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--seed", type=int, default=None, help="shuffle seed (default: a random one)")
    parser.add_argument("--assets", type=Path, default=HERE / "assets")
    parser.add_argument("out", type=Path)
    args = parser.parse_args()
    out = args.out.resolve()
    if out.exists() and any(out.iterdir()):
        sys.exit(f"blind-test: {out} is not empty; every test gets a fresh folder")
    seed = args.seed if args.seed is not None else random.SystemRandom().randrange(1 << 30)
    rng = random.Random(seed)

    coins = []
    for row, name in enumerate(president_names()):
        source = args.assets / "coins" / f"coin{row:02d}.gif"
        w, h = image_size(source)
        cx, cy = w / 2, h / 2
        r = min(w, h) / 2 * FIELD_SHARE
        box = (int(cx - r), int(cy - r), int(2 * r + 1.5), int(2 * r + 1.5))
        coins.append((name, source, (cx - 0.5, cy - 0.5, r, r, box)))

    notes = []
    for note, name in enumerate(NOTE_FACES):
        source = args.assets / "banknotes" / f"note{note}.jpg"
        face = NOTE_HEIGHTS[note] // 2 - 3
        ow, oh = face * 0.54, face * 0.64
        left, top = 150 - ow / 2, 2 + 18
        # The bottom few pixels of the oval carry the strip with the name.
        box = (int(left), int(top), int(ow + 1), int(oh - 3))
        notes.append((name, source, (150 - 0.5, top + oh / 2 - 0.5, ow / 2 - 1, oh / 2 - 1, box)))

    key = [f"seed {seed}"]
    write_set(out / "coins", "A", coins, rng, key, "row")
    write_set(out / "notes", "B", notes, rng, key, "note")
    key_file = out.with_name(out.name + "-key.txt")
    key_file.write_text("\n".join(key) + "\n", encoding="utf-8")
    print(f"{out}/coins and {out}/notes ready; key in {key_file}")


if __name__ == "__main__":
    main()
