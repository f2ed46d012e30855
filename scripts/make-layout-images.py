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



# --- Main menu pictures: the five menu icons, the lock, gem, star, a round badge, the
# avatar silhouette, a chevron and a sparkle. White on transparent, tinted by the node.


def _segment_distance(px, py, ax, ay, bx, by):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy)


def _polygon_distance(px, py, points):
    """Signed distance to a convex or simple polygon: negative inside."""
    inside = False
    best = float("inf")
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        best = min(best, _segment_distance(px, py, ax, ay, bx, by))
        if (ay > py) != (by > py) and px < (bx - ax) * (py - ay) / (by - ay) + ax:
            inside = not inside
    return -best if inside else best


def _white(alpha):
    return (255, 255, 255, round(255 * max(0.0, min(1.0, alpha))))


def _ring(px, py, cx, cy, radius, width):
    return coverage(abs(math.hypot(px - cx, py - cy) - radius) - width / 2)


def icon_play(x, y):
    px, py = x + 0.5, y + 0.5
    ring = _ring(px, py, 48, 48, 40, 7)
    tri = coverage(_polygon_distance(px, py, [(38, 28), (38, 68), (70, 48)]))
    return _white(max(ring, tri))


def icon_training(x, y):
    # A target: two rings and a centre.
    px, py = x + 0.5, y + 0.5
    r = math.hypot(px - 48, py - 48)
    return _white(max(_ring(px, py, 48, 48, 40, 7), _ring(px, py, 48, 48, 24, 7), coverage(r - 9)))


def icon_trophy(x, y):
    px, py = x + 0.5, y + 0.5
    cup = coverage(_polygon_distance(px, py, [(26, 14), (70, 14), (66, 38), (56, 54), (40, 54), (30, 38)]))
    bowl = coverage(math.hypot(px - 48, py - 32) - 22) if py > 30 else 0.0
    handles = max(_ring(px, py, 24, 30, 11, 5) if px < 28 else 0.0, _ring(px, py, 72, 30, 11, 5) if px > 68 else 0.0)
    stem = coverage(_polygon_distance(px, py, [(43, 52), (53, 52), (55, 70), (41, 70)]))
    base = coverage(_polygon_distance(px, py, [(28, 72), (68, 72), (68, 84), (28, 84)]))
    return _white(max(cup, bowl, handles, stem, base))


def icon_shop(x, y):
    # A bag with a handle.
    px, py = x + 0.5, y + 0.5
    bag = coverage(_polygon_distance(px, py, [(20, 34), (76, 34), (82, 86), (14, 86)]))
    handle = _ring(px, py, 48, 34, 15, 7) if py < 36 else 0.0
    return _white(max(bag, handle))


def icon_settings(x, y):
    # A gear: a toothed disc with a hole.
    px, py = x + 0.5, y + 0.5
    r = math.hypot(px - 48, py - 48)
    angle = math.atan2(py - 48, px - 48)
    tooth = 1.0 if math.cos(8 * angle) > 0.2 else 0.0
    outer = 30 + 10 * tooth
    return _white(min(coverage(r - outer), 1 - coverage(r - 13)))


def icon_lock(x, y):
    px, py = x + 0.5, y + 0.5
    body = coverage(_polygon_distance(px, py, [(8, 22), (40, 22), (40, 46), (8, 46)]))
    shackle = _ring(px, py, 24, 20, 11, 6) if py < 22 else 0.0
    keyhole = coverage(math.hypot(px - 24, py - 32) - 4)
    return _white(max(body, shackle) * (1 - keyhole))


def icon_gem(x, y):
    px, py = x + 0.5, y + 0.5
    outline = [(10, 14), (30, 14), (38, 22), (20, 38), (2, 22)]
    body = coverage(_polygon_distance(px, py, outline))
    facet = coverage(abs(py - 22) - 0.8) * 0.45 if 4 < px < 36 else 0.0
    return _white(body * (1 - facet))


def icon_star(x, y):
    px, py = x + 0.5, y + 0.5
    points = []
    for i in range(10):
        radius = 19 if i % 2 == 0 else 8
        angle = -math.pi / 2 + i * math.pi / 5
        points.append((20 + radius * math.cos(angle), 21 + radius * math.sin(angle)))
    return _white(coverage(_polygon_distance(px, py, points)))


def disc(x, y):
    return _white(coverage(math.hypot(x + 0.5 - 48, y + 0.5 - 48) - 46))


def ring(x, y):
    return _white(_ring(x + 0.5, y + 0.5, 48, 48, 44, 5))


def silhouette(x, y):
    px, py = x + 0.5, y + 0.5
    head = coverage(math.hypot(px - 48, py - 36) - 17)
    shoulders = coverage(math.hypot((px - 48) / 1.25, py - 92) - 30)
    inside = coverage(math.hypot(px - 48, py - 48) - 46)
    return _white(max(head, shoulders) * inside)


def chevron(x, y):
    px, py = x + 0.5, y + 0.5
    d = min(_segment_distance(px, py, 11, 6, 22, 16), _segment_distance(px, py, 22, 16, 11, 26))
    return _white(coverage(d - 3))


def sparkle(x, y):
    px, py = x + 0.5 - 16, y + 0.5 - 16
    d = (abs(px) ** 0.5 + abs(py) ** 0.5) ** 2 - 14
    glow = max(0.0, 1 - math.hypot(px, py) / 16) * 0.5
    return _white(max(coverage(d), glow))


def write_main_menu_pictures():
    for name, size, pixel in [
        ("menu_play.png", 96, icon_play), ("menu_training.png", 96, icon_training),
        ("menu_trophy.png", 96, icon_trophy), ("menu_shop.png", 96, icon_shop),
        ("menu_settings.png", 96, icon_settings), ("lock.png", 48, icon_lock),
        ("gem.png", 40, icon_gem), ("star.png", 40, icon_star), ("disc.png", 96, disc),
        ("ring.png", 96, ring), ("silhouette.png", 96, silhouette), ("chevron.png", 32, chevron),
        ("sparkle.png", 32, sparkle),
    ]:
        write_png(name, size, size, pixel)


if __name__ == "__main__":
    os.makedirs(OUT, exist_ok=True)
    write_png("button.png", 10, 10, rounded_square)
    write_png("spinner.png", 64, 64, spinner)
    write_png("dot.png", 16, 16, dot)
    write_main_menu_pictures()
