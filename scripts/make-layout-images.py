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


# --- Pop-ups: the frame, the close button, the level badge and the ornament rays. ---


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


if __name__ == "__main__":
    write_png("popup_frame.png", 560, 640, popup_frame)
    write_png("round_button.png", 76, 76, round_button)
    write_png("level_badge.png", 128, 128, level_badge)
    write_png("rays.png", 256, 256, rays)


# --- Start-up screens: the logo's letter tile, the flag frame and the 39 language flags. ---
# Flags are drawn in their own colours (not tinted), 96 x 64 with rounded corners, sampled
# 3 x 3 per pixel so that stripes, crosses and discs have soft edges.

FLAG_W, FLAG_H = 96, 64


def hexrgb(text):
    text = text.lstrip("#")
    return tuple(int(text[i:i + 2], 16) for i in (0, 2, 4))


WHITE, BLACK = hexrgb("ffffff"), hexrgb("000000")


def bands(colours, vertical=False, weights=None):
    """Equal (or weighted) stripes, top to bottom or left to right."""
    weights = weights or [1] * len(colours)
    total = float(sum(weights))

    def paint(u, v):
        t = u if vertical else v
        edge = 0.0
        for colour, weight in zip(colours, weights):
            edge += weight / total
            if t < edge:
                return colour
        return colours[-1]
    return paint


def nordic(field, cross, border=None):
    """A cross whose upright stands nearer the hoist; an optional border around it."""
    def paint(u, v):
        x, y = u * 18, v * 12
        if abs(x - 6.5) < 1 or abs(y - 6) < 1:
            return cross
        if border and (abs(x - 6.5) < 2 or abs(y - 6) < 2):
            return border
        return field
    return paint


def over(base, *layers):
    """The first layer that answers a colour wins; else the base."""
    def paint(u, v):
        for layer in layers:
            colour = layer(u, v)
            if colour is not None:
                return colour
        return base(u, v)
    return paint


def disc(cx, cy, r, colour, aspect=FLAG_W / FLAG_H):
    def paint(u, v):
        return colour if math.hypot((u - cx) * aspect, v - cy) < r else None
    return paint


def crescent(cx, cy, r, colour, shift=0.06, aspect=FLAG_W / FLAG_H):
    def paint(u, v):
        inside = math.hypot((u - cx) * aspect, v - cy) < r
        cut = math.hypot((u - cx - shift) * aspect, v - cy) < r * 0.8
        return colour if inside and not cut else None
    return paint


def inside_polygon(x, y, corners):
    inside = False
    for (x0, y0), (x1, y1) in zip(corners, corners[1:] + corners[:1]):
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            inside = not inside
    return inside


def star(cx, cy, r, colour, points=5, aspect=FLAG_W / FLAG_H, turn=0.0, inner=0.4):
    """A star of `points` points, the first pointing up (turned by `turn`, clockwise)."""
    corners = []
    for k in range(points * 2):
        a = turn + k * math.pi / points
        radius = r if k % 2 == 0 else r * inner
        corners.append((radius * math.sin(a), -radius * math.cos(a)))

    def paint(u, v):
        dx, dy = (u - cx) * aspect, v - cy
        if math.hypot(dx, dy) > r:
            return None
        return colour if inside_polygon(dx, dy, corners) else None
    return paint


def rect(u0, v0, u1, v1, colour):
    def paint(u, v):
        return colour if u0 <= u < u1 and v0 <= v < v1 else None
    return paint


def triangle_hoist(depth, colour):
    """A triangle from the hoist's edge to `depth` of the width, point in the middle."""
    def paint(u, v):
        return colour if u < depth * (1 - abs(v - 0.5) * 2) else None
    return paint


def diagonal(width, colour, aspect=FLAG_W / FLAG_H):
    def paint(u, v):
        a = abs((u * aspect) - v * aspect) / math.sqrt(2) / aspect
        b = abs((u * aspect) - (1 - v) * aspect) / math.sqrt(2) / aspect
        return colour if min(a, b) < width else None
    return paint


