#!/usr/bin/python3
"""End to end through a screen reader's eyes: the built program in a private
X server and a private D-Bus session with the AT-SPI bus, a whole game read
and played through the accessibility tree alone, as Orca would.

Names are chosen with the list item's own action, terms through the list
(its Selection interface where the toolkit offers one, else its Table
interface), so both ways a screen reader selects must reach the quiz just as
a click does. Run with /usr/bin/python3: pyatspi is a Debian package."""

import contextlib
import os
import signal
import sys
import tempfile
import time

from xsession import XSession
from session_bus import start_private_bus, stop
from checks import check, failures, finish
from presidents import PRESIDENTS

BANKNOTES = {
    0: "Банкнота от 1 долар с George Washington",
    2: "Банкнота от 2 долара с Thomas Jefferson",
    6: "Банкнота от 20 долара с Andrew Jackson",
    15: "Банкнота от 5 долара с Abraham Lincoln",
    17: "Банкнота от 50 долара с Ulysses S. Grant",
}
NO_COIN = "Монета: няма"
FIRST_BANKNOTE = "Банкнота от 100 долара с Benjamin Franklin"
FIRST_STATUS = "президент, партия, мандат"
TITLE = "История - USA президенти, монети, банкноти"
SOLVED = "Двойката е позната"
WRONG = "Двойката не е позната"
# Rows where a wrong partner is chosen before the right one, and the row
# whose chosen name is toggled a second time.
WRONG_FIRST_ROWS = {3, 8, 13, 20, 28}
TOGGLED_AGAIN_ROW = 4
# Roles are found by what they mean: AT-SPI 2.56 names "button" the role
# that 2.46 names "push button".
ROLE_NAMES = {"push button": {"push button", "button"}}


class Window:
    """The program's window as a screen reader sees it."""

    def __init__(self, pyatspi, program_pid, timeout=20.0):
        self.pyatspi = pyatspi
        deadline = time.monotonic() + timeout
        self.frame = None
        while self.frame is None:
            if time.monotonic() > deadline:
                raise RuntimeError("the program did not appear on the accessibility bus")
            for application in pyatspi.Registry.getDesktop(0):
                if application is not None and application.get_process_id() == program_pid and application.childCount:
                    self.frame = application[0]
            time.sleep(0.1)
        parts = list(self.frame)
        self.names = self.find(parts, "list", "Имена на президенти")
        self.terms = self.find(parts, "list", "Мандати")
        self.heading = self.find(parts, "label", "История - американски президенти")
        self.clear_button = self.find(parts, "push button", "Чисти")
        self.task_text = self.find(parts, "text", "Задание")
        self.coin = self.find(parts, None, "Монета")
        self.banknote = self.find(parts, None, "Банкнота")
        self.status = self.find(parts, "status bar", None, description="Ред за състоянието")
        # What the window last told the screen reader, in a notification inside the status line.
        self.news = self.find(list(self.status), "notification", None)

    @staticmethod
    def find(parts, role, name_start, description=None):
        found = [part for part in parts
                 if (role is None or part.getRoleName() in ROLE_NAMES.get(role, {role}))
                 and (name_start is None or part.name.startswith(name_start))
                 and (description is None or part.description == description)]
        if len(found) != 1:
            raise RuntimeError(f"expected one {role} '{name_start or description}', found {len(found)}")
        return found[0]

    def fresh(self, accessible):
        accessible.clear_cache()
        return accessible

    def items(self, accessible):
        accessible = self.fresh(accessible)
        return [accessible[index].name for index in range(accessible.childCount)]

    def showing(self, accessible):
        return self.fresh(accessible).getState().contains(self.pyatspi.STATE_SHOWING)

    def selected(self, accessible):
        accessible = self.fresh(accessible)
        return [accessible[index].name for index in range(accessible.childCount)
                if accessible[index].getState().contains(self.pyatspi.STATE_SELECTED)]

    def text(self, accessible):
        return self.fresh(accessible).queryText().getText(0, -1)

    def name(self, accessible):
        return self.fresh(accessible).name


def do_action(accessible, wanted):
    actions = accessible.queryAction()
    names = [actions.getName(index) for index in range(actions.nActions)]
    for name in wanted:
        if name in names:
            return actions.doAction(names.index(name))
    raise RuntimeError(f"'{accessible.name}' offers none of {wanted}, only {names}")


