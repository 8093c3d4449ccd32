#!/usr/bin/python3
"""End to end with the real screen reader: Orca reads the built program in a
private X server and a private D-Bus session with the AT-SPI bus, while a
short game is played with keys alone, as a blind pupil plays it. Orca speaks
through a speech-dispatcher of our own to espeak-ng, whose sound goes
nowhere; what Orca says is taken from its own record of every utterance, and
each step waits for what it must hear, in order.

Usage: orca_game.py PROGRAM ARTIFACT_DIR; the transcript and Orca's log are
left in ARTIFACT_DIR. Orca refuses to run beside another Orca of the same
user. Run with /usr/bin/python3: Orca and pyatspi are Debian packages."""

import os
import re
import signal
import subprocess
import sys
import tempfile
import time
from dataclasses import dataclass

from checks import check, finish
from presidents import PRESIDENTS
from session_bus import start_private_bus, stop
from xsession import XSession, die_with_this_script

TITLE = "История - USA президенти, монети, банкноти"
NAME_ITEMS = frozenset(f"{name}." for name, _, _ in PRESIDENTS)
TERM_ITEMS = frozenset(f"{term}." for _, term, _ in PRESIDENTS)
# A list takes letters typed within Qt's keyboard input interval (400 ms) as
# one word to search for: "l" then "g" looks for "lg". A letter meant as a new
# search goes out only once that interval has passed since the last one.
TYPE_AHEAD_INTERVAL = 0.5
TIMEOUT = 60.0  # for each utterance: on a very busy machine a step took 17 s


# Orca 48 (Debian 13) leaves out the full stop that Orca 43 (Debian 12) puts
# after some utterances ("... frame"): utterances are compared without one.
def without_full_stop(utterance):
    return utterance.removesuffix(".")


class Said:
    """An utterance, or a run of consecutive ones, that must say exactly
    this: literal text, with a trailing full stop or none (Orca 48 leaves
    out some that Orca 43 puts), or a pattern for what the two releases word
    differently. Orca may split what it says into several utterances, so a
    run is compared as one text, its utterances joined by a space."""

    def __init__(self, text=None, pattern=None, check_groups=lambda groups: True):
        self.pattern = re.compile(pattern or re.escape(without_full_stop(text)))
        self.check_groups = check_groups
        self.text = text or pattern

    def matches(self, utterances):
        match = self.pattern.fullmatch(" ".join(without_full_stop(said) for said in utterances))
        return bool(match) and self.check_groups(match.groups())

    def __repr__(self):
        return repr(self.text)


def said(item):
    return item if isinstance(item, Said) else Said(item)


def list_with(name, items, count_optional=False):
    """Focus on a list: Orca 43 says its name and its number of items apart
    ("Мандати.", "List with 36 items."), and on coming back to a list only
    its name; Orca 48 says them together, counts only the rows in sight and
    names the list again ("Мандати List with 6 items Мандати")."""
    count = rf" List with (\d+) items(?: {re.escape(name)})?"
    return Said(pattern=rf"{re.escape(name)}(?:{count}){'?' if count_optional else ''}",
                check_groups=lambda groups: groups[0] is None or 1 <= int(groups[0]) <= items)


def news(text):
    """What the program announces: Orca 48 says "notification" before it."""
    return Said(pattern=rf"(?:notification )?{re.escape(without_full_stop(text))}")


def status_bar(text):
    """Orca's status bar command: the status text exactly, then "statusbar"
    (Orca 43), or "status bar" and the status line's description (Orca 48)."""
    return Said(pattern=rf"{re.escape(text)} status ?bar(?: Ред за състоянието)?")


def push_button(name):
    """"push button" in Orca 43, "button" in Orca 48."""
    return Said(pattern=rf"{re.escape(name)} (?:push )?button")


@dataclass
class Step:
    what: str
    keys: list            # xdotool key names, pressed in this order
    hear: list            # what must follow the keys, in this order: texts or Said
    last: bool = False    # nothing may be said after the final one until the next step
    unheard: frozenset = frozenset()  # utterances that must not be said during the step