def checker(u0, v0, size, colours, n=5):
    def paint(u, v):
        i, j = int((u - u0) / size), int((v - v0) / size * (FLAG_W / FLAG_H) ** 0)
        if 0 <= i < n and 0 <= j < n and u >= u0 and v >= v0:
            return colours[(i + j) % 2]
        return None
    return paint


def hexagram(cx, cy, r, colour, width=0.025, aspect=FLAG_W / FLAG_H):
    def paint(u, v):
        dx, dy = (u - cx) * aspect, v - cy
        for turn in (0.0, math.pi):
            for k in range(3):
                a = turn + k * 2 * math.pi / 3
                # Distance to the side of an equilateral triangle whose apex points along a.
                side = math.pi + a
                nx, ny = math.sin(side), -math.cos(side)
                d = dx * nx + dy * ny - r * 0.5
                if abs(d) < width:
                    # Only within the triangle's extent.
                    tx, ty = math.cos(side), math.sin(side)
                    along = dx * tx + dy * ty
                    if abs(along) < r * 0.87:
                        return colour
        return None
    return paint


def sun(cx, cy, r, colour, rays=8, aspect=FLAG_W / FLAG_H):
    def paint(u, v):
        dx, dy = (u - cx) * aspect, v - cy
        dist = math.hypot(dx, dy)
        if dist < r * 0.5:
            return colour
        angle = math.atan2(dy, dx) % (2 * math.pi / rays)
        if dist < r and abs(angle - math.pi / rays) < 0.18:
            return colour
        return None
    return paint


def taegeuk(cx, cy, r, red, blue, aspect=FLAG_W / FLAG_H):
    def paint(u, v):
        dx, dy = (u - cx) * aspect, v - cy
        if math.hypot(dx, dy) >= r:
            return None
        # Tilted S: the upper half red, the lower blue, with two half-size lobes.
        ax, ay = (dx - dy) / math.sqrt(2), (dx + dy) / math.sqrt(2)
        if math.hypot(ax - r / 2, ay) < r / 2:
            return blue
        if math.hypot(ax + r / 2, ay) < r / 2:
            return red
        return red if ay < 0 else blue
    return paint


def trigrams(colour, aspect=FLAG_W / FLAG_H):
    spots = [(0.2, 0.22, 1), (0.8, 0.22, -1), (0.2, 0.78, -1), (0.8, 0.78, 1)]

    def paint(u, v):
        for cx, cy, slope in spots:
            dx, dy = (u - cx) * aspect, v - cy
            along = (dx + slope * dy) / math.sqrt(2)
            across = (dx * slope - dy) / math.sqrt(2) * slope
            if abs(along) < 0.11 and abs(across) < 0.09:
                bar = int((across + 0.09) / 0.06)
                if (across + 0.09) % 0.06 < 0.04 and bar < 3:
                    return colour
        return None
    return paint


def stripes_with_canton(stripes, colours, canton_w, canton_h, canton):
    def paint(u, v):
        if u < canton_w and v < canton_h:
            return canton(u / canton_w, v / canton_h)
        return colours[int(v * stripes) % 2]
    return paint


def union_jack():
    blue, red = hexrgb("012169"), hexrgb("c8102e")

    def paint(u, v):
        x, y = (u - 0.5) * 60, (v - 0.5) * 30
        if abs(x) < 3 or abs(y) < 3:
            return red
        if abs(x) < 5 or abs(y) < 5:
            return WHITE
        d1 = abs(x / 2 - y) / math.hypot(0.5, 1)
        d2 = abs(x / 2 + y) / math.hypot(0.5, 1)
        if min(d1, d2) < 1.2:
            return red
        if min(d1, d2) < 3:
            return WHITE
        return blue
    return paint


