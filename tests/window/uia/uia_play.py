#!/usr/bin/env python3
"""The Windows game played as a blind pupil on Windows plays it: with the
keyboard and real X input only, hearing what UI Automation gives a screen
reader. The game and our UIA client (uia_client.exe) run under Wine; the keys
and clicks go through the X server (x_client); the layout table says where
each control stands and which take the focus (layout_place --all).

What is checked:
- the tree: each control's AutomationId, control type, focusability, name
  and place against the layout table, and nothing nameless that takes the focus;
- the focus: Tab round the window in the table's tab order, each control
  heard by its name;
- the announcements: a pick that divides and one that does not, a deal, a
  purchase, the hint and its fee, each in the words the rules give; the
  boxes of the hint and of a refused purchase opened, their OK focused with
  the box's text;
- the level list: opened with F4, its items focused as the arrows move, a
  level picked with Return and the field's new value raised.

Wine 10's UIA client is partial (one place for what it lacks, WINE_LACKS):
the test reads every property through GetCurrentPropertyValueEx, receives
focus and automation events only, acts with X input at the rectangles UIA
gives, and reads notifications and property changes from Wine's log of
uiautomationcore's calls, which Qt makes as on Windows.

Usage: uia_play.py --build DIR --linux-tools DIR --title T
  --build: the windows preset's build (its run-under-wine, bin/Drobi.exe and
  bin/uia_client.exe); the test's Wine prefix and the game's log go in its
  uia-play folder. --linux-tools: a Linux build of x_client, layout_place and
  rules_figures. Needs an X server (DISPLAY).
Exits 0 when every check holds, 1 with the first that fails.
"""
import argparse
import os
import re
import signal
import subprocess
import sys
import threading
import time

# Long enough for a loaded machine; every wait ends as soon as its condition holds.
TIMEOUT = 60.0
# No program the test runs may hang it: the UIA client waits up to two
# minutes for the window itself.
PROGRAM_TIMEOUT = 300

# What Wine 10's UIA client lacks, and what the test does instead.
WINE_LACKS = {
    "Invoke, Value, SelectionItem and ExpandCollapse patterns": "real keys and clicks at UIA's rectangles",
    "tree walkers and cached properties": "FindAll and GetCurrentPropertyValueEx",
    "notification and property-changed handlers": "the uiautomation channel's log of the game's calls",
}

# The UIA control type of each kind of control in the layout table.
CONTROL_TYPES = {"label": "Text", "picture": "Image", "display": "Edit", "board": "List", "button": "Button",
                 "level": "ComboBox"}

# UI Automation's identifier of a control's value (UIA_ValueValuePropertyId).
VALUE_PROPERTY = 30045

SHORT_OF_MONEY = "Недостаточно маней."
IRREDUCIBLE = "Дробь несократима."


