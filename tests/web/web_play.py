#!/usr/bin/env python3
"""Plays the game's web build in headless Chromium, as a pupil plays it: the
folder served from 127.0.0.1, the page driven through the DevTools protocol
with real mouse and key events, the results read from the page's pixels.

  web_play.py --folder build-web/web --layout-place TOOL --title CAPTION --screen-id ID [--screenshot FILE]

The page must carry the window's caption as its title and show the window at
its layout's size, centred. Then, in one game: picks at the start's fraction
0/0, which every divisor divides; the hint's box, modal (the fee is charged
once it is closed by its OK, and a click on "ещё дробей" meanwhile deals
nothing); a purchase refused, its box closed by Return; a purchase into
each slot of the garage; the level list opened, a level picked with the
keys, and level 2 typed; then a deal at level 2, whose fraction 2 divides and
61 does not, and a pick of each; last a level that is no number, whose deal
shows the error box, closed by Return, and changes nothing. Every sum of money is checked exactly (see
Play). TOOL is the layout_place program, which says where each control
stands; ID the page's element that Qt draws in."""

import argparse
import base64
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import devtools_client
import png_pixels

# The server ./run.sh --web serves the folder with.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "packaging", "web"))
import serve  # noqa: E402

# Long enough for the page's first load on a busy machine; the waits end as
# soon as what they wait for shows.
LOAD_TIMEOUT = 180
STEP_TIMEOUT = 30
# The browser's viewport: room round the window, whose page centres it.
VIEWPORT = (1400, 700)


# The keys the play presses by name: DOM key, code, virtual key code, text.
KEYS = {
    "Return": ("Enter", "Enter", 13, "\r"),
    "Escape": ("Escape", "Escape", 27, None),
    "Down": ("ArrowDown", "ArrowDown", 40, None),
    "F4": ("F4", "F4", 115, None),
    "Delete": ("Delete", "Delete", 46, None),
    "Tab": ("Tab", "Tab", 9, None),
}
CONTROL = 2  # the modifiers' bit of Control
# The page's element that holds what a screen reader reads of the game.
ACCESSIBLE_ID = "drobi-accessible"
# Each kind of control of the layout table, as Chromium's accessibility tree
# shows its element; a label is plain text.
ROLE_OF_KIND = {"label": "generic", "picture": "image", "display": "textbox", "board": "listbox",
                "button": "button", "level": "combobox"}


class Failure(Exception):
    pass


def layout_controls(tool):
    """Each control of the layout table: its kind, its place in the window and
    the name a screen reader says (empty where the cars' table names it)."""
    controls = {}
    for line in subprocess.run([tool, "--all"], check=True, capture_output=True, text=True).stdout.splitlines():
        name, kind, _tab, place, spoken = line.split("\t")
        controls[name] = (kind, tuple(int(n) for n in place.split()), spoken)
    return controls


