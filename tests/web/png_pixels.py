"""The pixels of a PNG picture as the browser's screenshots make them
(8 bits a channel, RGB or RGBA, not interlaced), on Python's standard library
alone."""

import struct
import zlib


class Picture:
    def __init__(self, width, height, channels, rows):
        self.width, self.height, self._channels, self._rows = width, height, channels, rows

    def pixel(self, x, y):
        start = x * self._channels
        return tuple(self._rows[y][start : start + 3])

    def area(self, left, top, width, height):
        """The RGB bytes of a rectangle, row by row, for comparing areas."""
        return b"".join(
            bytes(b for i, b in enumerate(self._rows[y][left * self._channels : (left + width) * self._channels])
                  if i % self._channels < 3)
            for y in range(top, top + height)
        )

    def colours(self, left, top, width, height):
        return {self.pixel(x, y) for y in range(top, top + height) for x in range(left, left + width)}


def _paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def decode(data):
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG picture")
    position, compressed = 8, b""
    while position < len(data):
        (length,) = struct.unpack("!I", data[position : position + 4])
        kind = data[position + 4 : position + 8]
        body = data[position + 8 : position + 8 + length]
        position += 12 + length
        if kind == b"IHDR":
            width, height, depth, colour, _, _, interlace = struct.unpack("!IIBBBBB", body)
            if depth != 8 or colour not in (2, 6) or interlace:
                raise ValueError(f"a PNG picture of depth {depth}, colour type {colour}, interlace {interlace}")
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            compressed += body
    raw = zlib.decompress(compressed)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        start = y * (stride + 1)
        kind, row = raw[start], bytearray(raw[start + 1 : start + 1 + stride])
        for i in range(stride):
            left = row[i - channels] if i >= channels else 0
            up = previous[i]
            if kind == 1:
                row[i] = (row[i] + left) & 0xFF
            elif kind == 2:
                row[i] = (row[i] + up) & 0xFF
            elif kind == 3:
                row[i] = (row[i] + (left + up) // 2) & 0xFF
            elif kind == 4:
                row[i] = (row[i] + _paeth(left, up, previous[i - channels] if i >= channels else 0)) & 0xFF
        rows.append(row)
        previous = row
    return Picture(width, height, channels, rows)
