#!/usr/bin/env python3
"""Plays the game's web build in headless Chromium, as a pupil plays it: the
folder served from 127.0.0.1, the page driven through the DevTools protocol
with real mouse events, the results read from the page's pixels.

  web_play.py --folder build-web/web --layout-place TOOL --title CAPTION --screen-id ID [--screenshot FILE]

The page must carry the window's caption as its title and show the window at
its layout's size; then a deal ("ещё дробей") changes both fraction displays
and a pick on the board the money, and the hint's box is modal: while it is
open the money stays and a click on "ещё дробей" deals nothing, and once its
OK (the button framed as the default) is clicked the box is gone and the fee
is charged. TOOL is the layout_place program, which says where each control
stands; ID the page's element that Qt draws in."""

import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
import urllib.request

import devtools_client
import png_pixels

# Long enough for the page's first load on a busy machine; the waits end as
# soon as what they wait for shows.
LOAD_TIMEOUT = 180
STEP_TIMEOUT = 30
# The browser's viewport: room round the window, whose page centres it.
VIEWPORT = (1400, 700)


class Failure(Exception):
    pass


def layout_places(tool):
    places = {}
    for line in subprocess.run([tool, "--all"], check=True, capture_output=True, text=True).stdout.splitlines():
        name, _kind, _tab, place, _spoken = line.split("\t")
        places[name] = tuple(int(n) for n in place.split())
    return places


