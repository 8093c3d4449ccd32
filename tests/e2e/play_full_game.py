#!/usr/bin/python3
"""End to end: the built program in a private X server, a whole game played
with real mouse clicks and key presses, every pair checked from screenshots.

Terms are taken in chronological order, so the wanted term is always the top
item of the term list and is clicked with the mouse; the matching name is
reached in the name list with Home and Down, each key a real selection."""

import os
import sys

from xsession import XSession
from checks import check, finish
from presidents import PRESIDENTS as TABLE

# (name, term) in table order, for the scripts that import it.
PRESIDENTS = [(name, term) for name, term, _ in TABLE]
REWARDED_ROWS = {0, 2, 6, 15, 17}

BACKGROUND = (0xC0, 0xC0, 0xFF)
WHITE = (255, 255, 255)
TOP_TERM = (352 + 40, 32 + 8)       # inside the first item of the term list
COIN_CENTRE = (224 + 50, 32 + 50)
BANKNOTE_PROBE = (230, 250)          # the banknote when shown, the window background when not
NAME_LIST_INSIDE = (10, 34, 165, 94)
TERM_LIST_INSIDE = (354, 34, 95, 94)

def play_full_game(session, keep=None, expect_status=None):
    """The whole game in a started session. expect_status(session, text, what),
    when given, checks the status line wherever the game settles."""
    names_left = sorted((name for name, _ in PRESIDENTS), key=str.casefold)

    shot = session.wait_for(lambda s: s.pixel(*BANKNOTE_PROBE) != BACKGROUND)
    check(shot.pixel(*COIN_CENTRE) == WHITE, "first screen: the coin viewer is empty")
    check(shot.pixel(*BANKNOTE_PROBE) != BACKGROUND, "first screen: the hundred-dollar note is shown")
    check(shot.pixel(34, 3) == (0xFF, 0xC0, 0x80), "first screen: heading colour")
    check(shot.pixel(372, 4) == (0xFF, 0x80, 0x80), "first screen: Clear button colour")
    if expect_status:
        expect_status(session, "президент, партия, мандат", "first screen")
    if keep:
        session.run("import", "-window", session.window, os.path.join(keep, "first-screen.png"))

    rewards = 0
    for row, (name, term, party) in enumerate(TABLE):
        session.click(*TOP_TERM)
        shot = session.wait_for(lambda s: s.pixel(*COIN_CENTRE) != WHITE)
        check(shot.pixel(*COIN_CENTRE) != WHITE, f"row {row}: a term selection shows a coin")
        check(shot.pixel(*BANKNOTE_PROBE) == BACKGROUND,
              f"row {row}: with no name selected the banknote is hidden")
        if expect_status:
            expect_status(session, f"мандат {term} - {party}", f"row {row}, term")

        session.key("shift+Tab", "Home")
        downs = names_left.index(name)
        if downs:
            session.key(*["Down"] * downs)
        names_left.remove(name)

        shown = row in REWARDED_ROWS
        shot = session.wait_for(lambda s: s.pixel(*COIN_CENTRE) == WHITE
                                and (s.pixel(*BANKNOTE_PROBE) != BACKGROUND) == shown)
        check(shot.pixel(*COIN_CENTRE) == WHITE, f"row {row}: a solved pair empties the coin viewer")
        rewarded = shot.pixel(*BANKNOTE_PROBE) != BACKGROUND
        check(rewarded == (row in REWARDED_ROWS), f"row {row}: banknote shown = {rewarded}")
        rewards += rewarded
        if expect_status:
            expect_status(session, f"{row + 1} - {name} {term}" if shown else f"{name} - {party}",
                          f"row {row}, pair")
        if keep and row == 15:
            session.run("import", "-window", session.window, os.path.join(keep, "lincoln-reward.png"))
        if keep and row == 20:
            # Select the next term too, so the picture shows a coin; the
            # next round's click on it then changes nothing.
            session.click(*TOP_TERM)
            session.run("import", "-window", session.window, os.path.join(keep, "mid-game.png"))

    shot = session.screenshot()
    check(shot.colours_in(*NAME_LIST_INSIDE) == 1, "the name list is empty at the end")
    check(shot.colours_in(*TERM_LIST_INSIDE) == 1, "the term list is empty at the end")
    check(rewards == 5, f"{rewards} banknotes earned, expected 5")
    check(session.program.poll() is None, "the program is still running")


def main():
    with XSession(sys.argv[1]) as session:
        play_full_game(session, keep=os.environ.get("E2E_SCREENSHOTS"))
    return finish("full game")


if __name__ == "__main__":
    sys.exit(main())
