#!/usr/bin/python3
"""What a blind player hears: the game played by keyboard, keys made by the X
server (XTest), with Orca at its defaults speaking through speech-dispatcher,
whose one output module writes each utterance to a file instead of a sound
card. The car is bought through its picture's accessible action while Orca
listens: the shop's pictures take no focus and no key, and Orca 43 runs no
action of another name than click, press or activate, so a blind player buys
through a program that runs named actions, or with Orca's flat review, whose
left click (KP_Divide) pressed twice makes a double-click. Then boxes are
opened by every road, many times each, with every core of the machine kept
busy: the box's text must be said each time, and at most twice. Every
utterance checked is computed from the game's state as read from the AT-SPI
bus, never from a random draw.

Run inside a private session (../shared/session.sh); usage: orca_speech.py GAME
"""
import itertools
import os
import re
import subprocess
import sys
import time
from pathlib import Path

import gi

from atspi_game import (CAPTION, HINT_FEE, IRREDUCIBLE, SHORT_OF_MONEY, TIMEOUT, Atspi, Failure, Role, act, check,
                        children, find, from_build, run, smallest_common_divisor, text_of, wait_until)
from orca_session import Speech, speak_as_a_pupil, start_orca

# Long enough for a loaded machine, where Orca may sit out a whole D-Bus call
# timeout (25 s) of the accessibility registry before it speaks; each wait
# ends as soon as its condition holds.
SPEECH_TIMEOUT = 60.0
# Orca has said all it had to say once nothing new came for this long.
QUIET = 1.5
# Each road opens this many boxes; a run looked into by hand may ask for more.
BOX_ROUNDS = int(os.environ.get("DROBI_BOX_ROUNDS", "10"))
# The whole run, whatever hangs: the game, then a minute for each round of
# boxes on a loaded machine; ctest's own timeout is above it.
RUN_LIMIT = 180 + 60 * BOX_ROUNDS
# Orca's flat review comes to the Bugatti's line from the window's top, and to
# the Bugatti in its line, within so many steps.
FLAT_REVIEW_ITEMS = 40
# Orca's two left clicks of flat review are tried so many times to make a
# double-click, each given so long to open the box.
DOUBLE_CLICK_TRIES = 3
DOUBLE_CLICK_WAIT = 10.0
# The board's name, said as the focus comes to it.
BOARD = "доска делителей"


