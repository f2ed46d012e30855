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


# --- Avatar portraits, currency icons and header icons --------------------------------
# Portraits are the one exception to "white and tinted": each is drawn in its own colours.
# Shapes are signed distances (negative inside), so every edge gets the same soft pixel.

def sd_circle(px, py, cx, cy, r):
    return math.hypot(px - cx, py - cy) - r


def sd_ellipse(px, py, cx, cy, rx, ry):
    k = math.hypot((px - cx) / rx, (py - cy) / ry)
    return (k - 1.0) * min(rx, ry)


def sd_segment(px, py, ax, ay, bx, by, r):
    vx, vy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy)))
    return math.hypot(px - ax - t * vx, py - ay - t * vy) - r


def sd_polygon(px, py, points):
    inside = False
    best = float("inf")
    n = len(points)
    for i in range(n):
        ax, ay = points[i]
        bx, by = points[(i + 1) % n]
        best = min(best, sd_segment(px, py, ax, ay, bx, by, 0.0))
        if (ay > py) != (by > py) and px < ax + (py - ay) * (bx - ax) / (by - ay):
            inside = not inside
    return -best if inside else best


def sd_arc(px, py, cx, cy, r, width, start, end):
    """A stroke along the circle from angle start to end (degrees, 0 is +x, y down)."""
    angle = math.degrees(math.atan2(py - cy, px - cx)) % 360
    if start <= angle <= end:
        return abs(math.hypot(px - cx, py - cy) - r) - width / 2
    caps = [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in (start, end)]
    return min(math.hypot(px - x, py - y) for x, y in caps) - width / 2


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def paint(size, shapes, clip=None):
    """A pixel function drawing shapes (distance function, colour) in order over
    transparency; clip (a distance function) cuts everything to its inside."""
    def pixel(x, y):
        px, py = x + 0.5, y + 0.5
        r = g = b = a = 0.0
        for distance, colour in shapes:
            cover = coverage(distance(px, py))
            if cover <= 0:
                continue
            cr, cg, cb = hex_rgb(colour)
            r, g, b = r + (cr - r) * cover, g + (cg - g) * cover, b + (cb - b) * cover
            a = a + (1 - a) * cover
        if clip is not None:
            a *= coverage(clip(px, py))
        return (round(r), round(g), round(b), round(255 * a))
    return pixel


def C(cx, cy, r):
    return lambda px, py: sd_circle(px, py, cx, cy, r)


def E(cx, cy, rx, ry):
    return lambda px, py: sd_ellipse(px, py, cx, cy, rx, ry)


def P(*points):
    return lambda px, py: sd_polygon(px, py, points)


def L(ax, ay, bx, by, r):
    return lambda px, py: sd_segment(px, py, ax, ay, bx, by, r)


def A(cx, cy, r, width, start, end):
    return lambda px, py: sd_arc(px, py, cx, cy, r, width, start, end)


INK = "#1e2233"
WHITE = "#ffffff"


def eyes(y, spread, r, colour=INK, shine=True):
    shapes = [(C(80 - spread, y, r), colour), (C(80 + spread, y, r), colour)]
    if shine:
        shapes += [(C(80 - spread + r * 0.35, y - r * 0.35, r * 0.3), WHITE),
                   (C(80 + spread + r * 0.35, y - r * 0.35, r * 0.3), WHITE)]
    return shapes


def smile(y, r=16, width=5, colour=INK):
    return [(A(80, y - r, r, width, 30, 150), colour)]


def cheeks(y, spread, colour="#f28b82"):
    return [(E(80 - spread, y, 9, 6), colour), (E(80 + spread, y, 9, 6), colour)]