# The focus starts in the task text; Tab leads on to the coin viewer, the
# names, the terms and Clear. A letter picks the first name starting with
# it, so "g" is George Washington and "l" Lyndon B. Johnson, whose term is
# the last one. Orca's own words are in English: it runs in the C locale.
GAME = [
    Step("the window opens", [], [f"{TITLE} frame.", "Задание read only text."]),
    Step("Tab to the names", ["Tab", "Tab"], [list_with("Имена на президенти", 36)]),
    Step("a name", ["g"], ["George Washington.", news("George Washington - Безпартиен.")], last=True),
    Step("Tab to the terms", ["Tab"], [list_with("Мандати", 36)]),
    Step("a wrong pair", ["End"], ["1963–1969.", news("мандат 1963–1969 - демократ. Двойката не е позната.")],
         last=True),
    Step("back to the names", ["shift+Tab"], [list_with("Имена на президенти", 35, count_optional=True)]),
    Step("a right pair without a note, completed in the names", ["l"],
         [news("Lyndon B. Johnson - демократ. Двойката е позната.")], last=True, unheard=TERM_ITEMS),
    # Orca+KP_Enter reads the title; pressed twice, the status bar.
    Step("Orca's title and status bar commands", ["Insert+KP_Enter", "Insert+KP_Enter"],
         [TITLE, status_bar("Lyndon B. Johnson - демократ")]),
    Step("a name again", ["g"], ["George Washington.", news("George Washington - Безпартиен.")], last=True),
    Step("Tab to the terms", ["Tab"], [list_with("Мандати", 35)]),
    Step("a right pair with a note, completed in the terms", ["Home"],
         [news("1 - George Washington 1789–1797. Двойката е позната. Банкнота от 1 долар с George Washington.")],
         last=True, unheard=NAME_ITEMS),
    Step("Tab to Clear", ["Tab"], [push_button("Чисти")]),
    Step("Clear", ["space"], [news("Нова игра: всички 36 двойки са отново в списъците.")], last=True),
    # Focus moves on past the hidden banknote viewer, to the task text.
    Step("Tab on", ["Tab"], ["Задание read only text."]),
]

# Written into Orca's private settings folder, where Orca runs it at start,
# sometimes twice: its log, appended line by line so that each utterance can
# be waited for; no key echo, which is spoken the moment a key arrives and
# so would interleave at random with what the program makes Orca say; no
# braille. A double press may reach Orca more than the usual half second
# apart on a busy machine.
CUSTOMIZATIONS = """\
import orca.debug
import orca.settings

if getattr(orca.debug.debugFile, "name", None) != {log!r}:
    orca.debug.debugLevel = orca.debug.LEVEL_INFO
    orca.debug.debugFile = open({log!r}, "a", buffering=1)
orca.settings.enableKeyEcho = False
orca.settings.enableBraille = False
orca.settings.doubleClickTimeout = 2.0
"""

# speech-dispatcher's settings: every utterance goes to espeak-ng, whose
# sound is thrown away. Autospawn is off, so that no other speech-dispatcher
# starts behind the test's back.
SPEECHD_CONF = """\
AddModule "espeak-ng" "sd_generic" "espeak-ng-silent.conf"
DefaultModule espeak-ng
AudioOutputMethod "libao"
DisableAutoSpawn
LogDir "{log_dir}"
"""
ESPEAK_MODULE_CONF = """\
GenericExecuteSynth "printf %s \\'$DATA\\' | espeak-ng -v $VOICE --stdin -w /dev/null"
GenericLanguage "en" "en" "utf-8"
GenericLanguage "bg" "bg" "utf-8"
AddVoice "en" "MALE1" "en"
AddVoice "bg" "MALE1" "bg"
"""

SPEECH_LINE = re.compile(r"SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{.*\})?$")


