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

Run inside a private session (orca_session.sh); usage: orca_speech.py GAME
"""
import ctypes
import os
import re
import signal
import subprocess
import sys
import time
from pathlib import Path

from atspi_play import (CAPTION, HINT_FEE, IRREDUCIBLE, TIMEOUT, Atspi, Failure, Game, Role, act, check, find,
                        smallest_common_divisor, start_accessibility_bus, text_of, wait_until)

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

    def __init__(self, home):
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
        self.process = subprocess.Popen(["speech-dispatcher", "--run-single", "--timeout", "0", "--config-dir",
                                         str(config), "--log-dir", str(log)], start_new_session=True)
        socket = Path(os.environ["XDG_RUNTIME_DIR"]) / "speech-dispatcher" / "speechd.sock"
        wait_until("speech-dispatcher's socket", lambda: self._running() and socket.exists())

    def _running(self):
        check(self.process.poll() is None, f"speech-dispatcher ended with code {self.process.returncode}")
        return True

    def lines(self):
        return self.spoken.read_text().splitlines()


def start_orca(home):
    """Orca with key echo and braille off, so that no first start asks anything."""
    settings = home / ".local" / "share" / "orca"
    settings.mkdir(parents=True)
    (settings / "user-settings.conf").write_text(
        '{"general": {"enableKeyEcho": false, "enableBraille": false, "enableSpeech": true,'
        ' "speechServerFactory": "orca.speechdispatcherfactory"},'
        ' "profiles": {"default": {"profile": ["Default", "default"]}},'
        ' "pronunciations": {}, "keybindings": {}}\n')
    # Never --replace: it would end every other Orca of the user.
    return subprocess.Popen(["orca"], start_new_session=True)


class XServer:
    """Keys and the focus as the X server gives them: XTest keys, and the focus
    set on the game's window as a window manager sets it."""

    KEYS_APART = 0.05

    def __init__(self):
        self.x = ctypes.CDLL("libX11.so.6")
        self.xtest = ctypes.CDLL("libXtst.so.6")
        p, ul, i = ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int
        self.x.XOpenDisplay.restype = p
        self.x.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x.XDefaultRootWindow.restype = ul
        self.x.XDefaultRootWindow.argtypes = [p]
        self.x.XInternAtom.restype = ul
        self.x.XInternAtom.argtypes = [p, ctypes.c_char_p, i]
        self.x.XQueryTree.argtypes = [p, ul, ctypes.POINTER(ul), ctypes.POINTER(ul),
                                      ctypes.POINTER(ctypes.POINTER(ul)), ctypes.POINTER(ctypes.c_uint)]
        self.x.XGetWindowProperty.argtypes = [p, ul, ul, ctypes.c_long, ctypes.c_long, i, ul, ctypes.POINTER(ul),
                                              ctypes.POINTER(i), ctypes.POINTER(ul), ctypes.POINTER(ul),
                                              ctypes.POINTER(ctypes.c_char_p)]
        self.x.XSetInputFocus.argtypes = [p, ul, i, ul]
        self.x.XStringToKeysym.restype = ul
        self.x.XStringToKeysym.argtypes = [ctypes.c_char_p]
        self.x.XKeysymToKeycode.restype = ctypes.c_ubyte
        self.x.XKeysymToKeycode.argtypes = [p, ul]
        self.x.XFlush.argtypes = [p]
        self.x.XFree.argtypes = [p]
        self.x.XCloseDisplay.argtypes = [p]
        self.x.XSync.argtypes = [p, i]
        self.xtest.XTestFakeKeyEvent.argtypes = [p, ctypes.c_uint, i, ul]
        # Xlib's own handler ends the process at the first error, before the
        # test could end what it started: a window not yet mapped refuses the focus.
        self.errors = 0
        self._on_error = ctypes.CFUNCTYPE(i, p, p)(self._count_error)
        self.x.XSetErrorHandler(self._on_error)
        self.display = self.x.XOpenDisplay(None)
        check(self.display, "no X display")

    def _count_error(self, display, event):
        self.errors += 1
        return 0

    def close(self):
        self.x.XCloseDisplay(self.display)

    def _title(self, window):
        kind, size, count, after = ctypes.c_ulong(), ctypes.c_int(), ctypes.c_ulong(), ctypes.c_ulong()
        data = ctypes.c_char_p()
        name = self.x.XInternAtom(self.display, b"_NET_WM_NAME", 0)
        utf8 = self.x.XInternAtom(self.display, b"UTF8_STRING", 0)
        if self.x.XGetWindowProperty(self.display, window, name, 0, 1024, 0, utf8, ctypes.byref(kind),
                                     ctypes.byref(size), ctypes.byref(count), ctypes.byref(after),
                                     ctypes.byref(data)) != 0 or not data.value:
            return ""
        title = data.value.decode()
        self.x.XFree(data)
        return title

    def _find(self, window, title):
        root, parent = ctypes.c_ulong(), ctypes.c_ulong()
        children, count = ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if not self.x.XQueryTree(self.display, window, ctypes.byref(root), ctypes.byref(parent),
                                 ctypes.byref(children), ctypes.byref(count)):
            return 0
        found = 0
        for index in range(count.value):
            child = children[index]
            found = child if self._title(child) == title else self._find(child, title)
            if found:
                break
        if children:
            self.x.XFree(children)
        return found

    def focus(self, title):
        """Gives the focus to the window once it is mapped, as a window manager does."""
        def focused():
            window = self._find(self.x.XDefaultRootWindow(self.display), title)
            if not window:
                return False
            errors = self.errors
            revert_to_parent = 2
            self.x.XSetInputFocus(self.display, window, revert_to_parent, 0)
            self.x.XSync(self.display, 0)
            return self.errors == errors

        wait_until(f"the window {title!r} to take the focus", focused)

    def keys(self, *strokes):
        """Strokes like "Tab" or "Shift_L+Tab", one after the other."""
        for stroke in strokes:
            codes = [self.x.XKeysymToKeycode(self.display, self.x.XStringToKeysym(name.encode()))
                     for name in stroke.split("+")]
            check(all(codes), f"no key for {stroke!r}")
            for code in codes:
                self.xtest.XTestFakeKeyEvent(self.display, code, 1, 0)
            for code in reversed(codes):
                self.xtest.XTestFakeKeyEvent(self.display, code, 0, 0)
            self.x.XFlush(self.display)
            time.sleep(self.KEYS_APART)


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