def fail(message):
    print(f"uia_play: {message}", file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def wait_until(what, condition, timeout=TIMEOUT):
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            fail(f"waited {timeout:.0f} s for {what}")
        time.sleep(0.1)


def smallest_common_divisor(n, m, bound):
    return next((d for d in range(2, bound + 1) if n % d == 0 and m % d == 0), None)


class Layout:
    """The layout table's controls, by name."""

    def __init__(self, layout_place):
        lines = subprocess.run([layout_place, "--all"], capture_output=True, encoding="utf-8",
                               check=True).stdout.splitlines()
        self.controls = {}
        for line in lines:
            name, kind, tab, place, spoken = line.split("\t")
            self.controls[name] = {"kind": kind, "tab": int(tab), "place": [int(v) for v in place.split()],
                                   "spoken": spoken}
        self.tab_order = [name for _, name in
                          sorted((c["tab"], name) for name, c in self.controls.items() if c["tab"] >= 0)]


def element_id(automation_id):
    """A control's name from its AutomationId: Qt joins the object names
    from the application down (QApplication.Form1.ComboBox1.QLineEdit)."""
    parts = automation_id.split(".")
    return parts[2] if len(parts) > 2 and parts[:2] == ["QApplication", "Form1"] else automation_id


# Wine writes a wide string as L"..." with \xNNNN (or \NNNN) for what is
# not printable ASCII.
WIDE = r'L"((?:[^"\\]|\\.)*)"'


def decode_wide(text):
    def one(match):
        escaped = match.group(0)
        if escaped[1] in "xu" or escaped[1] in "0123456789abcdefABCDEF":
            return chr(int(escaped.lstrip("\\xu"), 16))
        return {"n": "\n", "r": "\r", "t": "\t"}.get(escaped[1], escaped[1])
    return re.sub(r"\\(?:[xu]?[0-9a-fA-F]{4}|.)", one, text)


class Wine:
    """A Wine prefix of the test's own, its server ended with the test."""

    def __init__(self, arguments):
        self.run = [os.path.join(arguments.build, "run-under-wine"), "--prefix",
                    os.path.join(arguments.build, "uia-play", "wine-prefix")]
        # Wine's services, started by the prefix's first program, stay out of the test.
        subprocess.run([*self.run, "wineboot"], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL, check=True, timeout=PROGRAM_TIMEOUT)

    def end(self):
        subprocess.run([*self.run, "--server", "-k"], stderr=subprocess.DEVNULL, timeout=PROGRAM_TIMEOUT)


class Game:
    """The game under Wine, its calls to UI Automation's core logged."""

    def __init__(self, wine, game, log):
        self.log_path = os.path.join(log, "uia-game.log")
        self.log = open(self.log_path, "wb")
        self.process = subprocess.Popen([*wine.run, "--debug", "fixme+uiautomation", game],
                                        stdout=subprocess.DEVNULL, stderr=self.log, start_new_session=True)

    def calls(self, function):
        with open(self.log_path, "rb") as log:
            lines = log.read().decode("utf-8", "replace").splitlines()
        return [line for line in lines if f":{function} " in line]

    def announcements(self):
        """The texts of the game's UIA notifications, in order."""
        found = []
        for line in self.calls("UiaRaiseNotificationEvent"):
            texts = re.findall(WIDE, line)
            if texts:
                found.append(decode_wide(texts[0]))
        return found

    def end(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)
        self.log.close()


class Watch:
    """Our UIA client listening to the window's events."""

    def __init__(self, wine, client, title, log):
        self.events = []
        self.lock = threading.Lock()
        with open(os.path.join(log, "uia-client.log"), "wb") as errors:
            self.process = subprocess.Popen([*wine.run, client, "watch", title, "900"], stdout=subprocess.PIPE,
                                            stderr=errors, start_new_session=True)
        threading.Thread(target=self._read, daemon=True).start()
        wait_until("the UIA client to listen", lambda: self._has("ready"))

    def _read(self):
        for raw in self.process.stdout:
            with self.lock:
                self.events.append(raw.decode("utf-8", "replace").rstrip("\r\n").split("\t"))

    def _has(self, kind):
        with self.lock:
            return any(event[0] == kind for event in self.events)

    def mark(self):
        with self.lock:
            return len(self.events)

    def since(self, mark, kind=None):
        with self.lock:
            return [event for event in self.events[mark:] if kind is None or event[0] == kind]

    def end(self):
        if self.process.poll() is None:
            os.killpg(self.process.pid, signal.SIGKILL)


def named_tree(arguments, wine):
    """The window's elements as UIA lists them; none that takes the focus
    may be nameless, for a screen reader would say only its kind."""
    lines = subprocess.run([*wine.run, arguments.client, "tree", arguments.title, "120"], capture_output=True,
                           check=True, timeout=PROGRAM_TIMEOUT).stdout.decode("utf-8").splitlines()
    elements = [line.split("\t") for line in lines]
    for automation_id, control_type, focusable, name, _ in elements:
        check(focusable != "1" or name, f"{automation_id} ({control_type}) takes the focus and has no name")
    return elements


def check_tree(arguments, wine, layout):
    """The window's elements against the layout table. Returns the elements
    by control, and where the client area's top left is on the screen."""
    elements = named_tree(arguments, wine)
    by_control = {}
    for automation_id, control_type, focusable, name, rect in elements:
        by_control.setdefault(element_id(automation_id), []).append(
            (automation_id, control_type, focusable == "1", name, [int(v) for v in rect.split()]))
    origin = None
    for control_name, control in layout.controls.items():
        check(control_name in by_control, f"UIA has no element for {control_name}")
        automation_id, control_type, focusable, name, rect = by_control[control_name][0]
        check(automation_id == f"QApplication.Form1.{control_name}",
              f"{control_name}: AutomationId {automation_id}")
        check(control_type == CONTROL_TYPES[control["kind"]],
              f"{control_name}: control type {control_type}, not {CONTROL_TYPES[control['kind']]}")
        check(focusable == (control["tab"] >= 0), f"{control_name}: focusable is {focusable}")
        check(name and (not control["spoken"] or name == control["spoken"]),
              f"{control_name}: named {name!r}, not {control['spoken']!r}")
        left, top, width, height = control["place"]
        # A label takes the size of its text, from its place's top left.
        check(control["kind"] == "label" or rect[2:] == [width, height],
              f"{control_name}: {rect[2]} x {rect[3]}, not {width} x {height}")
        at = (rect[0] - left, rect[1] - top)
        origin = origin or at
        check(at == origin, f"{control_name}: at {rect[:2]}, not where the table places it beside the others")
    # The board's 25 cells, each named by its number; the level field inside its box.
    cells = [entry for entry in by_control["StringGrid1"] if entry[1] == "ListItem"]
    check(len(cells) == 25 and all(entry[3].isdigit() for entry in cells), f"the board's cells: {cells}")
    field = [entry for entry in by_control["ComboBox1"] if entry[1] == "Edit"]
    check(field and field[0][3] == layout.controls["ComboBox1"]["spoken"], f"the level field: {field}")
    print(f"the tree: {len(elements)} elements, every control as the table has it")
    return by_control, origin


class Player:
    """Plays with keys and clicks, and follows the game by what UIA hears:
    the fraction and the money from the announcements, as a blind pupil does."""

    def __init__(self, arguments, wine, layout, game, watch):
        self.x_client, self.title, self.layout = arguments.x_client, arguments.title, layout
        self.wine, self.game, self.watch = wine, game, watch
        figures = subprocess.run([arguments.rules_figures], capture_output=True, encoding="utf-8",
                                 check=True).stdout.split()
        self.figures = dict(zip(figures[::2], (int(value) for value in figures[1::2])))
        self.money = 0
        self.fraction = (0, 0)

    def x(self, *arguments):
        subprocess.run([self.x_client, *arguments], check=True, timeout=PROGRAM_TIMEOUT)

    def keys(self, *strokes):
        self.x("keys", *strokes)

    def announced(self, what, before):
        """The game's one announcement after the count before."""
        said = wait_until(f"an announcement of {what}", lambda: self.game.announcements()[before:])
        time.sleep(0.5)
        said = self.game.announcements()[before:]
        check(len(said) == 1, f"{what}: not one announcement but {said}")
        return said[0]

    def focused(self, what, mark, name, control):
        """Waits for a focus event, after the mark, on an element of that name
        and control (its name in the table, or its AutomationId's start)."""
        def found():
            for event in self.watch.since(mark, "focus"):
                if event[3] == name and (element_id(event[1]) == control or event[1].startswith(control)):
                    return event
            return None
        return wait_until(f"the focus on {what}", found)

    def tab_to(self, strokes, control):
        mark = self.watch.mark()
        self.keys(*strokes)
        return self.focused(control, mark, self.layout.controls[control]["spoken"], control)

    def pick(self, key, number):
        """An arrow key on the board picks the cell it moves to: the cell takes
        the focus, and the fraction and the money are announced as the rules
        give them. Returns whether it divided."""
        n, m = self.fraction
        mark, told = self.watch.mark(), len(self.game.announcements())
        self.keys(key)
        self.focused(f"the cell {number}", mark, str(number), "StringGrid1")
        divides = n % number == 0 and m % number == 0
        if divides:
            self.fraction = (n // number, m // number)
            self.money += number
            words = f"числитель {self.fraction[0]}, знаменатель {self.fraction[1]}, деньги {self.money}"
        else:
            self.money -= number
            words = f"деньги {self.money}"
        said = self.announced(f"the pick of {number}", told)
        check(said == words, f"the pick of {number}: UIA was told {said!r}, not {words!r}")
        return divides

    def box(self, what, opening, text):
        """A box opens, its OK takes the focus carrying the box's text, and
        Return closes it, the focus back in the window."""
        mark = self.watch.mark()
        opening()
        wait_until(f"{what}: the box to open",
                   lambda: [e for e in self.watch.since(mark, "opened") if e[2] == "Window" and e[3] == self.title])
        ok = self.focused(f"{what}: the box's OK", mark, "OK", "QApplication.MessageBox.")
        check(ok[4:] == [text], f"{what}: OK's description is {ok[4:]}, not {text!r}")
        mark = self.watch.mark()
        self.keys("Return")
        wait_until(f"{what}: the focus back in the window",
                   lambda: [e for e in self.watch.since(mark, "focus") if e[1].startswith("QApplication.Form1.")])


def play(arguments, wine, layout, game, watch, by_control, origin):
    player = Player(arguments, wine, layout, game, watch)
    order = layout.tab_order

    # Tab round the window, from the first control back to it, in the table's order.
    mark = watch.mark()
    player.x("focus", arguments.title, "60")
    for _ in order:
        player.keys("Tab")
        time.sleep(0.3)
    player.focused("the first control again", mark, layout.controls[order[0]]["spoken"], order[0])
    focus = [(element_id(event[1]), event[3]) for event in watch.since(mark, "focus")]
    # The board raises the focus of its current cell, once or twice.
    walked = [event for i, event in enumerate(focus) if i == 0 or focus[i - 1] != event][-len(order):]
    check([control for control, _ in walked] == order[1:] + order[:1], f"Tab went {walked}, the table says {order}")
    # Each control is heard by its name; the board by its current cell's number.
    for control, name in walked:
        spoken = "2" if control == "StringGrid1" else layout.controls[control]["spoken"]
        check(name == spoken, f"Tab to {control}: heard {name!r}, not {spoken!r}")
    print(f"Tab: {' > '.join(f'{control} ({name})' for control, name in walked)}")

    # To the board, on its current cell, the 2. On 0 over 0 every pick divides.
    mark = watch.mark()
    player.keys(*["Tab"] * order.index("StringGrid1"))
    player.focused("the board's current cell", mark, "2", "StringGrid1")
    # Back and forth between the 2 and the 13 for the Zaporozhets' price,
    # ending on the 13.
    price = player.figures["zaporozhets_price"]
    on = 2
    while player.money < price or on != 13:
        key, on = ("Right", 13) if on == 2 else ("Left", 2)
        check(player.pick(key, on), f"{on} did not divide 0 over 0")

    # The purchase, by a double-click at the Zaporozhets' rectangle: the car
    # stands in the lower slot of the garage, the one slot it goes to.
    _, _, _, car, (left, top, width, height) = by_control["Image6"][0]
    told = len(game.announcements())
    player.x("double-click", arguments.title, str(left - origin[0] + width // 2), str(top - origin[1] + height // 2))
    player.money -= price
    words = f"деньги {player.money}, {layout.controls['Image8']['spoken']} {car}"
    said = player.announced(f"the purchase of {car}", told)
    check(said == words, f"the purchase of {car}: UIA was told {said!r}, not {words!r}")
    print(f"the purchase of {car}: {said}")

    # A deal: the new fraction is announced.
    player.tab_to(["Tab"], "Button1")
    told = len(game.announcements())
    player.keys("space")
    said = player.announced("the deal", told)
    dealt = re.fullmatch(r"числитель (\d+), знаменатель (\d+)", said)
    check(dealt and dealt.groups() != ("0", "0"), f"the deal announced {said!r}")
    player.fraction = (int(dealt.group(1)), int(dealt.group(2)))
    print(f"the deal: {said}")

    # Back on the board at the 13. At level 10 a dealt number has no prime
    # factor above 7: the 23 costs. Down the first column the common factor's
    # smallest prime (2, 3, 5 or 7) is picked on the way, and divides.
    mark = watch.mark()
    player.keys("Shift_L+Tab")
    player.focused("the board's current cell", mark, "13", "StringGrid1")
    divided = [player.pick(key, number) for key, number in (("Left", 2), ("Down", 3), ("Down", 5), ("Down", 7))]
    check(any(divided), "none of 2, 3, 5 and 7 divided the dealt fraction")
    check(not player.pick("Right", 23), "23 divided a fraction of level 10")
    print(f"the picks: {divided.count(True)} of 2, 3, 5 and 7 divided, 23 did not")

    # The hint: its box with the smallest common divisor, and the fee once closed.
    n, m = player.fraction
    divisor = smallest_common_divisor(n, m, player.figures["hint_search_bound"])
    player.tab_to(["Tab", "Tab", "Tab"], "Button2")
    told = len(game.announcements())
    player.box("the hint", lambda: player.keys("space"), IRREDUCIBLE if divisor is None else str(divisor))
    player.money -= player.figures["hint_fee"]
    said = player.announced("the hint's fee", told)
    check(said == f"деньги {player.money}", f"the hint's fee: UIA was told {said!r}")
    print(f"the hint: {divisor or IRREDUCIBLE}, its fee taken")

    # A purchase it cannot pay: a double-click at the Bugatti's rectangle.
    check(player.money < player.figures["bugatti_price"], "the Bugatti is not out of reach")
    _, _, _, name, (left, top, width, height) = by_control["Image1"][0]
    at = [str(left - origin[0] + width // 2), str(top - origin[1] + height // 2)]
    told = len(game.announcements())
    player.box(f"a double-click on {name}", lambda: player.x("double-click", arguments.title, *at), SHORT_OF_MONEY)
    time.sleep(1)
    check(game.announcements()[told:] == [], f"the refused purchase announced {game.announcements()[told:]}")
    print(f"the purchase of {name}: refused")

    # The level list: F4 opens it on the current level, Down moves, Return picks.
    player.tab_to(["Shift_L+Tab"], "ComboBox1")
    mark = watch.mark()
    player.keys("F4")
    current = wait_until("the focus on the level list", lambda: [e for e in watch.since(mark, "focus")
                                                                if e[2] == "ListItem"])[0][3]
    opened = [e for e in named_tree(arguments, player.wine) if e[0].startswith("QApplication.Form1.ComboBox1.")]
    check([e for e in opened if e[1] == "List"], f"no list of levels in {opened}")
    mark = watch.mark()
    player.keys("Down")
    chosen = wait_until("the focus on the next level", lambda: [e for e in watch.since(mark, "focus")
                                                               if e[2] == "ListItem" and e[3] != current])[0][3]
    check(chosen.isdigit() and int(chosen) > int(current), f"Down went from the level {current} to {chosen}")
    mark, changed = watch.mark(), len(game.calls("UiaRaiseAutomationPropertyChangedEvent"))
    player.keys("Return")
    player.focused("the level field", mark, layout.controls["ComboBox1"]["spoken"], "ComboBox1")
    raised = wait_until("the level's new value", lambda: [
        line for line in game.calls("UiaRaiseAutomationPropertyChangedEvent")[changed:]
        if f", {VALUE_PROPERTY}, " in line and f'L"{chosen}"' in line])
    print(f"the level: {current} to {chosen}, raised as {raised[0].split(':', 3)[-1]}")


def main():
    parser = argparse.ArgumentParser()
    for option in ("build", "linux-tools", "title"):
        parser.add_argument(f"--{option}", required=True)
    arguments = parser.parse_args()
    arguments.build = os.path.abspath(arguments.build)
    arguments.game = os.path.join(arguments.build, "bin", "Drobi.exe")
    arguments.client = os.path.join(arguments.build, "bin", "uia_client.exe")
    arguments.x_client = os.path.join(arguments.linux_tools, "tests", "window", "shared", "x_client")
    arguments.rules_figures = os.path.join(arguments.linux_tools, "tests", "window", "shared", "rules_figures")
    arguments.layout_place = os.path.join(arguments.linux_tools, "tools", "layout_place")
    arguments.log = os.path.join(arguments.build, "uia-play")
    os.makedirs(arguments.log, exist_ok=True)
    for lacking, instead in WINE_LACKS.items():
        print(f"Wine's UIA client lacks {lacking}: the test uses {instead}")
    layout = Layout(arguments.layout_place)
    wine = Wine(arguments)
    game = Game(wine, arguments.game, arguments.log)
    watch = None
    try:
        watch = Watch(wine, arguments.client, arguments.title, arguments.log)
        by_control, origin = check_tree(arguments, wine, layout)
        play(arguments, wine, layout, game, watch, by_control, origin)
    finally:
        if watch:
            for event in watch.events:
                print("event:", "\t".join(event), file=sys.stderr)
            watch.end()
        for said in game.announcements():
            print("announced:", said, file=sys.stderr)
        game.end()
        wine.end()
    print("the game as UI Automation reads it: every check holds")


if __name__ == "__main__":
    main()