def serve(folder):
    """The folder on a free port of 127.0.0.1, as any static web server serves it."""
    class Handler(http.server.SimpleHTTPRequestHandler):
        extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, ".wasm": "application/wasm",
                          ".js": "text/javascript"}

        def log_message(self, *args):
            pass

    handler = functools.partial(Handler, directory=folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def start_browser(browser, profile):
    process = subprocess.Popen(
        [browser, "--headless", "--no-sandbox", "--disable-gpu", "--remote-debugging-port=0",
         f"--user-data-dir={profile}", f"--window-size={VIEWPORT[0]},{VIEWPORT[1]}", "about:blank"],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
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


class Page:
    def __init__(self, tools, places):
        self.tools, self.places = tools, places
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

    def click(self, x, y):
        for kind in ("mouseMoved", "mousePressed", "mouseReleased"):
            extra = {} if kind == "mouseMoved" else {"button": "left", "clickCount": 1}
            self.tools.call("Input.dispatchMouseEvent", type=kind, x=x, y=y, **extra)


def passed(message):
    print(f"ok: {message}", flush=True)


def check(condition, message):
    if not condition:
        raise Failure(message)
    passed(message)


def play(page, title, screen_id, screenshot):
    check(page.evaluate("document.title") == title, f"the page's title is the caption «{title}»")
    # The game gives the element Qt draws in the window's size as it starts;
    # the window fills it, and the page centres it.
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

    displays = (page.places["Edit1"], page.places["Edit2"])
    before = [page.capture(place) for place in displays]
    page.click(*page.point("Button1"))
    for place, old in zip(displays, before):
        page.settled(place, differs_from=old, what="a fraction display after the deal")
    passed("a deal («ещё дробей») changes both fraction displays")

    money = page.places["Edit3"]
    money_before = page.capture(money)
    # The board's first cell, the "2", is its top left cell of 30 pixels.
    page.click(*page.point("StringGrid1", 15, 15))
    page.settled(money, differs_from=money_before, what="the money after a pick on the board")
    passed("a pick on the board changes the money (earned or paid)")

    window = page.window_place()
    still = page.settled(window, what="the window after the pick")
    money_before_hint = page.capture(money)
    fraction_before_hint = [page.capture(place) for place in displays]
    page.click(*page.point("Button2"))
    with_box = page.settled(window, differs_from=still, what="the window as the hint's box opens")
    check(page.capture(money) == money_before_hint, "while the hint's box is open the fee is not yet charged")
    # A click on "ещё дробей" reaches no handler while the box is open.
    page.click(*page.point("Button1"))
    # The box: what changed as it opened, but in the controls that lost or
    # took the focus or the pointer.
    still_pixels, box_pixels = png_pixels.decode(still), png_pixels.decode(with_box)
    aside = [money] + [page.places[name] for name in ("Button1", "Button2", "StringGrid1")]
    opened = [(x, y) for y in range(0, still_pixels.height, 2) for x in range(0, still_pixels.width, 2)
              if still_pixels.pixel(x, y) != box_pixels.pixel(x, y)
              and not any(l <= x < l + w and t <= y < t + h for (l, t, w, h) in aside)]
    check(len(opened) > 1000, f"the hint's box shows over the window ({len(opened)} sampled pixels)")
    xs, ys = [x for x, _ in opened], [y for _, y in opened]
    # Its OK, the default button, is the one framed in the highlight's blue.
    framed = [(x, y) for y in range(min(ys), max(ys) + 1) for x in range(min(xs), max(xs) + 1)
              if (lambda r, g, b: b > r + 60 and b > g + 20)(*box_pixels.pixel(x, y))]
    check(len(framed) > 20, "the box has a default button, framed")
    fx, fy = [x for x, _ in framed], [y for _, y in framed]
    page.click(page.origin[0] + (min(fx) + max(fx)) // 2, page.origin[1] + (min(fy) + max(fy)) // 2)
    after = page.settled(window, differs_from=with_box, what="the window as the hint's box closes")
    check(page.capture(money) != money_before_hint, "once the box is closed by its OK the fee is charged")
    check([page.capture(place) for place in displays] == fraction_before_hint,
          "the click on «ещё дробей» made while the box was open dealt nothing")
    # Where the box stood the window shows what it showed before.
    after_pixels = png_pixels.decode(after)
    left_over = [p for p in opened if after_pixels.pixel(*p) != still_pixels.pixel(*p)]
    check(not left_over, f"the box is gone once closed: where it stood the window is as before ({len(left_over)} "
          "sampled pixels differ)")

    if screenshot:
        data = base64.b64decode(page.tools.call("Page.captureScreenshot", format="png")["data"])
        with open(screenshot, "wb") as file:
            file.write(data)
        print(f"the page saved in {screenshot}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", required=True, help="the web build's folder (index.html, the .js, the .wasm)")
    parser.add_argument("--layout-place", required=True, help="the layout_place program")
    parser.add_argument("--title", required=True, help="the window's caption")
    parser.add_argument("--screen-id", required=True, help="the id of the page's element that Qt draws in")
    parser.add_argument("--browser", default="chromium-headless-shell")
    parser.add_argument("--screenshot", help="where to save the page once played")
    arguments = parser.parse_args()
    places = layout_places(arguments.layout_place)
    server = serve(arguments.folder)
    profile = tempfile.mkdtemp(prefix="drobi-web-play-")
    process, websocket_url = None, None
    tools = None
    try:
        process, websocket_url = start_browser(shutil.which(arguments.browser) or arguments.browser, profile)
        tools = devtools_client.DevTools(websocket_url)
        tools.call("Page.enable")
        tools.call("Runtime.enable")
        tools.call("Emulation.setDeviceMetricsOverride", width=VIEWPORT[0], height=VIEWPORT[1], deviceScaleFactor=1,
                   mobile=False)
        tools.call("Page.navigate", url=f"http://127.0.0.1:{server.server_address[1]}/index.html")
        tools.wait_event("Page.loadEventFired", LOAD_TIMEOUT)
        play(Page(tools, places), arguments.title, arguments.screen_id, arguments.screenshot)
    except (Failure, devtools_client.DevToolsError) as failure:
        print(f"FAILED: {failure}", file=sys.stderr)
        if tools and arguments.screenshot and not isinstance(failure, devtools_client.DevToolsError):
            failed = arguments.screenshot.removesuffix(".png") + "-failed.png"
            with open(failed, "wb") as file:
                file.write(base64.b64decode(tools.call("Page.captureScreenshot", format="png")["data"]))
            print(f"the page as it failed: {failed}", file=sys.stderr)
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
            process.terminate()
            process.wait(timeout=30)
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print("the game played in the browser")
    return 0


if __name__ == "__main__":
    sys.exit(main())