def stars_grid(colour, background, rows=4, cols=5):
    def paint(u, v):
        i, j = u * cols, v * rows
        if math.hypot(i % 1 - 0.5, j % 1 - 0.5) < 0.22:
            return colour
        return background
    return paint


def shield(cx, cy, w, h, field, charge=None, border=None, rim=0.12):
    """A shield: straight top, rounded bottom; charge(x, y) paints inside it (x, y from
    -0.5 to 0.5) or answers None; an optional border of `rim` of its size."""
    def inside(x, y):
        if abs(x) > 0.5 or y < -0.5 or y > 0.5:
            return False
        return y <= 0 or math.hypot(x / 0.5, y / 0.5) <= 1

    def paint(u, v):
        x, y = (u - cx) / w, (v - cy) / h
        if not inside(x, y):
            return None
        if border and not inside(x / (1 - rim), y / (1 - rim)):
            return border
        inner = charge(x, y) if charge else None
        return inner or field
    return paint


def flag_paints():
    red, blue, green, yellow = hexrgb("d52b1e"), hexrgb("0039a6"), hexrgb("009a44"), hexrgb("ffcc00")
    flags = {}
    flags["AF"] = over(bands([hexrgb("e03c31"), hexrgb("001489")]),
                       lambda u, v: hexrgb("007749") if (abs(v - 0.5) < 0.1 and u > 0.35) or
                       (u < 0.45 and abs(abs(v - 0.5) - (0.45 - u) * 0.9) < 0.1) else None,
                       lambda u, v: WHITE if (abs(v - 0.5) < 0.16 and u > 0.38) or
                       (u < 0.5 and abs(abs(v - 0.5) - (0.45 - u) * 0.9) < 0.16) else None,
                       triangle_hoist(0.3, BLACK))
    # The yellow edge of the black triangle, drawn under it.
    flags["AF"] = over(flags["AF"], triangle_hoist(0.3, BLACK), triangle_hoist(0.36, hexrgb("ffb81c")))
    # A black double-headed eagle: spread wings, a body, two heads.
    flags["AL"] = over(bands([hexrgb("e41e20")]),
                       lambda u, v: BLACK if (abs(u - 0.5) < 0.045 and 0.25 < v < 0.82) or
                       (0.3 < v < 0.62 and abs(u - 0.5) < 0.3 and v > 0.3 + (abs(u - 0.5)) * 0.35 and
                        v < 0.62 - abs(u - 0.5) * 0.6 + 0.16 and math.sin(abs(u - 0.5) * 70) > -0.6) or
                       (0.74 < v < 0.84 and abs(u - 0.5) < 0.11 - (v - 0.74) * 0.6) else None,
                       disc(0.455, 0.24, 0.055, BLACK), disc(0.545, 0.24, 0.055, BLACK))
    flags["AR"] = over(bands([hexrgb("006c35")]),
                       rect(0.2, 0.68, 0.8, 0.73, WHITE), rect(0.72, 0.64, 0.76, 0.78, WHITE),
                       lambda u, v: WHITE if 0.22 < u < 0.78 and 0.3 < v < 0.5 and
                       (math.sin(u * 60) > 0.3 or abs(v - 0.45) < 0.02) else None)
    flags["AZ"] = over(bands([hexrgb("00b5e2"), hexrgb("ef3340"), hexrgb("509e2f")]),
                       star(0.58, 0.5, 0.09, WHITE, points=8, inner=0.5),
                       crescent(0.47, 0.5, 0.15, WHITE, shift=0.05))
    flags["BR"] = over(bands([hexrgb("009c3b")]),
                       lambda u, v: (hexrgb("002776") if math.hypot((u - 0.5) * 1.5, v - 0.5) < 0.22 else None),
                       lambda u, v: (hexrgb("ffdf00") if abs(u - 0.5) / 0.42 + abs(v - 0.5) / 0.4 < 1 else None))
    brazil = flags["BR"]
    flags["BR"] = over(brazil, lambda u, v: WHITE if math.hypot((u - 0.5) * 1.5, v - 0.5) < 0.22 and
                       abs(v - 0.5 + (u - 0.5) * 0.3) < 0.03 else None)
    flags["BU"] = bands([WHITE, hexrgb("00966e"), hexrgb("d62612")])
    flags["CA"] = bands([yellow, red] * 4 + [yellow])
    flags["CS"] = over(bands([WHITE, hexrgb("d7141a")]), triangle_hoist(0.5, hexrgb("11457e")))
    flags["DA"] = nordic(hexrgb("c8102e"), WHITE)
    flags["DE"] = bands([BLACK, hexrgb("dd0000"), hexrgb("ffce00")])
    flags["EN"] = union_jack()
    flags["ES"] = bands([hexrgb("aa151b"), hexrgb("f1bf00"), hexrgb("aa151b")], weights=[1, 2, 1])
    flags["FI"] = nordic(WHITE, hexrgb("002f6c"))
    flags["FR"] = bands([hexrgb("002395"), WHITE, hexrgb("ed2939")], vertical=True)
    greek_blue = hexrgb("0d5eaf")
    flags["GR"] = stripes_with_canton(9, [greek_blue, WHITE], 0.37, 5 / 9, lambda u, v: WHITE if abs(u - 0.5) < 0.1 or abs(v - 0.5) < 0.1 else greek_blue)
    israel = hexrgb("0038b8")
    flags["HE"] = over(bands([WHITE, israel, WHITE, WHITE, WHITE, WHITE, israel, WHITE], weights=[1, 1.3, 1, 1, 1, 1, 1.3, 1]),
                       hexagram(0.5, 0.5, 0.2, israel))
    flags["HR"] = over(bands([hexrgb("ff0000"), WHITE, hexrgb("171796")]),
                       shield(0.5, 0.48, 0.22, 0.42, WHITE,
                              lambda x, y: hexrgb("ff0000") if (int((x + 0.5) * 5) + int((y + 0.5) * 5)) % 2 == 0 else None))
    flags["HU"] = bands([hexrgb("ce2939"), WHITE, hexrgb("477050")])
    flags["ID"] = bands([hexrgb("ce1126"), WHITE])
    flags["IT"] = bands([hexrgb("009246"), WHITE, hexrgb("ce2b37")], vertical=True)
    flags["JA"] = over(bands([WHITE]), disc(0.5, 0.5, 0.3, hexrgb("bc002d")))
    kazakh_gold = hexrgb("fec50c")
    flags["KK"] = over(bands([hexrgb("00afca")]), sun(0.55, 0.42, 0.22, kazakh_gold, rays=16),
                       lambda u, v: kazakh_gold if 0.05 < u < 0.11 and math.sin(v * 40) > -0.2 else None)
    flags["KO"] = over(bands([WHITE]), taegeuk(0.5, 0.5, 0.25, hexrgb("cd2e3a"), hexrgb("0047a0")), trigrams(BLACK))
    flags["LT"] = bands([hexrgb("fdb913"), hexrgb("006a44"), hexrgb("c1272d")])
    malay_blue = hexrgb("010066")
    flags["MA"] = stripes_with_canton(14, [hexrgb("cc0001"), WHITE], 0.5, 8 / 14,
                                      over(lambda u, v: malay_blue, star(0.66, 0.5, 0.26, hexrgb("ffcc00"), points=14, aspect=96 / 73, inner=0.45),
                                           crescent(0.4, 0.5, 0.36, hexrgb("ffcc00"), shift=0.1, aspect=96 / 73)))
    flags["NL"] = bands([hexrgb("ae1c28"), WHITE, hexrgb("21468b")])
    flags["NO"] = nordic(hexrgb("ba0c2f"), hexrgb("00205b"), border=WHITE)
    flags["PL"] = bands([WHITE, hexrgb("dc143c")])
    flags["PT"] = over(bands([hexrgb("006600"), hexrgb("ff0000")], vertical=True, weights=[2, 3]),
                       disc(0.4, 0.5, 0.2, hexrgb("ffcc00")), disc(0.4, 0.5, 0.25, hexrgb("ffcc00")))
    portugal = flags["PT"]
    flags["PT"] = over(portugal, shield(0.4, 0.5, 0.13, 0.3, hexrgb("ff0000"), lambda x, y: WHITE if abs(x) < 0.3 and abs(y) < 0.3 else None))
    flags["RO"] = bands([hexrgb("002b7f"), hexrgb("fcd116"), hexrgb("ce1126")], vertical=True)
    flags["RU"] = bands([WHITE, hexrgb("0039a6"), hexrgb("d52b1e")])
    flags["SE"] = nordic(hexrgb("006aa7"), hexrgb("fecc00"))
    flags["SK"] = over(bands([WHITE, hexrgb("0b4ea2"), hexrgb("ee1c25")]),
                       shield(0.33, 0.5, 0.24, 0.62, hexrgb("ee1c25"), border=WHITE,
                              charge=lambda x, y: WHITE if (abs(x) < 0.06 and -0.32 < y < 0.2) or
                              (abs(y + 0.18) < 0.04 and abs(x) < 0.18) or (abs(y) < 0.04 and abs(x) < 0.26) else
                              (hexrgb("0b4ea2") if y > 0.22 else None)))
    flags["SL"] = over(bands([WHITE, hexrgb("005ce5"), hexrgb("ff0000")]),
                       shield(0.28, 0.38, 0.2, 0.42, hexrgb("005ce5"), border=hexrgb("ff0000"),
                              charge=lambda x, y: WHITE if y > -0.05 + abs(abs(x) - 0.15) * 1.2 and y < 0.25 else None))
    flags["SR"] = over(bands([hexrgb("c6363c"), hexrgb("0c4076"), WHITE]),
                       shield(0.33, 0.47, 0.2, 0.5, hexrgb("c6363c"), border=hexrgb("ecb43c"),
                              charge=lambda x, y: WHITE if (abs(x) < 0.07 or abs(y + 0.08) < 0.07) and -0.4 < y < 0.35 else None))
    flags["TL"] = over(bands([hexrgb("0038a8"), hexrgb("ce1126")]),
                       sun(0.16, 0.5, 0.14, hexrgb("fcd116")),
                       triangle_hoist(0.45, WHITE))
    flags["TL"] = over(flags["TL"], sun(0.15, 0.5, 0.13, hexrgb("fcd116")))
    flags["TR"] = over(bands([hexrgb("e30a17")]), star(0.57, 0.5, 0.11, WHITE, turn=-math.pi / 2, inner=0.42),
                       crescent(0.38, 0.5, 0.22, WHITE, shift=0.055))
    flags["UK"] = bands([hexrgb("0057b7"), hexrgb("ffd700")])
    # The second English entry: the United States' flag.
    flags["US"] = stripes_with_canton(13, [hexrgb("b22234"), WHITE], 0.4, 7 / 13,
                                      stars_grid(WHITE, hexrgb("3c3b6e"), rows=5, cols=6))
    return flags


