#!/usr/bin/python3
"""The whole game played through the AT-SPI bus alone, as a screen reader or a
switch-access program plays it: every control is found by its role and name,
every move is an accessible action, every result is read back from the bus.

Run inside a session bus (atspi_bus.sh); usage: atspi_play.py GAME. The
companion scripts beside it import its helpers and its run().
"""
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

CAPTION = "Сокращение дробей"
SHORT_OF_MONEY = "Недостаточно маней."
IRREDUCIBLE = "Дробь несократима."
HINT_FEE = 3
HINT_BOUND = 650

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
    # (The price labels are in PRICE_LABELS.)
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
    (Role.TABLE, "доска делителей", None, None),
]
GAME_ACTIONS = {"купить", "выбрать"}

# Each price label, named as the window names it, with the car as the label
# shows it and the car's picture: the label reads "car - price", and the
# price is the one the label and the picture tell (the rules' price, so that a
# changed price changes nothing here).
PRICE_LABELS = [
    ("цена Бугатти", "Бугатти", "Бугатти"),
    ("цена Бентли", "Бентли", "Бентли"),
    ("цена Мерседеса", "Мерс-с", "Мерседес"),
    ("цена БМВ", "БМВ", "БМВ"),
    ("цена Жигулей", "Жигули", "Жигули"),
    ("цена Запорожца", "Запорожец", "Запорожец"),
]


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

    def _application(self):
        check(self.process.poll() is None, f"the game ended with code {self.process.returncode}")
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            if app is not None and app.get_process_id() == self.process.pid:
                return app
        return None

    def _frame(self):
        frames = [w for w in children(self.app) if w.get_role() == Role.FRAME and w.get_name() == CAPTION]
        return frames[0] if frames else None

    def alerts(self):
        check(self.process.poll() is None, f"the game ended with code {self.process.returncode}")
        return [w for w in children(self.app) if showing_alert(w)]

    def close(self):
        check(self.process.poll() is None, f"the game ended with code {self.process.returncode}")
        # A window offers assistive programs no action that closes it; start_and_close covers the exit.
        self.process.terminate()
        self.process.wait(TIMEOUT)

    def end(self):
        """Ends the game's whole group, whether or not it is still running."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()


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


def start_accessibility_bus():
    """Starts the bus launcher as a desktop session does; wait_for_bus waits for its bus."""
    return subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])


def wait_for_bus(launcher):
    session = Gio.bus_get_sync(Gio.BusType.SESSION, None)

    def owned():
        check(launcher.poll() is None, "the AT-SPI bus launcher ended")
        reply = session.call_sync("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                                  "NameHasOwner", GLib.Variant("(s)", ("org.a11y.Bus",)),
                                  GLib.VariantType("(b)"), Gio.DBusCallFlags.NONE, -1, None)
        return reply.unpack()[0]

    wait_until("the accessibility bus", owned)


def check_controls(frame):
    for role, name, shown, actions in CONTROLS:
        control = find(frame, role, name)
        if shown is not None:
            check(text_of(control) == shown, f"{name!r} reads {text_of(control)!r}, not {shown!r}")
        offered = actions_of(control)
        if actions is None:
            check(not GAME_ACTIONS & set(offered), f"{name!r} offers {offered}")
        else:
            check(offered[:len(actions)] == actions, f"{name!r} offers {offered}, not first {actions}")


def price_of(frame, label_name):
    """A car's price as its label tells it."""
    label = find(frame, Role.LABEL, label_name)
    description = label.get_description()
    check(description.isdigit(), f"{label_name!r} tells the price {description!r}")
    return int(description)


def check_price_labels(frame):
    for label_name, on_label, car in PRICE_LABELS:
        price = price_of(frame, label_name)
        label = find(frame, Role.LABEL, label_name)
        shown = f"{on_label} - {price}"
        check(text_of(label) == shown, f"{label_name!r} reads {text_of(label)!r}, not {shown!r}")
        check(not GAME_ACTIONS & set(actions_of(label)), f"{label_name!r} offers {actions_of(label)}")
        picture = find(frame, Role.IMAGE, car).get_description()
        check(f"цена {price};" in picture, f"the {car} is described as {picture!r}, its label as {price}")


