#!/usr/bin/python3
"""A stand-in for the Orca a user runs: a real Orca in a private session of
its own (its own X server, buses and home), without speech, that runs until
it is asked to end. It counts among the user's Orcas wherever Orca looks for
them, and is started as every test's Orca is, apart from any Orca the user
runs, so that it starts beside them.

Run inside a private session (../shared/session.sh); usage:
stand_in_orca.py ANY   (the program session.sh names is not run)
"""
import os
import signal
import sys
from pathlib import Path

from atspi_game import run
from orca_session import start_orca


def stand_in(session, _):
    session.start_bus()
    start_orca(session, Path(os.environ["HOME"]), speech=False)
    # Until asked to end, which ends Orca too.
    while True:
        signal.pause()


if __name__ == "__main__":
    sys.exit(run(stand_in))