# Each avatar: its background disc colour and the shapes on it (160 x 160, y down).
AVATARS = [
    # 0: nobody chosen yet, a plain silhouette.
    ("#8a8fa3", [(C(80, 62, 26), "#e8eaf0"), (E(80, 140, 50, 42), "#e8eaf0")]),
    # 1: the pro player: a smiling face with a crown.
    ("#e0a21b", [(C(80, 92, 44), "#fbe7b5"),
                 (P((44, 52), (52, 22), (66, 40), (80, 16), (94, 40), (108, 22), (116, 52)), "#ffd54a"),
                 (C(80, 34, 5), "#d2453b"), (C(57, 40, 3.5), "#19b3c9"), (C(103, 40, 3.5), "#19b3c9")]
     + eyes(86, 16, 6) + smile(112, 14) + cheeks(104, 28)),
    # 2: a cat.
    ("#2f7bd9", [(P((38, 70), (46, 22), (74, 52)), "#f4a340"), (P((122, 70), (114, 22), (86, 52)), "#f4a340"),
                 (P((46, 62), (50, 34), (66, 54)), "#ffd1a1"), (P((114, 62), (110, 34), (94, 54)), "#ffd1a1"),
                 (E(80, 92, 50, 44), "#f4a340"), (E(80, 108, 22, 16), "#ffe7cc")]
     + eyes(86, 19, 7) + [(P((74, 100), (86, 100), (80, 107)), "#d2453b")]
     + [(L(40, 104, 62, 108, 1.4), INK), (L(40, 116, 62, 112, 1.4), INK),
        (L(120, 104, 98, 108, 1.4), INK), (L(120, 116, 98, 112, 1.4), INK)]
     + smile(122, 7, 3)),
    # 3: a bear.
    ("#2e9d4f", [(C(40, 50, 18), "#8d5a3b"), (C(120, 50, 18), "#8d5a3b"),
                 (C(40, 50, 9), "#c48a62"), (C(120, 50, 9), "#c48a62"),
                 (C(80, 90, 50), "#8d5a3b"), (E(80, 110, 24, 18), "#d9b08c")]
     + eyes(82, 20, 6.5) + [(E(80, 102, 9, 6), INK)] + smile(124, 8, 3)),
    # 4: a fox.
    ("#8fc1e3", [(P((34, 80), (36, 20), (72, 56)), "#e8662c"), (P((126, 80), (124, 20), (88, 56)), "#e8662c"),
                 (P((42, 64), (42, 34), (62, 54)), "#1e2233"), (P((118, 64), (118, 34), (98, 54)), "#1e2233"),
                 (P((30, 78), (80, 50), (130, 78), (80, 140)), "#e8662c"),
                 (P((34, 82), (80, 96), (80, 140)), WHITE), (P((126, 82), (80, 96), (80, 140)), WHITE)]
     + eyes(86, 20, 6) + [(C(80, 128, 7), INK)]),
    # 5: an owl.
    ("#7b4fa0", [(P((40, 46), (52, 26), (64, 46)), "#6d4c41"), (P((96, 46), (108, 26), (120, 46)), "#6d4c41"),
                 (E(80, 92, 48, 50), "#8d6e63"), (E(80, 116, 30, 26), "#d7ccc8"),
                 (C(58, 76, 20), "#ffd54a"), (C(102, 76, 20), "#ffd54a"),
                 (C(58, 76, 14), WHITE), (C(102, 76, 14), WHITE)]
     + eyes(78, 22, 8) + [(P((72, 92), (88, 92), (80, 108)), "#e0a21b")]),
    # 6: a frog.
    ("#19b3c9", [(C(52, 54, 22), "#5cb85c"), (C(108, 54, 22), "#5cb85c"),
                 (E(80, 98, 54, 42), "#5cb85c"),
                 (C(52, 54, 14), WHITE), (C(108, 54, 14), WHITE)]
     + eyes(56, 28, 7) + [(A(80, 82, 32, 5, 25, 155), INK)] + cheeks(104, 38, "#a5d6a7")),
    # 7: a panda.
    ("#d2453b", [(C(40, 48, 18), INK), (C(120, 48, 18), INK),
                 (C(80, 90, 52), WHITE),
                 (E(58, 84, 14, 18), INK), (E(102, 84, 14, 18), INK)]
     + eyes(82, 22, 5, WHITE, shine=False) + [(E(80, 108, 9, 6), INK)] + smile(126, 8, 3)),
    # 8: a robot.
    ("#5b6178", [(L(80, 36, 80, 18, 2.5), "#b0bec5"), (C(80, 16, 7), "#e0a21b"),
                 (lambda px, py: sd_polygon(px, py, [(34, 40), (126, 40), (126, 128), (34, 128)]) - 10, "#b0bec5"),
                 (lambda px, py: sd_polygon(px, py, [(46, 58), (114, 58), (114, 94), (46, 94)]) - 6, "#263238"),
                 (C(62, 76, 9), "#4dd0e1"), (C(98, 76, 9), "#4dd0e1"),
                 (lambda px, py: sd_polygon(px, py, [(56, 108), (104, 108), (104, 114), (56, 114)]) - 2, "#5b6178"),
                 (C(22, 84, 8), "#e0a21b"), (C(138, 84, 8), "#e0a21b")]),
    # 9: a penguin.
    ("#e0a21b", [(E(80, 96, 52, 56), "#263238"), (E(80, 104, 38, 42), WHITE),
                 (E(64, 74, 14, 16), WHITE), (E(96, 74, 14, 16), WHITE)]
     + eyes(78, 16, 6) + [(P((68, 94), (92, 94), (80, 110)), "#f4a340")] + cheeks(104, 30)),
    # 10: a rabbit.
    ("#2f7bd9", [(E(58, 40, 12, 34), "#f5f5f5"), (E(102, 40, 12, 34), "#f5f5f5"),
                 (E(58, 42, 6, 26), "#f8bbd0"), (E(102, 42, 6, 26), "#f8bbd0"),
                 (E(80, 102, 46, 40), "#f5f5f5")]
     + eyes(96, 18, 6) + [(E(80, 112, 7, 5), "#ec407a"), (L(80, 116, 80, 124, 1.5), INK)]
     + [(E(74, 128, 5, 7), WHITE), (E(86, 128, 5, 7), WHITE)] + cheeks(116, 30)),
    # 11: a friendly one-eyed monster.
    ("#2e9d4f", [(P((44, 50), (40, 20), (62, 42)), "#fbe7b5"), (P((116, 50), (120, 20), (98, 42)), "#fbe7b5"),
                 (E(80, 92, 52, 50), "#9c6ade"),
                 (C(80, 78, 22), WHITE), (C(80, 80, 11), INK), (C(84, 75, 4), WHITE),
                 (A(80, 100, 22, 6, 20, 160), INK),
                 (P((70, 120), (78, 120), (74, 128)), WHITE), (P((84, 120), (92, 120), (88, 128)), WHITE)]),
]


