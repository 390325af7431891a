#!/usr/bin/env python3
"""Serves the game's web folder on 127.0.0.1, as a school's static web server
would: each file with its type (.wasm as application/wasm), and its
pre-compressed .gz twin, when the folder has one, to a browser that accepts
gzip.

  serve.py FOLDER [--port PORT]     (PORT 0: any free port; by default 8000, or any free one if taken)

Prints the page's address once it listens, and serves until stopped."""

import argparse
import functools
import http.server
import io
import os
import sys

TYPES = {".wasm": "application/wasm", ".js": "text/javascript", ".html": "text/html; charset=utf-8"}
DEFAULT_PORT = 8000


class Handler(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map, **TYPES}

    def send_head(self):
        # The compressed twin in the plain file's place, with the plain file's type.
        path = self.translate_path(self.path)
        accepts = "gzip" in self.headers.get("Accept-Encoding", "")
        if accepts and os.path.isfile(path) and os.path.isfile(path + ".gz"):
            with open(path + ".gz", "rb") as twin:
                data = twin.read()
            self.send_response(200)
            self.send_header("Content-Type", self.guess_type(path))
            self.send_header("Content-Encoding", "gzip")
            self.send_header("Content-Length", str(len(data)))
            self.send_header("Vary", "Accept-Encoding")
            self.end_headers()
            return io.BytesIO(data)
        return super().send_head()

    def log_message(self, *args):
        pass


def make_server(folder, port):
    handler = functools.partial(Handler, directory=folder)
    return http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder")
    parser.add_argument("--port", type=int)
    arguments = parser.parse_args()
    if not os.path.isfile(os.path.join(arguments.folder, "index.html")):
        print(f"serve.py: no index.html in {arguments.folder}: build the web folder first", file=sys.stderr)
        return 1
    try:
        server = make_server(arguments.folder, DEFAULT_PORT if arguments.port is None else arguments.port)
    except OSError:
        if arguments.port is not None:
            raise
        server = make_server(arguments.folder, 0)
    print(f"The game is served at http://127.0.0.1:{server.server_address[1]}/ (Ctrl+C stops it)", flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