def write_flag(name, paint, samples=3):
    def pixel(x, y):
        acc = [0.0, 0.0, 0.0]
        for i in range(samples):
            for j in range(samples):
                u = (x + (i + 0.5) / samples) / FLAG_W
                v = (y + (j + 0.5) / samples) / FLAG_H
                colour = paint(u, v)
                for k in range(3):
                    acc[k] += colour[k]
        n = samples * samples
        # Rounded corners (radius 6), so the flags read as cards.
        cx = min(max(x + 0.5, 6), FLAG_W - 6)
        cy = min(max(y + 0.5, 6), FLAG_H - 6)
        alpha = coverage(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - 6)
        return (round(acc[0] / n), round(acc[1] / n), round(acc[2] / n), round(255 * alpha))
    write_png(name, FLAG_W, FLAG_H, pixel)


def logo_tile(x, y):
    # A 108 x 108 letter tile: rounded (radius 16), a light face over a darker lip 8 high, so
    # a tint reads as a raised tile.
    def rounded(top, bottom):
        cx = min(max(x + 0.5, 16), 108 - 16)
        cy = min(max(y + 0.5, top + 16), bottom - 16)
        return coverage(math.hypot(x + 0.5 - cx, y + 0.5 - cy) - 16)
    alpha = rounded(0, 108)
    face = rounded(0, 100)
    shade = 255 * face + 196 * (1 - face)
    return (round(shade), round(shade), round(shade), round(255 * alpha))