def wait_until(condition, timeout, what):
    deadline = time.monotonic() + timeout
    while not condition():
        if time.monotonic() > deadline:
            raise RuntimeError(f"{what} did not happen within {timeout:.0f} s")
        time.sleep(0.05)


def private_home(workdir):
    """HOME and the XDG folders in the scratch folder: Orca and speech-
    dispatcher read and write their settings there, never the user's."""
    folders = {name: os.path.join(workdir, folder) for name, folder in
               [("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                ("XDG_CACHE_HOME", "cache")]}
    for folder in folders.values():
        os.makedirs(folder)
    return folders


class SpeechDispatcher:
    def __init__(self, env, artifacts):
        config = os.path.join(env["XDG_CONFIG_HOME"], "speech-dispatcher")
        os.makedirs(os.path.join(config, "modules"))
        with open(os.path.join(config, "speechd.conf"), "w") as conf:
            conf.write(SPEECHD_CONF.format(log_dir=artifacts))
        with open(os.path.join(config, "modules", "espeak-ng-silent.conf"), "w") as conf:
            conf.write(ESPEAK_MODULE_CONF)
        # The sound card espeak-ng's module opens, and plays nothing into.
        with open(os.path.join(env["HOME"], ".libao"), "w") as conf:
            conf.write("default_driver=null\n")
        socket = os.path.join(env["XDG_RUNTIME_DIR"], "speechd.sock")
        self.address = f"unix_socket:{socket}"
        # Its own process group holds the module it starts, so all end together.
        self.process = subprocess.Popen(
            ["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir", config,
             "--communication-method", "unix_socket", "--socket-path", socket],
            env=env, start_new_session=True, preexec_fn=die_with_this_script,
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_until(lambda: os.path.exists(socket) or self.process.poll() is not None, TIMEOUT,
                   "speech-dispatcher's start")
        if self.process.poll() is not None:
            raise RuntimeError(f"speech-dispatcher ended with {self.process.returncode}; see {artifacts}")

    def stop(self):
        stop([self.process])


class Orca:
    """Orca with settings of its own, and what it has said so far."""

    def __init__(self, env, artifacts):
        prefs = os.path.join(env["XDG_DATA_HOME"], "orca")
        os.makedirs(prefs)
        self.log_path = os.path.join(artifacts, "orca-debug.log")
        open(self.log_path, "w").close()
        with open(os.path.join(prefs, "orca-customizations.py"), "w") as customizations:
            customizations.write(CUSTOMIZATIONS.format(log=self.log_path))
        self.output_path = os.path.join(artifacts, "orca-output.txt")
        # Orca does not stop on SIGTERM, so the kernel kills it outright when this script ends.
        with open(self.output_path, "w") as output:
            self.process = subprocess.Popen(["orca", "--user-prefs", prefs], env=env, stdout=output,
                                            stderr=subprocess.STDOUT,
                                            preexec_fn=lambda: die_with_this_script(signal.SIGKILL))
        self.log = None
        self.unread = ""
        self.said = []

    def kill(self):
        self.collect()
        self.process.kill()
        self.process.wait()
        if self.log:
            self.log.close()

    def read(self):
        """Everything said so far, one utterance an item."""
        if self.process.poll() is not None:
            with open(self.output_path) as output:
                raise RuntimeError(f"Orca ended with {self.process.returncode}: {output.read().strip()}")
        return self.collect()

    def collect(self):
        if self.log is None:
            self.log = open(self.log_path, encoding="utf-8", errors="replace")
        self.unread += self.log.read()
        *lines, self.unread = self.unread.split("\n")
        for line in lines:
            match = SPEECH_LINE.search(line)
            if match:
                self.said.append(match.group(1))
        return self.said

    def program_seen(self):
        with open(self.log_path, encoding="utf-8", errors="replace") as log:
            # "[application | presidents-quiz]" in Orca 43, "application: 'presidents-quiz'" in Orca 48.
            seen = re.search(r"application(?: \| |: ')presidents-quiz", log.read()) is not None
        return "Orca saw the program" if seen else "the program never reached Orca over the accessibility bus"

    def wait_for(self, expected, start):
        """(first, end): the first run of utterances said[first:end] at or
        after start that says what is expected."""
        # Orca splits something it says into at most three utterances.
        longest_run = 3

        def found():
            said = self.read()
            for first in range(start, len(said)):
                for end in range(first + 1, min(first + longest_run, len(said)) + 1):
                    if expected.matches(said[first:end]):
                        return first, end
            return None
        wait_until(found, TIMEOUT, f"hearing {expected!r}")
        return found()


def play(session, orca):
    position = 0     # utterances before this one belong to earlier steps
    result = None    # index just past a final utterance that must stay the last one
    last_letter = -TYPE_AHEAD_INTERVAL
    for step in GAME:
        if step.keys:
            letters = [key for key in step.keys if len(key) == 1]
            if letters:
                wait_until(lambda: time.monotonic() - last_letter > TYPE_AHEAD_INTERVAL, TIMEOUT,
                           "the list's type-ahead interval")
            session.run("xdotool", "key", "--delay", "20", *step.keys)
            if letters:
                last_letter = time.monotonic()
        step_start = position
        for number, expected in enumerate(step.hear):
            try:
                first, position = orca.wait_for(said(expected), position)
            except RuntimeError as error:
                check(False, f"{step.what}: {error}; heard since: {orca.said[step_start:]}; "
                             f"{orca.program_seen()}")
                return
            if number == 0 and result is not None:
                check(first == result,
                      f"{step.what}: said after the result: {orca.said[result:first]}")
        result = position if step.last else None
        unheard = {without_full_stop(utterance) for utterance in step.unheard}
        stray = [said for said in orca.said[step_start:position] if without_full_stop(said) in unheard]
        check(not stray, f"{step.what}: said items of the list without focus: {stray}")


def main():
    program, artifacts = sys.argv[1], os.path.abspath(sys.argv[2])
    os.makedirs(artifacts, exist_ok=True)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(f"stopped by signal {signal.SIGTERM}"))
    workdir = tempfile.TemporaryDirectory(prefix="quiz-orca-")
    runtime_dir = os.path.join(workdir.name, "runtime")
    os.mkdir(runtime_dir, 0o700)
    services = start_private_bus(runtime_dir)
    speech = orca = None
    try:
        env = dict(os.environ, **private_home(workdir.name), LANG="C.UTF-8", LC_ALL="C.UTF-8")
        env.pop("LANGUAGE", None)
        speech = SpeechDispatcher(env, artifacts)
        env["SPEECHD_ADDRESS"] = speech.address

        def start_orca(session):
            nonlocal orca
            orca = Orca(dict(env, DISPLAY=session.display), artifacts)
            # Ready once it has greeted: the program starts after that, as on a pupil's desktop.
            orca.wait_for(Said("Screen reader on."), 0)

        # No accessibility switch for the program: it must find Orca by itself.
        with XSession(program, env={"DBUS_SESSION_BUS_ADDRESS": os.environ["DBUS_SESSION_BUS_ADDRESS"]},
                      before_program=start_orca) as session:
            play(session, orca)
            check(session.program.poll() is None, "the program is still running")
            with open(orca.log_path, encoding="utf-8", errors="replace") as log:
                check("SPEECH DISPATCHER: Speaking" in log.read(), "Orca speaks through speech-dispatcher")
    finally:
        if orca:
            orca.kill()
            transcript = os.path.join(artifacts, "orca-transcript.txt")
            with open(transcript, "w") as out:
                out.writelines(f"{said}\n" for said in orca.said)
            print(f"what Orca said: {transcript}; its log: {orca.log_path}", flush=True)
        if speech:
            speech.stop()
        stop(services)
        workdir.cleanup()

    return finish("Orca game")


if __name__ == "__main__":
    sys.exit(main())