def start_browser(browser, profile):
    process = subprocess.Popen(
        [browser, "--headless", "--no-sandbox", "--disable-gpu", "--remote-debugging-port=0",
         f"--user-data-dir={profile}", f"--window-size={VIEWPORT[0]},{VIEWPORT[1]}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, start_new_session=True)
    port_file = os.path.join(profile, "DevToolsActivePort")
    deadline = time.monotonic() + LOAD_TIMEOUT
    while not os.path.exists(port_file) or not open(port_file).read().strip():
        if process.poll() is not None:
            raise Failure(f"the browser ended at once: {process.stderr.read()[-2000:]}")
        if time.monotonic() > deadline:
            raise Failure("the browser opened no DevTools port")
        time.sleep(0.1)
    port = open(port_file).read().split()[0]
    targets = json.load(urllib.request.urlopen(f"http://127.0.0.1:{port}/json/list"))
    page = next(target for target in targets if target["type"] == "page")
    return process, page["webSocketDebuggerUrl"]


def end_browser(process):
    """Ends the browser and every process it started: Debian's command is a
    script that starts the browser as its child, so the whole group."""
    for sent in (signal.SIGTERM, signal.SIGKILL):
        try:
            os.killpg(process.pid, sent)
        except ProcessLookupError:
            break
        try:
            process.wait(timeout=10)
            # The group may outlive its leader for a moment.
            deadline = time.monotonic() + 10
            while time.monotonic() < deadline:
                os.killpg(process.pid, 0)
                time.sleep(0.1)
        except ProcessLookupError:
            break
        except subprocess.TimeoutExpired:
            pass


class Page:
    def __init__(self, tools, controls):
        self.tools, self.controls = tools, controls
        self.places = {name: place for name, (_kind, place, _spoken) in controls.items()}
        self.origin = (0, 0)

    def evaluate(self, expression):
        result = self.tools.call("Runtime.evaluate", expression=expression, returnByValue=True)
        if "exceptionDetails" in result:
            raise Failure(f"{expression}: {result['exceptionDetails']}")
        return result["result"].get("value")

    def capture(self, place):
        """The picture of a rectangle of the window, as PNG bytes."""
        left, top, width, height = place
        clip = {"x": self.origin[0] + left, "y": self.origin[1] + top, "width": width, "height": height, "scale": 1}
        return base64.b64decode(self.tools.call("Page.captureScreenshot", format="png", clip=clip)["data"])

    def window_place(self):
        return (0, 0, self.size[0], self.size[1])

    def settled(self, place, differs_from=None, timeout=STEP_TIMEOUT, what="the window"):
        """The rectangle's picture once it differs from `differs_from` (if
        given) and two captures in a row agree."""
        deadline = time.monotonic() + timeout
        previous = None
        while True:
            picture = self.capture(place)
            if picture == previous and picture != differs_from:
                return picture
            if time.monotonic() > deadline:
                raise Failure(f"{what} did not {'change and ' if differs_from else ''}settle within {timeout} s")
            previous = picture
            time.sleep(0.2)

    def point(self, name, dx=None, dy=None):
        """A point of a control, in the page: its middle unless given."""
        left, top, width, height = self.places[name]
        return (self.origin[0] + left + (width // 2 if dx is None else dx),
                self.origin[1] + top + (height // 2 if dy is None else dy))

    def accessible(self):
        """The game's elements in Chromium's accessibility tree, by the
        accessible id the game gives each: role, name (or, for plain text,
        its text), value, and the box in the window."""
        nodes = {node.get("backendDOMNodeId"): node for node in self.tools.call("Accessibility.getFullAXTree")["nodes"]}
        by_id = {node["nodeId"]: node for node in nodes.values()}
        root = self.tools.call("DOM.getDocument", depth=0)["root"]["nodeId"]
        found = {}
        for dom_node in self.tools.call("DOM.querySelectorAll", nodeId=root, selector=f"#{ACCESSIBLE_ID} [data-drobi-id]")[
                "nodeIds"]:
            described = self.tools.call("DOM.describeNode", nodeId=dom_node)["node"]
            attributes = dict(zip(described["attributes"][::2], described["attributes"][1::2]))
            node = nodes.get(described["backendNodeId"], {})
            role = node.get("role", {}).get("value")
            name = node.get("name", {}).get("value") or ""
            if not name:
                name = "".join(by_id[child].get("name", {}).get("value", "") for child in node.get("childIds", [])
                               if by_id.get(child, {}).get("role", {}).get("value") == "StaticText")
            quad = self.tools.call("DOM.getBoxModel", nodeId=dom_node)["model"]["border"]
            box = (round(quad[0]) - self.origin[0], round(quad[1]) - self.origin[1], round(quad[2] - quad[0]),
                   round(quad[5] - quad[1]))
            found[attributes["data-drobi-id"]] = {"role": role, "name": name,
                                                  "value": node.get("value", {}).get("value"), "box": box,
                                                  "node": dom_node}
        return found

    def activate(self, node):
        """A click on an element of the page, as a screen reader makes it."""
        target = self.tools.call("DOM.resolveNode", nodeId=node)["object"]["objectId"]
        self.tools.call("Runtime.callFunctionOn", objectId=target, functionDeclaration="function() { this.click(); }")

    def live_region(self):
        return self.evaluate(f"document.querySelector('#{ACCESSIBLE_ID} [role=status]').textContent")

    def click(self, x, y, count=1):
        """A left click, or a double-click with count 2, as a mouse makes it."""
        self.tools.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        for click in range(1, count + 1):
            for kind in ("mousePressed", "mouseReleased"):
                self.tools.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, button="left", clickCount=click)

    def key(self, name, modifiers=0):
        """A key pressed and released, as the keyboard makes it: a key of
        KEYS, or a character."""
        key, code, virtual, text = KEYS.get(name) or (name, f"Digit{name}" if name.isdigit() else f"Key{name.upper()}",
                                                       ord(name.upper()), name)
        down = {"key": key, "code": code, "windowsVirtualKeyCode": virtual, "modifiers": modifiers}
        if text and not modifiers:
            down["text"] = text
        self.tools.call("Input.dispatchKeyEvent", type="keyDown" if "text" in down else "rawKeyDown", **down)
        self.tools.call("Input.dispatchKeyEvent", type="keyUp", key=key, code=code, windowsVirtualKeyCode=virtual,
                        modifiers=modifiers)


def passed(message):
    print(f"ok: {message}", flush=True)


def check(condition, message):
    if not condition:
        raise Failure(message)
    passed(message)


# The board's divisors by their place (column, row), as the player sees them.
BOARD = {2: (0, 0), 3: (0, 1), 59: (3, 3), 61: (3, 4), 31: (2, 0), 9: (4, 3), 57: (3, 2), 43: (2, 3)}
# A cell's side and the line between two cells.
CELL_PITCH = 31
HINT_FEE = 3
PRICES = {"Zaporozhets": 40, "Zhiguli": 100}
# The level typed for the deal: the shared factor of a deal at level L is
# drawn from 2 to L, so at level 2 it is 2, and a fraction (2a)/(2b) with a
# and b from 1 to 10 is dealt: 2 divides both numbers, 61 neither.
TYPED_LEVEL = "2"
IRREDUCIBLE = "Дробь несократима."
DISPLAYS = {"Edit1": "числитель", "Edit2": "знаменатель", "Edit3": "деньги"}


def smallest_common_divisor(n, m):
    return next((d for d in range(2, max(n, m) + 1) if n % d == 0 and m % d == 0), None)


class Play:
    """The cases, played in order on one page. What a display shows is told
    by its picture: the game draws the same number in the same display the
    same way, so the money is known by comparing its picture with the
    pictures of the sums it showed before, each reached by picks at the
    start's fraction 0/0, which every divisor divides (earning its value)."""

    def __init__(self, page):
        self.page = page
        self.money_pictures = {}  # the money's picture for each sum shown

    def money(self):
        return self.page.settled(self.page.places["Edit3"], what="the money")

    def fraction(self):
        return [self.page.settled(self.page.places[name], what=f"the display {name}") for name in ("Edit1", "Edit2")]

    def expect_money(self, sum_, what):
        """The money shows `sum_`: a sum seen before must look as it did;
        a new one must look like no other."""
        deadline = time.monotonic() + STEP_TIMEOUT
        while True:
            picture = self.money()
            known = self.money_pictures.get(sum_)
            if known is not None and picture == known:
                break
            others = [other for other, seen in self.money_pictures.items() if seen == picture and other != sum_]
            if known is None and not others:
                self.money_pictures[sum_] = picture
                break
            if time.monotonic() > deadline:
                shown = f"the picture of {others[0]}" if others else "a picture of no sum seen before"
                raise Failure(f"{what}: the money should show {sum_}, it shows {shown}")
            time.sleep(0.2)
        passed(f"{what}: the money shows {sum_}")

    def cell(self, divisor):
        column, row = BOARD[divisor]
        return self.page.point("StringGrid1", column * CELL_PITCH + CELL_PITCH // 2, row * CELL_PITCH + CELL_PITCH // 2)

    def pick(self, divisor):
        self.page.click(*self.cell(divisor))

    def box(self, opening, what):
        """Opens a message box and returns where it stands, as (its
        pixels, the window's picture with it, without it)."""
        page = self.page
        window = page.window_place()
        still = page.settled(window, what="the window")
        opening()
        with_box = page.settled(window, differs_from=still, what=f"the window as {what} opens")
        still_pixels, box_pixels = png_pixels.decode(still), png_pixels.decode(with_box)
        # The box: what changed as it opened, but in the controls that
        # lost or took the focus or the pointer.
        aside = [page.places[name] for name in ("Edit3", "Button1", "Button2", "StringGrid1", "Image1", "ComboBox1")]
        opened = [(x, y) for y in range(0, still_pixels.height, 2) for x in range(0, still_pixels.width, 2)
                  if still_pixels.pixel(x, y) != box_pixels.pixel(x, y)
                  and not any(l <= x < l + w and t <= y < t + h for (l, t, w, h) in aside)]
        check(len(opened) > 1000, f"{what} shows over the window ({len(opened)} sampled pixels)")
        return opened, still_pixels, box_pixels, with_box

    def box_closed(self, opened, still_pixels, with_box, what):
        after = png_pixels.decode(self.page.settled(self.page.window_place(), differs_from=with_box,
                                                    what=f"the window as {what} closes"))
        left_over = [p for p in opened if after.pixel(*p) != still_pixels.pixel(*p)]
        check(not left_over, f"{what} is gone once closed: where it stood the window is as before "
              f"({len(left_over)} sampled pixels differ)")

    def start(self, title, screen_id):
        page = self.page
        check(page.evaluate("document.title") == title, f"the page's title is the caption «{title}»")
        # The game gives the element Qt draws in the window's size as it
        # starts; the window fills it, and the page centres it.
        width = max(left + w for left, _, w, _ in page.places.values())
        height = max(top + h for _, top, _, h in page.places.values())
        deadline = time.monotonic() + LOAD_TIMEOUT
        while True:
            box = page.evaluate(f"(() => {{ const s = document.getElementById({json.dumps(screen_id)})"
                                ".getBoundingClientRect(); return [s.left, s.top, s.width, s.height]; })()")
            if box[2] >= width and box[3] >= height:
                break
            if time.monotonic() > deadline:
                raise Failure(f"the game's window did not show within {LOAD_TIMEOUT} s (its element: {box})")
            time.sleep(0.2)
        page.origin = (round(box[0]), round(box[1]))
        page.size = (round(box[2]), round(box[3]))
        check(page.size[0] < VIEWPORT[0] and page.size[1] < VIEWPORT[1],
              f"the window, {page.size[0]} x {page.size[1]}, holds every control of the layout, within the page")
        check(abs(page.origin[0] * 2 + page.size[0] - VIEWPORT[0]) <= 1
              and abs(page.origin[1] * 2 + page.size[1] - VIEWPORT[1]) <= 1, "the page centres the window")
        # The first frame: the heading's letters on the window's ground.
        while True:
            heading = png_pixels.decode(page.capture(page.places["Label1"]))
            if len(heading.colours(0, 0, heading.width, heading.height)) > 2:
                break
            if time.monotonic() > deadline:
                raise Failure(f"the window showed no heading within {LOAD_TIMEOUT} s")
            time.sleep(0.2)
        passed("the first frame shows the heading's letters")
        self.expect_money(0, "the start")

    def picks_at_zero(self, money, divisors):
        """At 0/0 every divisor divides: each pick earns its value, and the
        fraction stays 0/0."""
        for divisor in divisors:
            self.pick(divisor)
            money += divisor
            self.expect_money(money, f"the pick of {divisor} at 0/0")
            check(self.fraction() == self.zero, f"the pick of {divisor} leaves the fraction 0/0")
        return money

    def hint(self, money):
        """The hint's box is modal: the fee is charged once it is closed, and
        a click on "ещё дробей" while it is open deals nothing."""
        page = self.page
        fraction = self.fraction()
        opened, still, box_pixels, with_box = self.box(lambda: page.click(*page.point("Button2")), "the hint's box")
        self.expect_money(money, "while the hint's box is open the fee is not yet charged")
        page.click(*page.point("Button1"))
        # Its OK, the default button, is the one framed in the highlight's blue.
        xs, ys = [x for x, _ in opened], [y for _, y in opened]
        framed = [(x, y) for y in range(min(ys), max(ys) + 1) for x in range(min(xs), max(xs) + 1)
                  if (lambda r, g, b: b > r + 60 and b > g + 20)(*box_pixels.pixel(x, y))]
        check(len(framed) > 20, "the box has a default button, framed")
        fx, fy = [x for x, _ in framed], [y for _, y in framed]
        page.click(page.origin[0] + (min(fx) + max(fx)) // 2, page.origin[1] + (min(fy) + max(fy)) // 2)
        self.box_closed(opened, still, with_box, "the hint's box")
        self.expect_money(money - HINT_FEE, "once the box is closed by its OK the fee is charged")
        check(self.fraction() == fraction, "the click on «ещё дробей» made while the box was open dealt nothing")
        return money - HINT_FEE

    def controls(self):
        """Each control's element, found by the role its kind shows as and
        its place's corner (a label's element covers its text, not its whole
        place; the page's centring may shift a box by a pixel)."""
        elements = self.page.accessible()
        found = {}
        for name, (kind, place, _spoken) in self.page.controls.items():
            matches = [element for element in elements.values() if element["role"] == ROLE_OF_KIND[kind]
                       and all(abs(a - b) <= 1 for a, b in zip(element["box"][:2], place[:2]))]
            if len(matches) != 1:
                raise Failure(f"{name}: {len(matches)} elements of role {ROLE_OF_KIND[kind]} stand at {place} in the "
                              "page's accessibility tree")
            found[name] = matches[0]
        return found

    def values(self):
        controls = self.controls()
        return [int(controls[name]["value"]) for name in DISPLAYS]

    def heard(self, words, what):
        """The live region says these words, as a screen reader hears them."""
        deadline = time.monotonic() + STEP_TIMEOUT
        while self.page.live_region() != words:
            if time.monotonic() > deadline:
                raise Failure(f"{what}: the live region says {self.page.live_region()!r}, not {words!r}")
            time.sleep(0.2)
        passed(f"{what}: the live region says «{words}»")

    def accessible_start(self):
        """Every control of the layout is in Chromium's accessibility tree,
        over its control, with its role and name; the displays with their
        values, the level box with its level."""
        controls = self.controls()
        for name, (kind, _place, spoken) in self.page.controls.items():
            shown = controls[name]["name"]
            if spoken:
                check(shown == spoken, f"{name} is a {ROLE_OF_KIND[kind]} named «{spoken}» in the accessibility tree")
            else:
                check(bool(shown), f"{name} is a {ROLE_OF_KIND[kind]} named «{shown}» in the accessibility tree")
        check(self.values() == [0, 0, 0], "the displays' values are 0, 0 and 0")
        check(controls["ComboBox1"]["value"] == "10", "the level box's value is 10")
        cells = [element for element in self.page.accessible().values() if element["role"] == "option"]
        check(len(cells) == 25 and cells[0]["name"] == "2", "the board holds 25 options, the first «2»")

    def hint_by_reader(self, money):
        """The hint asked for as a screen reader asks, by the hint button's
        element in the page: its box is an alert dialog that says the
        divisor; "ещё дробей" asked for the same way while it is open deals
        nothing; Return closes it, and the fee is heard."""
        n, m, _ = self.values()
        divisor = smallest_common_divisor(n, m)
        self.page.activate(self.controls()["Button2"]["node"])
        deadline = time.monotonic() + STEP_TIMEOUT
        while not (dialogs := [element for element in self.page.accessible().values()
                               if element["role"] == "alertdialog"]):
            if time.monotonic() > deadline:
                raise Failure("no alert dialog came of the hint asked for by the page")
            time.sleep(0.2)
        texts = [element["name"] for element in self.page.accessible().values() if element["role"] == "generic"]
        said = IRREDUCIBLE if divisor is None else str(divisor)
        check(said in texts, f"the hint's alert dialog says «{said}»")
        self.page.activate(self.controls()["Button1"]["node"])
        self.page.key("Return")
        money -= HINT_FEE
        self.heard(f"деньги {money}", "the hint's fee once its box is closed")
        check(self.values() == [n, m, money], "«ещё дробей» asked for while the box was open dealt nothing")
        return money

    def garage(self):
        return [self.page.settled(self.page.places[name], what=f"the garage's {name}") for name in ("Image7", "Image8")]

    def refused_purchase(self, money):
        """A car the money does not pay: its box, closed by the Return key,
        and nothing bought."""
        page = self.page
        garage = self.garage()
        opened, still, _, with_box = self.box(lambda: page.click(*page.point("Image1"), count=2),
                                              "the box of a refused purchase")
        page.key("Return")
        self.box_closed(opened, still, with_box, "the box of a refused purchase")
        self.expect_money(money, "a refused purchase costs nothing")
        check(self.garage() == garage, "a refused purchase leaves the garage as it was")

    def purchase(self, money, picture, car, slot):
        """A double-click on a car the money pays: its price is paid and
        the car shows in its slot of the garage, the other slot unchanged."""
        page = self.page
        upper, lower = self.garage()
        page.click(*page.point(picture), count=2)
        money -= PRICES[car]
        self.expect_money(money, f"the purchase of the {car}")
        after = self.garage()
        changed, kept = (0, 1) if slot == "upper" else (1, 0)
        check(after[changed] != (upper, lower)[changed], f"the {car} shows in the {slot} slot of the garage")
        check(after[kept] == (upper, lower)[kept], f"the purchase of the {car} leaves the other slot as it was")
        return money

    def level(self):
        """The level box: its list opened by a click on its arrow, the next
        level picked with Down and Return, then a level typed in its field."""
        page = self.page
        box = page.places["ComboBox1"]
        window = page.window_place()
        before = page.settled(window, what="the window")
        level_before = page.capture(box)
        left, top, width, height = box
        page.click(*page.point("ComboBox1", width - 8))
        with_list = page.settled(window, differs_from=before, what="the window as the level list opens")
        page.key("Down")
        page.key("Return")
        picked = page.settled(box, differs_from=level_before, what="the level box as a level is picked")
        # Its look without the focus, as the others below are taken: Tab
        # takes the focus on to the hint's button.
        page.key("Tab")
        picked = page.settled(box, differs_from=picked, what="the level box as it loses the focus")
        check(page.settled(window, what="the window") != with_list, "the level list closes once a level is picked")
        passed("a level picked from the list shows in the level box")
        # The field's text selected whole and replaced by the typed level.
        # The box completes a typed beginning of a listed level ("2" to
        # "20", the completion selected), as the desktop's does: Delete
        # takes the completion away.
        page.click(*page.point("ComboBox1", 12))
        page.key("a", CONTROL)
        for character in TYPED_LEVEL:
            page.key(character)
        page.key("Delete")
        page.key("Tab")
        typed = page.settled(box, what="the level box as a level is typed")
        check(typed not in (level_before, picked), f"the typed level {TYPED_LEVEL} shows in the level box")

    def deal_and_pick(self, money):
        """A deal at the typed level, a pick that does not divide, and one that does."""
        page = self.page
        before = self.fraction()
        page.click(*page.point("Button1"))
        dealt = [page.settled(place, differs_from=old, what="a fraction display after the deal")
                 for place, old in zip((page.places["Edit1"], page.places["Edit2"]), before)]
        passed("a deal («ещё дробей») changes both fraction displays")
        self.expect_money(money, "a deal leaves the money as it was")
        n, m, shown = self.values()
        check(shown == money and n % 2 == 0 and m % 2 == 0 and 2 <= n <= 20 and 2 <= m <= 20,
              f"the fraction dealt at level 2, {n}/{m}, is twice a fraction of numbers from 1 to 10")
        self.heard(f"числитель {n}, знаменатель {m}", "the deal")
        self.pick(61)
        money -= 61
        self.expect_money(money, "61 divides neither number of the fraction dealt: it costs 61")
        self.heard(f"деньги {money}", "the pick of 61")
        check(self.fraction() == dealt, "a pick that does not divide leaves the fraction as it was")
        self.pick(2)
        money += 2
        self.expect_money(money, "2 divides both numbers of the fraction dealt at level 2: it earns 2")
        halved = self.fraction()
        check(halved[0] != dealt[0] and halved[1] != dealt[1], "a pick that divides changes both fraction displays")
        self.heard(f"числитель {n // 2}, знаменатель {m // 2}, деньги {money}", "the pick of 2")
        check(self.values() == [n // 2, m // 2, money], f"the displays' values are {n // 2}, {m // 2} and {money}")
        return money

    def bad_level(self, money):
        """A level that is no number: the deal shows the one error box,
        closed by Return, and changes nothing."""
        page = self.page
        fraction = self.fraction()
        page.click(*page.point("ComboBox1", 12))
        page.key("a", CONTROL)
        page.key("x")
        opened, still, _, with_box = self.box(lambda: page.click(*page.point("Button1")), "the error box")
        page.key("Return")
        self.box_closed(opened, still, with_box, "the error box")
        check(self.fraction() == fraction, "a deal at a level that is no number deals nothing")
        self.expect_money(money, "a deal at a level that is no number costs nothing")

    def save(self, screenshot):
        data = base64.b64decode(self.page.tools.call("Page.captureScreenshot", format="png")["data"])
        with open(screenshot, "wb") as file:
            file.write(data)
        print(f"the page saved in {screenshot}")

    def play(self, title, screen_id, screenshot):
        self.start(title, screen_id)
        self.accessible_start()
        self.pick(3)
        money = 3
        self.expect_money(money, "the pick of 3 at 0/0")
        self.heard("числитель 0, знаменатель 0, деньги 3", "the pick of 3 at 0/0")
        # The fraction's look once the focus has left the numerator's display.
        self.zero = self.fraction()
        money = self.hint(money)
        money = self.picks_at_zero(money, [2, 2, 31, 9])
        self.refused_purchase(money)
        money = self.purchase(money, "Image6", "Zaporozhets", "lower")
        money = self.picks_at_zero(money, [57, 43])
        money = self.purchase(money, "Image5", "Zhiguli", "upper")
        money = self.picks_at_zero(money, [59])
        self.level()
        money = self.deal_and_pick(money)
        # The page as a pupil leaves it, before the error's case.
        if screenshot:
            self.save(screenshot)
        money = self.hint_by_reader(money)
        self.bad_level(money)


def check_compressed(tools, folder):
    """Each file of the folder that has a compressed twin came as that."""
    responses = {event["response"]["url"].rsplit("/", 1)[-1]: event["response"]
                 for event in tools.events("Network.responseReceived")}
    for name in sorted(twin.removesuffix(".gz") for twin in os.listdir(folder) if twin.endswith(".gz")):
        check(name in responses, f"the page loaded {name}")
        headers = {key.lower(): value for key, value in responses[name]["headers"].items()}
        check(headers.get("content-encoding") == "gzip", f"{name} came compressed ({headers.get('content-type')})")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", required=True, help="the web build's folder (index.html, the .js, the .wasm)")
    parser.add_argument("--layout-place", required=True, help="the layout_place program")
    parser.add_argument("--title", required=True, help="the window's caption")
    parser.add_argument("--screen-id", required=True, help="the id of the page's element that Qt draws in")
    parser.add_argument("--browser", default="chromium-headless-shell")
    parser.add_argument("--screenshot", help="where to save the page once played")
    arguments = parser.parse_args()
    controls = layout_controls(arguments.layout_place)
    server = serve.make_server(arguments.folder, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    profile = tempfile.mkdtemp(prefix="drobi-web-play-")
    process, websocket_url = None, None
    tools = None
    try:
        process, websocket_url = start_browser(shutil.which(arguments.browser) or arguments.browser, profile)
        tools = devtools_client.DevTools(websocket_url)
        tools.call("Page.enable")
        tools.call("Runtime.enable")
        tools.call("Network.enable")
        tools.call("Emulation.setDeviceMetricsOverride", width=VIEWPORT[0], height=VIEWPORT[1], deviceScaleFactor=1,
                   mobile=False)
        tools.call("Page.navigate", url=f"http://127.0.0.1:{server.server_address[1]}/index.html")
        tools.wait_event("Page.loadEventFired", LOAD_TIMEOUT)
        Play(Page(tools, controls)).play(arguments.title, arguments.screen_id, arguments.screenshot)
        check_compressed(tools, arguments.folder)
    except (Failure, devtools_client.DevToolsError) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if tools and arguments.screenshot and not isinstance(failure, devtools_client.DevToolsError):
            failed = arguments.screenshot.removesuffix(".png") + "-failed.png"
            with open(failed, "wb") as file:
                file.write(base64.b64decode(tools.call("Page.captureScreenshot", format="png")["data"]))
            print(f"the page as it failed: {failed}", file=sys.stderr)
            focus = tools.call("Runtime.evaluate", returnByValue=True, expression=(
                "[document.hasFocus(), document.activeElement && document.activeElement.outerHTML.slice(0, 200)]"))
            print("the page's focus:", focus.get("result", {}).get("value"), file=sys.stderr)
        if tools and not isinstance(failure, devtools_client.DevToolsError):
            for event in tools.events("Runtime.consoleAPICalled"):
                print("console:", " ".join(str(a.get("value", a.get("description"))) for a in event["args"]),
                      file=sys.stderr)
            for event in tools.events("Runtime.exceptionThrown"):
                print("page exception:", event["exceptionDetails"], file=sys.stderr)
        return 1
    finally:
        if tools:
            tools.close()
        if process:
            end_browser(process)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("the game played in the browser")
    return 0


if __name__ == "__main__":
    sys.exit(main())
