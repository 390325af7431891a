"""The game on the AT-SPI bus, as the bus and screen-reader tests reach it: the
session a test starts (the accessibility bus, the programs it needs, the game,
each ended on every path), waits on the bus's events, and what is read back
from the bus.

Imported by the scripts that session.sh runs; what the build knows and
the window does not tell comes from the environment ctest gives them.
"""
import contextlib
import os
import signal
import subprocess
import sys
import time
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, Gio, GLib  # noqa: E402

Role = Atspi.Role

# Long enough for a loaded machine; every wait ends as soon as its condition holds.
TIMEOUT = 60.0


def from_build(name):
    value = os.environ.get(name)
    if not value:
        sys.exit(f"{name} is not set: run the test through ctest, which takes it from CMake")
    return value


def rules_figures():
    """The rules' figures as the rules state them, by name."""
    lines = subprocess.run([from_build("DROBI_RULES_FIGURES")], capture_output=True, encoding="utf-8",
                           check=True).stdout.splitlines()
    return {name: int(value) for name, value in (line.split(" ", 1) for line in lines)}


CAPTION = from_build("DROBI_TITLE")
FIGURES = rules_figures()
HINT_FEE = FIGURES["hint_fee"]
HINT_BOUND = FIGURES["hint_search_bound"]

# The game's messages, as a player reads them.
SHORT_OF_MONEY = "Недостаточно маней."
IRREDUCIBLE = "Дробь несократима."

# What a screen reader finds in the window: role, name, the text as shown
# (None: no text of its own) and the actions it must offer, in this order
# (None: no game action at all).
CONTROLS = [
    # The shop's pictures buy their car; the garage slots do nothing.
    (Role.IMAGE, "Бугатти", None, ["купить"]),
    (Role.IMAGE, "Бентли", None, ["купить"]),
    (Role.IMAGE, "Мерседес", None, ["купить"]),
    (Role.IMAGE, "БМВ", None, ["купить"]),
    (Role.IMAGE, "Жигули", None, ["купить"]),
    (Role.IMAGE, "Запорожец", None, ["купить"]),
    (Role.IMAGE, "верхнее место гаража", None, None),
    (Role.IMAGE, "нижнее место гаража", None, None),
    # Labels read as shown, named as the window names them.
    # (The price labels are in atspi_play.py's PRICE_LABELS.)
    (Role.LABEL, "уровень", "уровень:", None),
    (Role.LABEL, "мани", "мани:", None),
    (Role.LABEL, "заголовок «Гараж»", "Г  А  Р  А  Ж", None),
    # Displays, buttons, the level box and the board.
    (Role.TEXT, "числитель", "0", None),
    (Role.TEXT, "знаменатель", "0", None),
    (Role.TEXT, "деньги", "0", None),
    (Role.PUSH_BUTTON, "ещё дробей", None, ["Press"]),
    (Role.PUSH_BUTTON, "подсказка", None, ["Press"]),
    (Role.PUSH_BUTTON, "ещё всякого такого", None, ["Press"]),
    (Role.COMBO_BOX, "уровень", None, None),
    (Role.LIST, "доска делителей", None, None),
]
GAME_ACTIONS = {"купить", "выбрать"}


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(what, condition, timeout=TIMEOUT):
    """Runs the bus's events until condition() gives a true value, and returns it."""
    context = GLib.MainContext.default()
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"waited {timeout:.0f} s in vain for {what}")
        # Wakes for the next event, or after a short while to look again.
        woken = []
        GLib.timeout_add(20, lambda: woken.append(True) and False)
        while not woken:
            context.iteration(True)


def text_of(accessible):
    if "Text" not in accessible.get_interfaces():
        return None
    return Atspi.Text.get_text(accessible, 0, -1)


def actions_of(accessible):
    if "Action" not in accessible.get_interfaces():
        return []
    # The typelib offers the action's name only under its deprecated spelling.
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return [Atspi.Action.get_action_name(accessible, i) for i in range(Atspi.Action.get_n_actions(accessible))]


def act(accessible, name):
    actions = actions_of(accessible)
    check(name in actions, f"{accessible.get_name()!r} offers {actions}, not {name!r}")
    check(Atspi.Action.do_action(accessible, actions.index(name)), f"{name!r} on {accessible.get_name()!r} refused")


def selected(accessible):
    accessible.clear_cache()
    return accessible.get_state_set().contains(Atspi.StateType.SELECTED)


def showing_alert(window):
    # A box that closes while it is looked at is gone from the bus, or half gone.
    try:
        return (window is not None and window.get_role() == Role.ALERT
                and window.get_state_set().contains(Atspi.StateType.SHOWING))
    except GLib.Error:
        return False


def children(accessible):
    accessible.clear_cache()
    return [accessible.get_child_at_index(i) for i in range(accessible.get_child_count())]


def descendants(accessible):
    for child in children(accessible):
        yield child
        yield from descendants(child)


def find(root, role, name):
    found = [a for a in descendants(root) if a.get_role() == role and a.get_name() == name]
    check(len(found) == 1, f"{len(found)} objects of role {role.value_nick} named {name!r}")
    return found[0]


