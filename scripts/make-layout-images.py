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


# --- Pop-ups: the frame, the level badge, the ornament rays, the gem and the star. ---


def popup_frame(x, y):
    # 560 x 640, corners of radius 32; a 4-pixel rim a shade darker than the fill, so the
    # one tint gives the panel and its edge.
    w, h, r = 560, 640, 32
    cx = min(max(x + 0.5, r), w - r)
    cy = min(max(y + 0.5, r), h - r)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy) - r
    alpha = coverage(d)
    edge = coverage(d + 4)  # 1 well inside the rim
    grey = round(222 + (255 - 222) * edge)
    return (grey, grey, grey, round(255 * alpha))


def round_button(x, y):
    # A 76 x 76 disc: the close buttons' background, used at exactly its size.
    return (255, 255, 255, round(255 * coverage(math.hypot(x + 0.5 - 38, y + 0.5 - 38) - 37)))


def level_badge(x, y):
    # A round seal with a scalloped rim and an inner ring, 128 x 128.
    dx, dy = x + 0.5 - 64, y + 0.5 - 64
    radius = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    rim = 58 + 4 * math.cos(angle * 16)
    alpha = coverage(radius - rim)
    ring = coverage(abs(radius - 46) - 2)
    grey = round(255 - 55 * ring)
    return (grey, grey, grey, round(255 * alpha))


def rays(x, y):
    # Twelve soft rays fading outwards, 256 x 256, turned by the level-up ornament.
    dx, dy = x + 0.5 - 128, y + 0.5 - 128
    radius = math.hypot(dx, dy)
    angle = math.atan2(dy, dx)
    ray = max(0.0, math.cos(angle * 12)) ** 3
    fade = max(0.0, 1 - radius / 128)
    return (255, 255, 255, round(255 * ray * fade))


def gem(x, y):
    # A cut gem, 96 x 96: a flat crown over a pointed pavilion, facets in greys.
    px, py = x + 0.5, y + 0.5
    top, girdle, tip = 18, 38, 86
    if py < top or py > tip:
        return (0, 0, 0, 0)
    if py <= girdle:
        half = 22 + (py - top) / (girdle - top) * 20
    else:
        half = 42 * (tip - py) / (tip - girdle)
    inside = coverage(abs(px - 48) - half)
    if py <= girdle:
        grey = 255 if abs(px - 48) < half * 0.45 else 225
    else:
        grey = 205 if px < 48 else 240
    return (grey, grey, grey, round(255 * inside))


def star(x, y):
    # A five-pointed star, 96 x 96.
    dx, dy = x + 0.5 - 48, 48 - (y + 0.5) - 3
    radius = math.hypot(dx, dy)
    angle = (math.atan2(dx, dy) % (2 * math.pi / 5)) - math.pi / 5
    outer, inner = 44, 19
    # Distance to the star's edge along this direction, between the inner and the outer point.
    t = abs(angle) / (math.pi / 5)
    edge = inner + (outer - inner) * t ** 1.6
    return (255, 255, 255, round(255 * coverage(radius - edge)))


if __name__ == "__main__":
    write_png("popup_frame.png", 560, 640, popup_frame)
    write_png("round_button.png", 76, 76, round_button)
    write_png("level_badge.png", 128, 128, level_badge)
    write_png("rays.png", 256, 256, rays)
    write_png("gem.png", 96, 96, gem)
    write_png("star.png", 96, 96, star)