def stop(process):
    """Ends the process and every process of its group, also those it leaves behind."""
    if process is None:
        return
    for number in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, number)
        except ProcessLookupError:
            break
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            pass
    process.wait()


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: orca_speech.py GAME")

    def too_long(*_):
        raise Failure(f"the run took more than {RUN_LIMIT} s")

    def stopped(number, _):
        raise Failure(f"stopped by signal {number}")

    # Whatever ends the run, the processes it started end with it.
    signal.signal(signal.SIGALRM, too_long)
    signal.signal(signal.SIGTERM, stopped)
    signal.signal(signal.SIGINT, stopped)
    signal.alarm(RUN_LIMIT)
    home = Path(os.environ["HOME"])
    launcher = speech = orca = game = x = listener = None
    try:
        launcher = start_accessibility_bus()
        Atspi.init()
        speech = Speech(home)
        orca = start_orca(home)
        # Orca's first words, "Screen reader on", say it is listening.
        wait_until("Orca to start", lambda: check(orca.poll() is None, f"Orca ended with code {orca.returncode}")
                   or speech.lines())
        listener = Listener(speech)
        x = XServer()
        game = Game(sys.argv[1])
        game.wait_shown(float(os.environ.get("ATSPI_START_TIMEOUT", TIMEOUT)))
        play(game, x, listener)
        game.close()
        game = None
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        for name, utterances in listener.heard if listener else []:
            print(f"{name}: {utterances}", file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
        if game is not None:
            game.end()
        if x is not None:
            x.close()
        stop(orca)
        stop(speech.process if speech else None)
        if launcher is not None:
            launcher.terminate()
            launcher.wait(10)
    print("Orca said every result")
    for name, utterances in listener.heard:
        print(f"{name}: {utterances}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
