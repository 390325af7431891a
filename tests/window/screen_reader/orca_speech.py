#!/usr/bin/python3
"""What a blind player hears: the game played by keyboard, keys made by the X
server (XTest), with Orca at its defaults speaking through speech-dispatcher,
whose one output module writes each utterance to a file instead of a sound
card. The car is bought through its picture's accessible action while Orca
listens: the shop's pictures take no focus and no key, and Orca 43 has no
command that double-clicks or runs an action of another name than click,
press or activate, so a blind player buys through a program that runs named
actions. Every utterance checked is computed from the game's state as read
from the AT-SPI bus, never from a random draw.

Run inside a private session (../shared/session.sh); usage: orca_speech.py GAME
"""
import os
import re
import subprocess
import sys
import time
from pathlib import Path

from atspi_game import (CAPTION, HINT_FEE, IRREDUCIBLE, TIMEOUT, Atspi, Failure, Role, act, check, find, from_build,
                        run, smallest_common_divisor, text_of, wait_until)

# Long enough for a loaded machine; each wait ends as soon as its condition holds.
SPEECH_TIMEOUT = 30.0
# Orca has said all it had to say once nothing new came for this long.
QUIET = 1.5
# The whole run, whatever hangs; ctest's own timeout is above it.
RUN_LIMIT = 200

# How long an utterance takes to say: a key that comes in the meantime cancels
# it as it would cancel a voice, and it is never written.
SPEAKING_TIME = 0.2


class Speech:
    """Speech-dispatcher with a private configuration whose one output module
    appends each utterance to a file, and a sound device that swallows all."""

    def __init__(self, session, home):
        self.spoken = home / "spoken.txt"
        self.spoken.touch()
        (home / ".asoundrc").write_text("pcm.!default { type null }\nctl.!default { type null }\n")
        config = home / "speechd"
        log = config / "log"  # speech-dispatcher aborts when its log folder is missing
        (config / "modules").mkdir(parents=True)
        log.mkdir()
        (config / "speechd.conf").write_text(
            f'LogLevel 3\nLogDir "{log}"\nAudioOutputMethod "alsa"\n'
            'AddModule "file" "sd_generic" "file.conf"\nDefaultModule file\nDefaultLanguage "en"\n')
        (config / "modules" / "file.conf").write_text(
            f"GenericExecuteSynth \"sleep {SPEAKING_TIME} && printf '%s\\\\n' \\'$DATA\\' >> {self.spoken}\"\n"
            'GenericLanguage "en" "en" "utf-8"\nAddVoice "en" "MALE1" "file"\n')
        self.process = session.start(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
                                      str(config), "--log-dir", str(log)])
        socket = Path(os.environ["XDG_RUNTIME_DIR"]) / "speech-dispatcher" / "speechd.sock"
        wait_until("speech-dispatcher's socket", lambda: self._running() and socket.exists())

    def _running(self):
        check(self.process.poll() is None, f"speech-dispatcher ended with code {self.process.returncode}")
        return True

    def lines(self):
        return self.spoken.read_text().splitlines()


def start_orca(session, home):
    """Orca with key echo and braille off, so that no first start asks anything."""
    settings = home / ".local" / "share" / "orca"
    settings.mkdir(parents=True)
    (settings / "user-settings.conf").write_text(
        '{"general": {"enableKeyEcho": false, "enableBraille": false, "enableSpeech": true,'
        ' "speechServerFactory": "orca.speechdispatcherfactory"},'
        ' "profiles": {"default": {"profile": ["Default", "default"]}},'
        ' "pronunciations": {}, "keybindings": {}}\n')
    # Never --replace: it would end every other Orca of the user.
    return session.start(["orca"])


class XServer:
    """Keys and the focus as the X server gives them, through the X client:
    XTest keys, and the focus set on the game's window as a window manager
    sets it."""

    def __init__(self):
        self.client = from_build("DROBI_X_CLIENT")

    def _run(self, *arguments):
        done = subprocess.run([self.client, *arguments], capture_output=True, encoding="utf-8")
        check(done.returncode == 0, f"x_client {' '.join(arguments)}: {done.stderr.strip()}")

    def focus(self, title):
        """Gives the focus to the window once it is mapped, as a window manager does."""
        self._run("focus", title, str(int(TIMEOUT)))

    def keys(self, *strokes):
        """Strokes like "Tab" or "Shift_L+Tab", one after the other."""
        self._run("keys", *strokes)


def said(utterances, words):
    """How many utterances hold these words, whole."""
    pattern = re.compile(r"(?<![\w-])" + re.escape(words) + r"(?![\w-])")
    return sum(1 for utterance in utterances if pattern.search(utterance))


def alone(text):
    """An utterance of this text and nothing else, as Orca says a cell's number."""
    return lambda utterances: any(utterance.rstrip(".") == text for utterance in utterances)


def words(text):
    return lambda utterances: said(utterances, text) > 0


class Listener:
    """The utterances of each step: those written after its keys, once Orca is quiet."""

    def __init__(self, speech):
        self.speech = speech
        self.heard = []  # every step's name and utterances, for the report of a failure
        self.start = len(speech.lines())

    def step(self, name, *expected):
        """Waits until each expected text has been said (given as words or
        alone) and Orca is quiet, and returns the step's utterances."""
        def new():
            return self.speech.lines()[self.start:]

        tests = [words(text) if isinstance(text, str) else text for text in expected]
        try:
            wait_until(f"Orca to say what it must after {name}", lambda: all(test(new()) for test in tests),
                       SPEECH_TIMEOUT)
            count = len(new())
            while True:
                time.sleep(QUIET)
                if len(new()) == count:
                    break
                count = len(new())
        finally:
            utterances = new()
            self.heard.append((name, utterances))
            self.start += len(utterances)
        return utterances

    def report(self, to):
        for name, utterances in self.heard:
            print(f"{name}: {utterances}", file=to)