def smallest_common_divisor(n, m):
    return next((i for i in range(2, HINT_BOUND + 1) if n % i == 0 and m % i == 0), None)


def end_group(process, signals=(signal.SIGTERM, signal.SIGKILL), grace=10):
    """Ends a process started in a group of its own, and every process of its
    group, also those it leaves behind."""
    for number in signals:
        try:
            os.killpg(process.pid, number)
        except ProcessLookupError:
            break
        try:
            process.wait(grace)
        except subprocess.TimeoutExpired:
            pass
    process.wait()


class Game:
    """The game in a process group of its own, so that ending the group ends
    whatever it started; the test keeps it from the first moment."""

    def __init__(self, path):
        self.process = subprocess.Popen([path], env=dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1"),
                                        start_new_session=True)
        self.app = None
        self.frame = None

    def wait_shown(self, timeout=TIMEOUT):
        """Waits, within one timeout, for the game on the bus and its frame."""
        deadline = time.monotonic() + timeout
        self.app = wait_until("the game on the bus", self._application, timeout)
        self.frame = wait_until(f"the frame {CAPTION!r}", self._frame, max(0.0, deadline - time.monotonic()))

    def running(self):
        check(self.process.poll() is None, f"the game ended with code {self.process.returncode}")
        return True

    def _application(self):
        self.running()
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _frame(self):
        frames = [w for w in children(self.app) if w.get_role() == Role.FRAME and w.get_name() == CAPTION]
        return frames[0] if frames else None

    def alerts(self):
        self.running()
        return [w for w in children(self.app) if showing_alert(w)]

    def close(self):
        self.running()
        # A window offers assistive programs no action that closes it; start_and_close covers the exit.
        self.process.terminate()
        self.process.wait(TIMEOUT)

    def end(self):
        """Ends the game's whole group, whether or not it is still running."""
        end_group(self.process, (signal.SIGKILL,))


class Heard:
    """What an assistive program hears: each event's type, its source's name, detail and data."""

    TEXT_INSERTED = "object:text-changed:insert"
    DESCRIPTION = "object:property-change:accessible-description"
    SELECTED = "object:state-changed:selected"

    def __init__(self):
        self.events = []
        self.listener = Atspi.EventListener.new(self._heard)
        for kind in (self.TEXT_INSERTED, self.DESCRIPTION, self.SELECTED):
            self.listener.register(kind)

    def _heard(self, event):
        data = event.any_data if isinstance(event.any_data, str) else None
        self.events.append((event.type, event.source.get_name(), event.detail1, data))

    def of(self, kind, name):
        return [(detail, data) for heard_kind, source, detail, data in self.events
                if heard_kind == kind and source == name]


class Session:
    """What a test starts in its session bus: each is ended on every path, the
    last started first."""

    def __init__(self, ends):
        self._ends = ends

    def start_bus(self):
        """Starts the bus launcher as a desktop session does, and waits for its bus."""
        launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
        self._ends.callback(lambda: launcher.terminate() or launcher.wait(TIMEOUT))
        session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

        def owned():
            check(launcher.poll() is None, "the AT-SPI bus launcher ended")
            reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                      "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                                      GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, -1, None)
            return reply.unpack()[0]

        wait_until("the accessibility bus", owned)
        Atspi.init()

    def start(self, arguments):
        """A program in a process group of its own."""
        process = subprocess.Popen(arguments, start_new_session=True)
        self._ends.callback(end_group, process)
        return process

    def start_game(self, path):
        """The game, waited for until its frame is on the bus."""
        game = Game(path)
        self._ends.callback(game.end)
        # The lost-game test shortens the wait for a game that never shows.
        game.wait_shown(float(os.environ.get("ATSPI_START_TIMEOUT", TIMEOUT)))
        return game


def on_bus(play):
    """A test that plays the game through the bus alone: play(game, heard),
    with the game's events heard from its start, then the game closed."""

    def test(session, path):
        session.start_bus()
        # Listening before the game starts: Qt reads the listeners once at its start.
        heard = Heard()
        game = session.start_game(path)
        play(game, heard)
        game.close()

    return test


def run(test, limit=None):
    """Runs test(session, game_path) and ends all it started on every path: a
    failure, an error, the test's own end by a signal or, with a limit in
    seconds, a run that takes longer."""
    name = os.path.basename(sys.argv[0])
    if len(sys.argv) != 2:
        sys.exit(f"usage: {name} GAME")

    def stopped(number, _):
        raise Failure(f"stopped by signal {number}")

    def too_long(*_):
        raise Failure(f"the run took more than {limit} s")

    signal.signal(signal.SIGTERM, stopped)
    signal.signal(signal.SIGINT, stopped)
    if limit is not None:
        signal.signal(signal.SIGALRM, too_long)
        signal.alarm(limit)
    try:
        with contextlib.ExitStack() as ends:
            test(Session(ends), sys.argv[1])
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        signal.alarm(0)
    print(f"{name}: passed")
    return 0
