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