def role_word(role):
    """What Orca calls a role in the session's language. Orca 48 asks AT-SPI
    for the word; Orca 43 asked ATK, as AT-SPI 2.46 has no such call."""
    if hasattr(Atspi, "role_get_localized_name"):
        return Atspi.role_get_localized_name(role)
    gi.require_version("Atk", "1.0")
    from gi.repository import Atk
    return Atk.role_get_localized_name(Atk.role_for_name(Atspi.role_get_name(role)))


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

    def double_click(self, accessible):
        """A double-click in the middle of the control, as the mouse makes it."""
        box = Atspi.Component.get_extents(accessible, Atspi.CoordType.WINDOW)
        self._run("double-click", CAPTION, str(box.x + box.width // 2), str(box.y + box.height // 2))


def whole(words):
    return re.compile(r"(?<![\w-])" + re.escape(words) + r"(?![\w-])")


def said(utterances, words):
    """How many utterances hold these words, whole."""
    return sum(1 for utterance in utterances if whole(words).search(utterance))


def times_said(utterances, words):
    """How many times these words were said, whole, also within one utterance."""
    return sum(len(whole(words).findall(utterance)) for utterance in utterances)


def alone(text):
    """An utterance of this text and nothing else, as Orca says a cell's number."""
    return lambda utterances: any(utterance.rstrip(".") == text for utterance in utterances)


def anything(utterances):
    return bool(utterances)


def words(text):
    return lambda utterances: said(utterances, text) > 0


class Listener:
    """The utterances of each step: those written after its keys, once Orca is quiet."""

    def __init__(self, speech):
        self.speech = speech
        self.heard = []  # every step's name and utterances, for the report of a failure
        self.start = len(speech.lines())

    def step(self, name, *expected, quiet=True):
        """Waits until each expected text has been said (given as words or
        alone) and, unless told not to, until Orca is quiet; returns the
        step's utterances."""
        def new():
            return self.speech.lines()[self.start:]

        tests = [words(text) if isinstance(text, str) else text for text in expected]
        began = time.monotonic()
        try:
            wait_until(f"Orca to say what it must after {name}", lambda: all(test(new()) for test in tests),
                       SPEECH_TIMEOUT)
            count = len(new())
            while quiet:
                time.sleep(QUIET)
                if len(new()) == count:
                    break
                count = len(new())
        finally:
            utterances = new()
            self.heard.append((name, time.monotonic() - began, utterances))
            self.start += len(utterances)
        return utterances

    def note(self, what):
        """A line of the report that is no step."""
        self.heard.append((what, 0.0, []))

    def report(self, to):
        for name, took, utterances in self.heard:
            print(f"{name} ({took:.1f} s): {utterances}", file=to)


def once(utterances, words):
    check(said(utterances, words) == 1, f"{words!r} was said {said(utterances, words)} times in {utterances}")


class Player:
    def __init__(self, game, x, listener):
        self.game, self.x, self.listener = game, x, listener
        frame = game.frame
        self.displays = {name: find(frame, Role.TEXT, name) for name in ("числитель", "знаменатель", "деньги")}
        self.board = find(frame, Role.LIST, BOARD)
        self.numbers = {int(cell.get_name()) for cell in children(self.board)}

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
        self.only_the_cell(heard, d, result)
        return divides

    def enter(self, strokes, column, row):
        """Keys that bring the focus to the board: its name is said, and of its
        cells only the current one."""
        d = self.cell(column, row)
        self.x.keys(*strokes)
        self.only_the_cell(self.listener.step(f"{strokes} to the board", BOARD, alone(str(d))), d)

    def only_the_cell(self, heard, d, result=None):
        """The board's cell was said alone: no other number of the board (as
        a screen reader reads a table's whole row when the row changes) outside
        the result."""
        around = [utterance for utterance in heard if not (result and said([utterance], result))
                  and any(said([utterance], str(number)) for number in self.numbers - {d})]
        check(not around, f"more of the board than the cell {d} was said: {heard}")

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
    player.enter(["Tab", "Tab", "Tab"], 0, 0)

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
    player.enter(["Shift_L+Tab"], 2, 0)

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


def busy(session):
    """Keeps each core of the machine busy, as another program would; ended
    with everything else the test started, whichever way it ends."""
    for _ in range(os.cpu_count() or 2):
        session.start([sys.executable, "-c", "while True: pass"])


class Boxes:
    """Boxes opened by each road a player has, each closed by its OK button
    with Return: the box's text is said at least once and at most twice,
    however late Orca comes to the box's events on a busy machine."""

    def __init__(self, game, x, listener):
        self.game, self.x, self.listener = game, x, listener
        self.player = Player(game, x, listener)
        # What Orca says of the box's button as it takes the focus, and of
        # the window as it gets the focus back.
        self.ok_button = f"OK {role_word(Role.PUSH_BUTTON)}"
        self.window = f"{CAPTION} {role_word(Role.FRAME)}"
        # The focus the boxes return to, from the keyboard's road.
        self.hint = find(game.frame, Role.PUSH_BUTTON, "подсказка")
        # The Bugatti costs more than the game has paid so far: each purchase is refused.
        self.car = find(game.frame, Role.IMAGE, "Бугатти")
        price = int(text_of(find(game.frame, Role.LABEL, "цена Бугатти")).rsplit(" - ", 1)[1])
        check(self.player.number("деньги") < price, "the Bugatti is not out of reach")

    def open(self, name, text, opening, fee=None):
        """Opens a box, and closes it once Orca has said its button and its
        text; what Orca said of the box is all it said until it says that
        the focus is back."""
        opening()
        # A box that never opened is told apart from an Orca that never spoke.
        wait_until(f"{name}: the box to open", self.game.alerts)
        # The text is waited for before the box is closed: the key that closes
        # it would cut short what Orca is still saying.
        heard = self.listener.step(f"{name}: the box", self.ok_button, text, quiet=False)
        self.x.keys("Return")
        wait_until("the box to close", lambda: not self.game.alerts())
        # The window gets the focus back as a window manager gives it. Orca
        # says so, with the focused button's name and description, once it
        # has dealt with all the box's events.
        self.x.focus(CAPTION)
        back = [self.hint.get_name(), self.hint.get_description()]
        heard = heard + self.listener.step(f"{name}: closing the box", *back, *([fee] if fee else []), quiet=False)
        of_box = itertools.takewhile(lambda utterance: not said([utterance], self.window)
                                     and not said([utterance], back[0]), heard)
        spoken = times_said([utterance for utterance in of_box if not fee or fee not in utterance], text)
        check(1 <= spoken <= 2, f"{name}: the box's text {text!r} was said {spoken} times in {heard}")

    def by_key(self, key):
        """The hint's button by a key: its box, and the fee once it closes."""
        n, m, money = self.player.state()
        divisor = smallest_common_divisor(n, m)
        text = IRREDUCIBLE.rstrip(".") if divisor is None else str(divisor)
        self.open(f"{key} on the hint's button", text, lambda: self.x.keys(key), f"деньги {money - HINT_FEE}")

    def by_click(self):
        self.open("a double-click on the Bugatti", SHORT_OF_MONEY.rstrip("."), lambda: self.x.double_click(self.car))

    def by_flat_review(self):
        """Orca's flat review from the window's top to the Bugatti's picture,
        item by item, then Orca's left click on it twice, which the window
        system pairs into a double-click."""
        def click_twice():
            # A review command starts flat review by itself. Line by line from
            # the top to the shop's pictures, then item by item to the Bugatti
            # unless the line begins with it.
            def review_to_bugatti(first, next_key, unit):
                self.x.keys(first)
                heard = self.listener.step(f"flat review's {unit}", anything, quiet=False)
                for _ in range(FLAT_REVIEW_ITEMS):
                    if said(heard, "Бугатти"):
                        break
                    self.x.keys(next_key)
                    heard = self.listener.step(f"flat review's next {unit}", anything, quiet=False)
                return heard

            heard = review_to_bugatti("Insert+KP_Home", "KP_Page_Up", "line")
            if not heard[-1].startswith("Бугатти"):
                heard = review_to_bugatti("KP_Begin", "KP_Right", "item")
            check(said(heard, "Бугатти"), f"flat review never came to the Bugatti: {heard}")
            self.x.keys("KP_Divide", "KP_Divide")

        def opening():
            # Orca has each click made by the accessibility bus's registry,
            # whose answer comes late on a busy machine (Orca then logs
            # "GenerateMouseEvent failed: Did not receive a reply") and holds
            # up the next key: the two clicks may come too far apart to pair,
            # and no box opens. Orca is asked again; a box that opens is
            # heard like any other.
            for _ in range(DOUBLE_CLICK_TRIES):
                click_twice()
                try:
                    wait_until("a box from Orca's two clicks", self.game.alerts, DOUBLE_CLICK_WAIT)
                    return
                except Failure:
                    if self.game.alerts():
                        return
                    self.listener.note("Orca's two clicks made no double-click; asking again")
            check(False, f"Orca's two clicks made no double-click {DOUBLE_CLICK_TRIES} times")

        self.open("Orca's flat-review double click on the Bugatti", SHORT_OF_MONEY.rstrip("."), opening)

    def by_bus(self):
        self.open("the Bugatti's action on the bus", SHORT_OF_MONEY.rstrip("."), lambda: act(self.car, "купить"))


def boxes(session, game, x, listener):
    """Every road that opens a box, many times each, with the machine busy."""
    busy(session)
    roads = Boxes(game, x, listener)
    for number in range(BOX_ROUNDS):
        roads.by_key(("space", "Return")[number % 2])
        roads.by_click()
        roads.by_flat_review()
        roads.by_bus()


def hear(session, path):
    """Orca and speech-dispatcher in the private home, then the game, played
    and heard; each step's utterances are printed, on a failure too."""
    home = Path(os.environ["HOME"])
    speak_as_a_pupil()
    session.start_bus()
    speech = Speech(session, home)
    orca = start_orca(session, home)
    # Orca's first words, "Screen reader on", say it is listening.
    wait_until("Orca to start", lambda: check(orca.poll() is None, f"Orca ended with code {orca.returncode}")
               or speech.lines())
    listener = Listener(speech)
    try:
        game = session.start_game(path)
        x = XServer()
        play(game, x, listener)
        boxes(session, game, x, listener)
        game.close()
    except Failure:
        listener.report(sys.stderr)
        raise
    print("Orca said every result")
    listener.report(sys.stdout)


if __name__ == "__main__":
    sys.exit(run(hear, RUN_LIMIT))