def frame_ring(x, y):
    # A 24 x 24 rounded outline, 4 wide, for the selected flag (nine-slice, insets 10, 10, 4, 4).
    cx = min(max(x + 0.5, 10), 14)
    cy = min(max(y + 0.5, 10), 14)
    d = math.hypot(x + 0.5 - cx, y + 0.5 - cy)
    alpha = coverage(d - 10) * (1 - coverage(d - 6))
    return (255, 255, 255, round(255 * alpha))


def draw_startup_pictures():
    write_png("logo_tile.png", 108, 108, logo_tile)
    write_png("flag_ring.png", 24, 24, frame_ring)
    for key, paint in sorted(flag_paints().items()):
        write_flag("flag_%s.png" % key, paint)


if __name__ == "__main__":
    draw_startup_pictures()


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
                                                (B(1, 1, 127, 119, 22), "#ffffff")]))
    # The timer's ring (a radial progress shows a share of it) and the disc behind it.
    write_png("timer_ring.png", 150, 150, paint(150, [(lambda px, py: abs(math.hypot(px - 75, py - 75) - 66) - 8, "#ffffff")]))
    # The preview bubble, a nine-slice with cap insets 16 on each side.
    write_png("bubble.png", 48, 48, paint(48, [(B(1, 1, 47, 47, 16), "#ffffff")]))