def avatar(index):
    background, shapes = AVATARS[index]
    disc = C(80, 80, 78)
    return paint(160, [(disc, background)] + shapes, clip=disc)


def star_points(cx, cy, outer, inner, tips=5):
    points = []
    for i in range(tips * 2):
        radius = outer if i % 2 == 0 else inner
        angle = math.radians(-90 + i * 180 / tips)
        points.append((cx + radius * math.cos(angle), cy + radius * math.sin(angle)))
    return points


def draw_panel_pictures():
    for index in range(len(AVATARS)):
        write_png("avatar_%d.png" % index, 160, 160, avatar(index))
    # Currency icons: white with grey shading, tinted star (warn) and gem (gem) by the node.
    star = star_points(32, 34, 30, 13)
    write_png("star.png", 64, 64, paint(64, [(P(*star), "#ffffff"),
                                             (P((32, 34), *star_points(32, 34, 30, 13)[0:3]), "#e6e6e6"),
                                             (C(25, 26, 4), "#ffffff")]))
    gem_outline = [(14, 22), (24, 10), (40, 10), (50, 22), (32, 54)]
    write_png("gem.png", 64, 64, paint(64, [(P(*gem_outline), "#ffffff"),
                                            (P((14, 22), (50, 22), (32, 54)), "#d8d8d8"),
                                            (P((24, 22), (40, 22), (32, 54)), "#c4c4c4"),
                                            (P((24, 10), (32, 22), (40, 10)), "#eeeeee")]))
    # Header icons, white.
    write_png("icon_back.png", 48, 48, paint(48, [(L(12, 24, 38, 24, 4), WHITE), (L(12, 24, 24, 12, 4), WHITE),
                                                  (L(12, 24, 24, 36, 4), WHITE)]))
    house = P((8, 24), (24, 9), (40, 24), (36, 24), (36, 40), (28, 40), (28, 30), (20, 30), (20, 40), (12, 40), (12, 24))
    write_png("icon_home.png", 48, 48, paint(48, [(house, WHITE)]))
    write_png("disc.png", 96, 96, paint(96, [(C(48, 48, 47), WHITE)]))


if __name__ == "__main__":
    draw_panel_pictures()


# --- Board and in-game panels -----------------------------------------------------------
# The letter tile, the timer's ring and the preview bubble: white (and greys), tinted by
# their nodes like every other picture.

def sd_rounded_box(px, py, x0, y0, x1, y1, r):
    dx = abs(px - (x0 + x1) / 2) - ((x1 - x0) / 2 - r)
    dy = abs(py - (y0 + y1) / 2) - ((y1 - y0) / 2 - r)
    return math.hypot(max(dx, 0.0), max(dy, 0.0)) + min(max(dx, dy), 0.0) - r


def B(x0, y0, x1, y1, r):
    return lambda px, py: sd_rounded_box(px, py, x0, y0, x1, y1, r)


def draw_board_pictures():
    # A tile drawn at its size on the board (128), so that nothing stretches its corners:
    # a white face over a slightly darker lower lip, which the tint keeps as a bevel.
    write_png("tile.png", 128, 128, paint(128, [(B(1, 1, 127, 127, 22), "#d8d8d8"),
                                                (B(1, 1, 127, 119, 22), WHITE)]))
    # The timer's ring (a radial progress shows a share of it) and the disc behind it.
    write_png("ring.png", 150, 150, paint(150, [(lambda px, py: abs(math.hypot(px - 75, py - 75) - 66) - 8, WHITE)]))
    # The preview bubble, a nine-slice with cap insets 16 on each side.
    write_png("bubble.png", 48, 48, paint(48, [(B(1, 1, 47, 47, 16), WHITE)]))


if __name__ == "__main__":
    draw_board_pictures()
