#!/usr/bin/env python3
"""The first complete frame in a browser: the game's web build against a bare
Qt window of the game's size built the same way, both served compressed from
the same folder (build-web/web-bench) by the server ./run.sh --web uses, each
load in a fresh headless Chromium with an empty cache, the order alternating
round by round.

  web_first_frame.py [--folder build-web/web-bench] [--game-folder build-web/web] [--rounds N]

A load's time runs from the page's navigation start (performance.timeOrigin)
to the console line "first-complete-frame" that the first-frame marker
(first_frame_marker.h) prints once the frame is on the canvas: for the game,
once the six shop pictures are drawn. Prints the medians, the ratio, where
the game's milliseconds go (the marker's steps, from the program's start),
and the compressed download of each page. No figure fails anything."""

import argparse
import os
import statistics
import sys
import tempfile
import threading
import time
import shutil

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "tests", "web"))
sys.path.insert(0, os.path.join(here, "..", "packaging", "web"))
import devtools_client  # noqa: E402
import serve  # noqa: E402
import web_play  # noqa: E402

PROGRAMS = ("floor_window", "game_first_frame")
LOAD_TIMEOUT = 180


def load(url):
    """One load in a fresh browser: the milliseconds to the first complete
    frame, and the marker's steps."""
    profile = tempfile.mkdtemp(prefix="drobi-web-bench-")
    process = None
    try:
        process, websocket_url = web_play.start_browser(shutil.which("chromium-headless-shell"), profile)
        tools = devtools_client.DevTools(websocket_url)
        tools.call("Runtime.enable")
        tools.call("Page.enable")
        tools.call("Page.navigate", url=url)
        steps, deadline = {}, time.monotonic() + LOAD_TIMEOUT
        while True:
            for event in tools.events("Runtime.consoleAPICalled"):
                for line in " ".join(str(a.get("value", "")) for a in event["args"]).splitlines():
                    words = line.split()
                    if words[:1] == ["first-frame-step"] and len(words) == 3:
                        steps[words[1]] = float(words[2])
                    elif words == ["first-complete-frame"]:
                        origin = tools.call("Runtime.evaluate", expression="performance.timeOrigin",
                                            returnByValue=True)["result"]["value"]
                        tools.close()
                        return event["timestamp"] - origin, steps
            if time.monotonic() > deadline:
                raise web_play.Failure(f"{url}: no first complete frame within {LOAD_TIMEOUT} s")
            tools.call("Runtime.evaluate", expression="0")
            time.sleep(0.02)
    finally:
        if process:
            web_play.end_browser(process)
        shutil.rmtree(profile, ignore_errors=True)


def compressed(folder, names):
    return sum(os.path.getsize(os.path.join(folder, name + ".gz")) for name in names)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", default="build-web/web-bench")
    parser.add_argument("--game-folder", default="build-web/web")
    parser.add_argument("--rounds", type=int, default=10)
    arguments = parser.parse_args()
    server = serve.make_server(arguments.folder, 0)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    times = {program: [] for program in PROGRAMS}
    steps = {}
    try:
        for number in range(arguments.rounds):
            order = PROGRAMS if number % 2 == 0 else PROGRAMS[::-1]
            for program in order:
                took, marked = load(f"http://127.0.0.1:{server.server_address[1]}/{program}.html")
                times[program].append(took)
                if program == "game_first_frame":
                    for step, ms in marked.items():
                        steps.setdefault(step, []).append(ms)
    finally:
        server.shutdown()
    floor, game = (statistics.median(times[program]) for program in PROGRAMS)
    print(f"first complete frame in Chromium, medians of {arguments.rounds} cold loads:")
    print(f"  bare window {floor:.0f} ms, game {game:.0f} ms, ratio {game / floor:.2f}")
    print("the game's steps, ms from its program's start (medians):")
    for step, values in sorted(steps.items(), key=lambda item: statistics.median(item[1])):
        print(f"  {step:16} {statistics.median(values):8.1f}")
    print("compressed download of each page (page, loader, .js, .wasm):")
    for program in PROGRAMS:
        size = compressed(arguments.folder, [program + ".html", "qtloader.js", program + ".js", program + ".wasm"])
        print(f"  {program:18} {size / 1e6:.2f} MB")
    game_files = [name.removesuffix(".gz") for name in os.listdir(arguments.game_folder) if name.endswith(".gz")]
    print(f"  the game's folder  {compressed(arguments.game_folder, game_files) / 1e6:.2f} MB")
    return 0


if __name__ == "__main__":
    sys.exit(main())