if __name__ == "__main__":
    draw_board_pictures()


# --- Shop: the lock of a locked avatar, the tick of an owned one and the advert's play mark. ---
# White, tinted by the node (locked grey, go green, paper).


def draw_shop_pictures():
    # A padlock: a shackle arc over a rounded body with a keyhole cut out.
    body = P((10, 22), (38, 22), (38, 42), (10, 42))
    keyhole = C(24, 30, 4)
    write_png("icon_lock.png", 48, 48, paint(48, [(A(24, 20, 9, 5, 180, 360), "#ffffff"), (body, "#ffffff"),
                                                  (keyhole, "#9a9a9a"), (L(24, 30, 24, 37, 2), "#9a9a9a")]))
    # A tick in two strokes.
    write_png("icon_tick.png", 48, 48, paint(48, [(L(9, 25, 19, 35, 4), "#ffffff"), (L(19, 35, 39, 13, 4), "#ffffff")]))
    # A play mark on a disc: the advert's button face.
    write_png("icon_play.png", 48, 48, paint(48, [(C(24, 24, 22), "#ffffff"), (P((19, 13), (35, 24), (19, 35)), "#b8b8b8")]))


if __name__ == "__main__":
    draw_shop_pictures()


# --- Profile screen: the drawer's menu icon (its tick and lock are the shop's). ---
# White, tinted by the node like the other icons.
PAPER = "#ffffff"


def draw_profile_pictures():
    bars = [(L(10, y, 38, y, 3), PAPER) for y in (14, 24, 34)]
    write_png("icon_menu.png", 48, 48, paint(48, bars))


if __name__ == "__main__":
    draw_profile_pictures()