def check_level_box(frame):
    box = find(frame, Role.COMBO_BOX, "уровень")
    labels = [relation.get_target(0) for relation in box.get_relation_set()
              if relation.get_relation_type() == Atspi.RelationType.LABELLED_BY]
    check([(label.get_role(), text_of(label)) for label in labels] == [(Role.LABEL, "уровень:")],
          f"the level box is labelled by {[label.get_name() for label in labels]}")
    edits = [child for child in children(box) if text_of(child) is not None]
    check([text_of(edit) for edit in edits] == ["10"], "the level box's edit text is not readable as 10")


def board_cells(frame):
    """The board as a table of 5 x 5 cells without headers; its cells by their numbers."""
    board = find(frame, Role.TABLE, "доска делителей")
    rows, columns = Atspi.Table.get_n_rows(board), Atspi.Table.get_n_columns(board)
    check((rows, columns, board.get_child_count()) == (5, 5, 25),
          f"the board has {rows} x {columns} cells and {board.get_child_count()} children")
    for row in range(rows):
        check(Atspi.Table.get_row_header(board, row) is None, f"the board has a header for row {row}")
    for column in range(columns):
        check(Atspi.Table.get_column_header(board, column) is None, f"the board has a header for column {column}")
    cells = {}
    for index, cell in enumerate(children(board)):
        check(cell.get_role() == Role.TABLE_CELL, f"child {index} of the board is a {cell.get_role_name()}")
        at = Atspi.Table.get_accessible_at(board, index // 5, index % 5)
        check(at.get_name() == cell.get_name(), f"cell {index} is not where the table says")
        check(actions_of(cell) == ["выбрать"], f"cell {cell.get_name()} offers {actions_of(cell)}")
        cells[int(cell.get_name())] = cell
    check(len(cells) == 25, "the board's numbers are not all different")
    return cells


def smallest_common_divisor(n, m):
    return next((i for i in range(2, HINT_BOUND + 1) if n % i == 0 and m % i == 0), None)


class Player:
    def __init__(self, game, cells, heard):
        self.game = game
        self.cells = cells
        self.heard = heard
        frame = game.frame
        self.numerator = find(frame, Role.TEXT, "числитель")
        self.denominator = find(frame, Role.TEXT, "знаменатель")
        self.money = find(frame, Role.TEXT, "деньги")
        self.money_heard = []  # every money text in the order the game showed it

    def fraction(self):
        return int(text_of(self.numerator)), int(text_of(self.denominator))

    def expect(self, numerator, denominator, money):
        """Waits for the displays to show these numbers, and for the money's change to be heard."""
        want = (str(numerator), str(denominator), str(money))
        wait_until(f"the displays to show {want}",
                   lambda: (text_of(self.numerator), text_of(self.denominator), text_of(self.money)) == want)
        if not self.money_heard or self.money_heard[-1] != str(money):
            self.money_heard.append(str(money))
            wait_until(f"the money's text change to {money}",
                       lambda: [data for _, data in self.heard.of(Heard.TEXT_INSERTED, "деньги")] == self.money_heard)

    def pick(self, number):
        """Picks the cell through its action: it divides or costs once, and is heard as the selected cell."""
        cell = self.cells[number]
        n, m = self.fraction()
        money = int(text_of(self.money))
        newly_selected = not selected(cell)
        selections = len(self.heard.of(Heard.SELECTED, str(number)))
        act(cell, "выбрать")
        if n % number == 0 and m % number == 0:
            self.expect(n // number, m // number, money + number)
        else:
            self.expect(n, m, money - number)
        if newly_selected:
            wait_until(f"the cell {number} to be heard selected",
                       lambda: (1, None) in self.heard.of(Heard.SELECTED, str(number))[selections:])
        check(selected(cell), f"the cell {number} is not selected")

    def answer_box(self, text):
        """Waits for the one alert, checks its text and closes it with its OK button."""
        alerts = wait_until(f"the alert {text!r}", self.game.alerts)
        check(len(alerts) == 1, f"{len(alerts)} alerts at once")
        shown = [text_of(a) for a in descendants(alerts[0]) if a.get_role() == Role.LABEL]
        check(text in shown, f"the alert reads {shown}, not {text!r}")
        act(find(alerts[0], Role.PUSH_BUTTON, "OK"), "Press")
        wait_until("the alert to close", lambda: not self.game.alerts())


def play(game, heard):
    frame = game.frame
    check_controls(frame)
    check_price_labels(frame)
    check_level_box(frame)
    cells = board_cells(frame)
    player = Player(game, cells, heard)
    zaporozhets = find(frame, Role.IMAGE, "Запорожец")
    lower_slot = find(frame, Role.IMAGE, "нижнее место гаража")

    # 0 over 0 at the start: every pick divides, and the "13" earns 13, once.
    player.pick(13)

    # 13 is short of the Zaporozhets: the alert, modal as a box is; a pick, a
    # deal or a hint asked for while it is open is refused, and the money stays.
    price = price_of(frame, "цена Запорожца")
    check(price > 13, f"the Zaporozhets' price {price} is no more than 13")
    act(zaporozhets, "купить")
    wait_until("the alert of the refused purchase", game.alerts)
    act(cells[13], "выбрать")
    act(find(frame, Role.PUSH_BUTTON, "ещё дробей"), "Press")
    act(find(frame, Role.PUSH_BUTTON, "подсказка"), "Press")
    player.answer_box(SHORT_OF_MONEY)
    check(player.fraction() == (0, 0), f"a fraction {player.fraction()} was dealt behind the alert")
    check(text_of(player.money) == "13", f"the money is {text_of(player.money)} after the refusal")

    # At 0 over 0 every pick earns: the board's largest number, until the money
    # makes the price; the purchase fills the lower slot.
    while int(text_of(player.money)) < price:
        player.pick(max(cells))
    money = int(text_of(player.money))
    act(zaporozhets, "купить")
    player.expect(0, 0, money - price)
    wait_until("the lower slot to describe the Zaporozhets",
               lambda: lower_slot.clear_cache() or lower_slot.get_description() == "Запорожец")
    wait_until("the lower slot's description change to be heard",
               lambda: heard.of(Heard.DESCRIPTION, "нижнее место гаража"))

    # A deal: both numbers share the factor of level 10 (2 to 10), so a board
    # number divides both; the smallest such one is picked.
    act(find(frame, Role.PUSH_BUTTON, "ещё дробей"), "Press")
    wait_until("a new fraction", lambda: text_of(player.numerator) != "0" and text_of(player.denominator) != "0")
    n, m = player.fraction()
    common = sorted(d for d in cells if n % d == 0 and m % d == 0)
    check(common, f"no board number divides both {n} and {m}")
    player.pick(common[0])

    # The hint names the smallest common divisor, or none; its fee is taken after the box.
    n, m = player.fraction()
    money = int(text_of(player.money))
    act(find(frame, Role.PUSH_BUTTON, "подсказка"), "Press")
    divisor = smallest_common_divisor(n, m)
    player.answer_box(IRREDUCIBLE if divisor is None else str(divisor))
    player.expect(n, m, money - HINT_FEE)


def run(play):
    """Starts the accessibility bus and the game, plays, and ends both on every
    path: a failure, an error, or the test's own end by a signal."""
    if len(sys.argv) != 2:
        sys.exit(f"usage: {os.path.basename(sys.argv[0])} GAME")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(128 + signal.SIGTERM))
    launcher = None
    game = None
    try:
        launcher = start_accessibility_bus()
        wait_for_bus(launcher)
        Atspi.init()
        # Listening before the game starts: Qt reads the listeners once at its start.
        heard = Heard()
        game = Game(sys.argv[1])
        # The lost-game test shortens the wait for a game that never shows.
        game.wait_shown(float(os.environ.get("ATSPI_START_TIMEOUT", TIMEOUT)))
        play(game, heard)
        game.close()
    except Failure as failure:
        print(f"FAIL: {failure}", file=sys.stderr)
        return 1
    finally:
        if game is not None:
            game.end()
        if launcher is not None:
            launcher.terminate()
            launcher.wait(TIMEOUT)
    print(f"{os.path.basename(sys.argv[0])}: passed")
    return 0


if __name__ == "__main__":
    sys.exit(run(play))