def choose_name(window, name):
    """Selects a name the way a screen reader activates a list item."""
    items = window.items(window.names)
    if check(name in items, f"'{name}' is read in the name list"):
        do_action(window.fresh(window.names)[items.index(name)], ["Toggle", "Select", "Press", "Click"])


def choose_term(window, term):
    """Selects a term through the list, as a screen reader's selection command does."""
    items = window.items(window.terms)
    if not check(term in items, f"'{term}' is read in the term list"):
        return
    terms = window.fresh(window.terms)
    if "Selection" in terms.get_interfaces():
        terms.querySelection().selectChild(items.index(term))
    else:
        terms.queryTable().addRowSelection(items.index(term))


def expect(what, read, wanted, timeout=2.0):
    """The program answers a selection before the D-Bus call returns; the
    short wait only covers a slow machine."""
    deadline = time.monotonic() + timeout
    value = read()
    while value != wanted and time.monotonic() < deadline:
        time.sleep(0.05)
        value = read()
    return check(value == wanted, f"{what}: read {value!r}, expected {wanted!r}")


def sorted_like_the_lists(texts):
    return sorted(texts, key=str.casefold)


def check_first_screen(window):
    check(window.frame.getRoleName() == "frame", f"the window is a frame, not a {window.frame.getRoleName()}")
    check(window.frame.name.endswith(TITLE), f"the frame is named by the title: {window.frame.name!r}")
    expect("status line", lambda: window.name(window.status), FIRST_STATUS)
    expect("coin viewer", lambda: window.name(window.coin), NO_COIN)
    expect("banknote viewer", lambda: window.name(window.banknote), FIRST_BANKNOTE)
    expect("banknote shown", lambda: window.showing(window.banknote), True)
    expect("heading shown", lambda: window.showing(window.heading), True)
    check(window.clear_button.description == "Започва играта отначало", "Clear tells what it does")
    task = window.text(window.task_text)
    check(task.startswith("Според конституцията на Съединените американски щати"), f"task text: {task[:60]!r}")
    check("Тема на проекта: История - американски президенти." in task, "the task text is read whole")
    expect("names", lambda: window.items(window.names), sorted_like_the_lists(p[0] for p in PRESIDENTS))
    expect("terms", lambda: window.items(window.terms), sorted_like_the_lists(p[1] for p in PRESIDENTS))


def pick(window, row, side):
    """Chooses one side of a row's pair; returns the status it must bring."""
    name, term, party = PRESIDENTS[row]
    if side == "name":
        choose_name(window, name)
        status = f"{name} - {party}"
    else:
        choose_term(window, term)
        status = f"мандат {term} - {party}"
    return status