# --- Results: the icons of the ranking list's network and friends tabs. ---
# White, tinted by the tab (ink while off, paper while on).


def draw_result_pictures():
    # The same network: a dot under three arcs, opening upwards (y grows downwards here).
    write_png("tab_network.png", 48, 48, paint(48, [(C(24, 38, 4), "#ffffff"),
                                                    (A(24, 38, 10, 2.5, 225, 315), "#ffffff"),
                                                    (A(24, 38, 18, 2.5, 225, 315), "#ffffff"),
                                                    (A(24, 38, 26, 2.5, 225, 315), "#ffffff")]))
    # Friends: two figures side by side, a head over rounded shoulders each.
    write_png("tab_friends.png", 48, 48, paint(48, [(C(16, 16, 7), "#ffffff"), (B(4, 26, 28, 44, 10), "#ffffff"),
                                                    (C(33, 14, 6), "#d8d8d8"), (B(22, 24, 44, 42, 9), "#d8d8d8")]))


if __name__ == "__main__":
    draw_result_pictures()


# --- Tutorial: the pointing hand that draws the hidden word. ---
# Drawn in its own skin tones (not tinted), 112 x 112; the tip of the index finger is at
# (40, 6) from the top left, where the layout anchors it, so the tip touches the tiles.


def draw_tutorial_pictures():
    skin, shade, nail, outline = "#f6c9a0", "#dba27a", "#fde7d6", "#5a3a2a"

    def hand(grow, colour):
        return [
            (L(40, 16, 40, 62, 11 + grow), colour),  # the index finger
            (L(58, 50, 58, 66, 10 + grow), colour),  # the folded fingers
            (L(74, 54, 74, 70, 9.5 + grow), colour),
            (L(88, 60, 88, 74, 9 + grow), colour),
            (L(26, 70, 16, 56, 8 + grow), colour),  # the thumb
            (B(26 - grow, 56 - grow, 98 + grow, 108 + grow, 20 + grow), colour),  # the palm
        ]

    shapes = hand(3, outline) + hand(0, skin)
    shapes += [(L(58, 60, 58, 66, 4), shade), (L(74, 64, 74, 70, 3.5), shade), (L(88, 68, 88, 74, 3), shade)]
    shapes += [(E(40, 16, 6, 7), nail)]
    write_png("finger.png", 112, 112, paint(112, shapes))


if __name__ == "__main__":
    draw_tutorial_pictures()


# --- Mode screen -------------------------------------------------------------------------
# The icons of the mode cards, 96 x 96, white and tinted by the card's mode colour: rising
# bars for Classic (longer words score more), equal bars for Rational (every word counts
# the same) and an hourglass for Survival (a clock of the player's own).

def draw_mode_pictures():
    write_png("mode_classic.png", 96, 96, paint(96, [(B(14, 60, 34, 84, 4), "#ffffff"),
                                                     (B(38, 38, 58, 84, 4), "#ffffff"),
                                                     (B(62, 14, 82, 84, 4), "#ffffff")]))
    write_png("mode_rational.png", 96, 96, paint(96, [(B(14, 30, 34, 84, 4), "#ffffff"),
                                                      (B(38, 30, 58, 84, 4), "#ffffff"),
                                                      (B(62, 30, 82, 84, 4), "#ffffff"),
                                                      (B(10, 14, 86, 22, 4), "#ffffff")]))
    write_png("mode_survival.png", 96, 96, paint(96, [(B(18, 8, 78, 18, 4), "#ffffff"),
                                                      (B(18, 78, 78, 88, 4), "#ffffff"),
                                                      (P((24, 18), (72, 18), (50, 48), (46, 48)), "#ffffff"),
                                                      (P((46, 48), (50, 48), (72, 78), (24, 78)), "#d8d8d8"),
                                                      (P((34, 26), (62, 26), (48, 40)), "#9a9a9a")]))


if __name__ == "__main__":
    draw_mode_pictures()
