"""A small client of Chromium's DevTools protocol, on Python's standard library
alone: the WebSocket it speaks over (text frames, masked as a client masks
them), commands answered by their id, and the events that arrive meanwhile."""

import base64
import collections
import json
import os
import socket
import struct
import time
import urllib.parse


class DevToolsError(Exception):
    pass


class WebSocket:
    """A client's WebSocket over a plain TCP connection (RFC 6455), enough
    for the DevTools protocol: text messages, pings answered, no extensions."""

    def __init__(self, url, timeout=60):
        parts = urllib.parse.urlsplit(url)
        self._socket = socket.create_connection((parts.hostname, parts.port), timeout=timeout)
        key = base64.b64encode(os.urandom(16)).decode()
        request = (
            f"GET {parts.path or '/'} HTTP/1.1\r\nHost: {parts.hostname}:{parts.port}\r\n"
            f"Upgrade: websocket\r\nConnection: Upgrade\r\nSec-WebSocket-Key: {key}\r\n"
            "Sec-WebSocket-Version: 13\r\n\r\n"
        )
        self._socket.sendall(request.encode())
        self._buffer = b""
        header = self._read_until(b"\r\n\r\n")
        if not header.startswith(b"HTTP/1.1 101"):
            raise DevToolsError(f"the browser refused the WebSocket: {header[:200]!r}")

    def _read_until(self, end):
        while end not in self._buffer:
            self._fill()
        head, self._buffer = self._buffer.split(end, 1)
        return head

    def _fill(self):
        chunk = self._socket.recv(1 << 20)
        if not chunk:
            raise DevToolsError("the browser closed the connection")
        self._buffer += chunk

    def _read(self, count):
        while len(self._buffer) < count:
            self._fill()
        data, self._buffer = self._buffer[:count], self._buffer[count:]
        return data

    def _send_frame(self, opcode, payload):
        length = len(payload)
        if length < 126:
            header = struct.pack("!BB", 0x80 | opcode, 0x80 | length)
        elif length < 1 << 16:
            header = struct.pack("!BBH", 0x80 | opcode, 0x80 | 126, length)
        else:
            header = struct.pack("!BBQ", 0x80 | opcode, 0x80 | 127, length)
        mask = os.urandom(4)
        masked = bytes(byte ^ mask[i % 4] for i, byte in enumerate(payload))
        self._socket.sendall(header + mask + masked)

    def send(self, text):
        self._send_frame(0x1, text.encode())

    def receive(self):
        """The next whole text message."""
        message = b""
        while True:
            first, second = self._read(2)
            opcode, length = first & 0x0F, second & 0x7F
            if length == 126:
                (length,) = struct.unpack("!H", self._read(2))
            elif length == 127:
                (length,) = struct.unpack("!Q", self._read(8))
            mask = self._read(4) if second & 0x80 else None
            payload = self._read(length)
            if mask:
                payload = bytes(byte ^ mask[i % 4] for i, byte in enumerate(payload))
            if opcode == 0x9:  # ping
                self._send_frame(0xA, payload)
                continue
            if opcode == 0x8:
                raise DevToolsError("the browser closed the WebSocket")
            if opcode in (0x0, 0x1, 0x2):
                message += payload
                if first & 0x80:
                    return message.decode()

    def close(self):
        try:
            self._send_frame(0x8, b"")
        except OSError:
            pass
        self._socket.close()


class DevTools:
    """One target's session: call(METHOD, **params) returns the result, and
    the events that arrive meanwhile are kept for wait_event()."""

    def __init__(self, websocket_url):
        self._socket = WebSocket(websocket_url)
        self._next_id = 0
        self._events = collections.deque()

    def call(self, method, **params):
        self._next_id += 1
        sent = self._next_id
        self._socket.send(json.dumps({"id": sent, "method": method, "params": params}))
        while True:
            try:
                message = json.loads(self._socket.receive())
            except TimeoutError:
                raise DevToolsError(f"the page did not answer {method}: it has stopped") from None
            if message.get("id") == sent:
                if "error" in message:
                    raise DevToolsError(f"{method}: {message['error']}")
                return message.get("result", {})
            if "method" in message:
                self._events.append(message)

    def events(self, method):
        """The events of one kind received so far, taken from the queue."""
        taken = [event for event in self._events if event["method"] == method]
        self._events = collections.deque(event for event in self._events if event["method"] != method)
        return [event["params"] for event in taken]

    def wait_event(self, method, timeout):
        deadline = time.monotonic() + timeout
        while True:
            found = self.events(method)
            if found:
                return found[0]
            if time.monotonic() > deadline:
                raise DevToolsError(f"no {method} within {timeout} s")
            # A harmless command lets the events that came meanwhile in.
            self.call("Runtime.evaluate", expression="0")
            time.sleep(0.05)

    def close(self):
        self._socket.close()
