#!/usr/bin/python3
"""Runs a Qt Test program of the window with the accessibility bus up, as a
desktop session has it, so that Qt passes on the events a screen reader gets
and the program can see what is told on the bus.

Run inside a private session (session.sh); usage: with_bus.py PROGRAM
"""
import os
import sys

from atspi_game import check, run


def test(session, program):
    session.start_bus()
    # Qt's bridge then speaks on the bus without waiting to be asked by a screen reader.
    os.environ["QT_LINUX_ACCESSIBILITY_ALWAYS_ON"] = "1"
    code = session.start([program]).wait()
    check(code == 0, f"{program} ended with exit code {code}")


if __name__ == "__main__":
    sys.exit(run(test))