def play_row(window, row, names_left, terms_left):
    name, term, _ = PRESIDENTS[row]
    first, second = ("name", "term") if row % 2 == 0 else ("term", "name")

    status = pick(window, row, first)
    expect(f"row {row}: status after the {first}", lambda: window.name(window.status), status)
    expect(f"row {row}: news of the {first}", lambda: window.name(window.news), f"{status}.")
    expect(f"row {row}: coin after the {first}", lambda: window.name(window.coin), f"Монета от един долар: {name}")
    expect(f"row {row}: one side chosen hides the banknote", lambda: window.showing(window.banknote), False)
    expect(f"row {row}: selection read back", lambda: window.selected(window.names if first == "name" else window.terms),
           [name if first == "name" else term])

    if row == TOGGLED_AGAIN_ROW:
        # A single-selection list keeps its one selected item, as a second
        # click does: the quiz must hear nothing and judge nothing twice.
        do_action(window.fresh(window.names)[window.items(window.names).index(name)], ["Toggle"])
        expect(f"row {row}: the name stays chosen", lambda: window.selected(window.names), [name])
        expect(f"row {row}: the status stays", lambda: window.name(window.status), status)
        expect(f"row {row}: the names stay", lambda: window.items(window.names), names_left)

    if row in WRONG_FIRST_ROWS:
        wrong = row + 1
        wrong_status = pick(window, wrong, second)
        expect(f"row {row}: status after a wrong {second}", lambda: window.name(window.status), wrong_status)
        expect(f"row {row}: coin after a wrong {second}", lambda: window.name(window.coin),
               f"Монета от един долар: {PRESIDENTS[wrong][0]}")
        expect(f"row {row}: a wrong pair keeps the names", lambda: window.items(window.names), names_left)
        expect(f"row {row}: a wrong pair keeps the terms", lambda: window.items(window.terms), terms_left)
        expect(f"row {row}: a wrong pair earns no banknote", lambda: window.showing(window.banknote), False)
        expect(f"row {row}: a wrong pair shows the task text", lambda: window.showing(window.task_text), True)
        expect(f"row {row}: news of the wrong pair", lambda: window.name(window.news), f"{wrong_status}. {WRONG}.")

    status = pick(window, row, second)
    names_left.remove(name)
    terms_left.remove(term)
    expect(f"row {row}: '{name}' leaves the name list", lambda: window.items(window.names), names_left)
    expect(f"row {row}: '{term}' leaves the term list", lambda: window.items(window.terms), terms_left)
    expect(f"row {row}: a solved pair empties the coin viewer", lambda: window.name(window.coin), NO_COIN)
    expect(f"row {row}: nothing stays selected", lambda: window.selected(window.names) + window.selected(window.terms), [])
    rewarded = row in BANKNOTES
    if rewarded:
        status = f"{row + 1} - {name} {term}"
        expect(f"row {row}: banknote viewer", lambda: window.name(window.banknote), BANKNOTES[row])
    expect(f"row {row}: status after the pair", lambda: window.name(window.status), status)
    news = f"{status}. {SOLVED}. {BANKNOTES[row]}." if rewarded else f"{status}. {SOLVED}."
    expect(f"row {row}: news of the pair", lambda: window.name(window.news), news)
    expect(f"row {row}: banknote shown", lambda: window.showing(window.banknote), rewarded)
    expect(f"row {row}: task text shown", lambda: window.showing(window.task_text), not rewarded)


@contextlib.contextmanager
def accessible_program(program):
    """The program in a private X server, on a private session bus with the
    AT-SPI bus, its accessibility on; yields pyatspi, connected to that bus,
    and the X session."""
    # A runner's SIGTERM ends the script through its finally clauses.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"stopped by signal {signal.SIGTERM}"))
    with tempfile.TemporaryDirectory(prefix="quiz-atspi-") as runtime_dir:
        services = start_private_bus(runtime_dir)
        try:
            import pyatspi  # only now: it connects to the bus named in the environment

            with XSession(program, env={"QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1", "QT_ACCESSIBILITY": "1",
                                        "DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"]}) as session:
                yield pyatspi, session
        finally:
            stop(services)


def main():
    with accessible_program(sys.argv[1]) as (pyatspi, session):
        window = Window(pyatspi, session.program.pid)
        check_first_screen(window)

        names_left = sorted_like_the_lists(p[0] for p in PRESIDENTS)
        terms_left = sorted_like_the_lists(p[1] for p in PRESIDENTS)
        for row in range(len(PRESIDENTS)):
            play_row(window, row, names_left, terms_left)
            if failures:
                # The game has left the expected path; every later row would fail too.
                print(f"stopped after row {row}", flush=True)
                return 1
        expect("the name list is empty at the end", lambda: window.items(window.names), [])
        expect("the term list is empty at the end", lambda: window.items(window.terms), [])

        do_action(window.fresh(window.clear_button), ["Press", "Click"])
        expect("Clear brings back 36 names", lambda: window.items(window.names),
               sorted_like_the_lists(p[0] for p in PRESIDENTS))
        expect("Clear brings back 36 terms", lambda: window.items(window.terms),
               sorted_like_the_lists(p[1] for p in PRESIDENTS))
        expect("Clear hides the banknote", lambda: window.showing(window.banknote), False)
        expect("Clear shows the task text", lambda: window.showing(window.task_text), True)
        expect("news of Clear", lambda: window.name(window.news), "Нова игра: всички 36 двойки са отново в списъците.")

        # The game goes on after Clear: Lincoln's pair again.
        play_row(window, 15, sorted_like_the_lists(p[0] for p in PRESIDENTS),
                 sorted_like_the_lists(p[1] for p in PRESIDENTS))
        check(session.program.poll() is None, "the program is still running")

    return finish("accessibility game")


if __name__ == "__main__":
    sys.exit(main())