def once(utterances, words):
    check(said(utterances, words) == 1, f"{words!r} was said {said(utterances, words)} times in {utterances}")


class Player:
    def __init__(self, game, x, listener):
        self.game, self.x, self.listener = game, x, listener
        frame = game.frame
        self.displays = {name: find(frame, Role.TEXT, name) for name in ("числитель", "знаменатель", "деньги")}
        self.board = find(frame, Role.TABLE, "доска делителей")

    def number(self, name):
        return int(text_of(self.displays[name]))

    def state(self):
        return self.number("числитель"), self.number("знаменатель"), self.number("деньги")

    def cell(self, column, row):
        return int(Atspi.Table.get_accessible_at(self.board, row, column).get_name())

    def move(self, key, column, row):
        """An arrow key picks the cell it moves to: the cell's number is said,
        then the result, once. Returns whether the pick divided."""
        n, m, money = self.state()
        d = self.cell(column, row)
        divides = n % d == 0 and m % d == 0
        if divides:
            result = f"числитель {n // d}, знаменатель {m // d}, деньги {money + d}"
        else:
            result = f"деньги {money - d}"
        self.x.keys(key)
        heard = self.listener.step(f"{key} to the cell {d}", alone(str(d)), result)
        once(heard, result)
        return divides

    def tab_to(self, strokes, name):
        self.x.keys(*strokes)
        self.listener.step(f"{strokes} to {name!r}", name)


def play(game, x, listener):
    player = Player(game, x, listener)
    frame = game.frame

    # A window manager gives the new window the focus: the numerator is read with its number.
    x.focus(CAPTION)
    wait_until("the window to be active", lambda: frame.clear_cache() or
               frame.get_state_set().contains(Atspi.StateType.ACTIVE))
    listener.step("the start", "числитель", str(player.number("числитель")))

    # The board is named with its current cell.
    x.keys("Tab", "Tab", "Tab")
    listener.step("Tab to the board", "доска делителей", alone(str(player.cell(0, 0))))

    # 0 over 0: every pick divides; 13 and 31, and again back and forth, pay
    # for the Zaporozhets, and the board's current cell ends on the 31.
    price = int(text_of(find(frame, Role.LABEL, "цена Запорожца")).rsplit(" - ", 1)[1])
    check(player.move("Right", 1, 0), "a pick on 0 over 0 did not divide")
    check(player.move("Right", 2, 0), "a pick on 0 over 0 did not divide")
    while player.number("деньги") < price:
        check(player.move("Left", 1, 0), "a pick on 0 over 0 did not divide")
        check(player.move("Right", 2, 0), "a pick on 0 over 0 did not divide")

    # The purchase through the picture's action; the focus stays on the board.
    money = player.number("деньги")
    act(find(frame, Role.IMAGE, "Запорожец"), "купить")
    bought = f"деньги {money - price}, нижнее место гаража Запорожец"
    once(listener.step("the purchase", bought), bought)

    # A deal: the new fraction is said.
    player.tab_to(["Tab"], "ещё дробей")
    x.keys("space")
    wait_until("a new fraction", lambda: player.number("числитель") != 0)
    dealt = f"числитель {player.number('числитель')}, знаменатель {player.number('знаменатель')}"
    once(listener.step("the deal", dealt), dealt)

    # Back on the board, its current cell is said again.
    x.keys("Shift_L+Tab")
    listener.step("Shift+Tab back to the board", "доска делителей", alone(str(player.cell(2, 0))))

    # At level 10 a dealt number has no prime factor above 7: 13 costs.
    check(not player.move("Left", 1, 0), "13 divided a fraction of level 10")
    # Down the first column to 7: the common factor's smallest prime, 2, 3, 5
    # or 7, is picked on the way, so at least one of them divides.
    divided = [player.move(key, column, row) for key, column, row in
               (("Left", 0, 0), ("Down", 0, 1), ("Down", 0, 2), ("Down", 0, 3))]
    check(any(divided), "none of 2, 3, 5 and 7 divided the dealt fraction")

    # The hint: its box is read, and once it is closed the fee.
    n, m, money = player.state()
    player.tab_to(["Tab", "Tab", "Tab"], "подсказка")
    x.keys("space")
    divisor = smallest_common_divisor(n, m)
    listener.step("the hint", IRREDUCIBLE.rstrip(".") if divisor is None else str(divisor))
    wait_until("the hint's box", game.alerts)
    x.keys("Return")
    fee = f"деньги {money - HINT_FEE}"
    once(listener.step("closing the hint's box", fee), fee)


def hear(session, path):
    """Orca and speech-dispatcher in the private home, then the game, played
    and heard; each step's utterances are printed, on a failure too."""
    home = Path(os.environ["HOME"])
    session.start_bus()
    speech = Speech(session, home)
    orca = start_orca(session, home)
    # Orca's first words, "Screen reader on", say it is listening.
    wait_until("Orca to start", lambda: check(orca.poll() is None, f"Orca ended with code {orca.returncode}")
               or speech.lines())
    listener = Listener(speech)
    try:
        game = session.start_game(path)
        play(game, XServer(), listener)
        game.close()
    except Failure:
        listener.report(sys.stderr)
        raise
    print("Orca said every result")
    listener.report(sys.stdout)


if __name__ == "__main__":
    sys.exit(run(hear, RUN_LIMIT))
