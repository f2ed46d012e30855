#!/usr/bin/env python3
"""Draws the few plain pictures the sample layouts use (white, so that a node's colour
tints them) and writes them as PNG into assets/images/. Needs nothing beyond Python."""
import math
import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "images")


def write_png(name, width, height, pixel):
    rows = b""
    for y in range(height):
        rows += b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


def coverage(distance):
    """1 inside, 0 outside, a one-pixel soft edge at 0."""
    return max(0.0, min(1.0, 0.5 - distance))


def rounded_square(x, y):
    # 10 x 10 with corners of radius 4: the cap insets 4, 4, 2, 2 leave the flat middle.
    cx = min(max(x + 0.5, 4), 6)
    cy = min(max(y + 0.5, 4), 6)
    alpha = coverage(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - 4)
    return (255, 255, 255, round(255 * alpha))


def spinner(x, y):
    # A ring whose opacity fades along three quarters of the turn.
    dx, dy = x + 0.5 - 32, y + 0.5 - 32
    radius = math.hypot(dx, dy)
    ring = coverage(abs(radius - 24) - 5)
    turn = (math.atan2(dx, -dy) / (2 * math.pi)) % 1.0
    fade = max(0.0, 1.0 - turn / 0.75)
    return (255, 255, 255, round(255 * ring * fade))


def dot(x, y):
    alpha = coverage(math.hypot(x + 0.5 - 8, y + 0.5 - 8) - 7) * max(0.0, 1 - math.hypot(x + 0.5 - 8, y + 0.5 - 8) / 8)
    return (255, 255, 255, round(255 * alpha))


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png("button.png", 10, 10, rounded_square)
    write_png("spinner.png", 64, 64, spinner)
    write_png("dot.png", 16, 16, dot)
