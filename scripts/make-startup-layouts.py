#!/usr/bin/env python3
"""Writes the layouts of the start-up screens that repeat one pattern many times: the 38
per-language logos (loader_logo_<KEY>: the game's name as a row of letter tiles, with the
timelines "intro<KEY>" and "idle<KEY>"), the grid of the 39 flag buttons in table order (flag_grid)
and the first-run language choice that embeds it (32_startlanguage). Run it after changing the pattern; the JSON it writes is
committed. Needs nothing beyond Python."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "layouts")
HEADER = "// Written by scripts/make-startup-layouts.py: change the script, not this file.\n"

# Colours and sizes of docs/look.md.
NIGHT, DUSK, PANEL, PANEL_EDGE = "#1b2a4a", "#24406e", "#f4efe3", "#d9cfb8"
INK, INK_SOFT, PAPER, PRIMARY, WARN, TILE = "#1e2233", "#5b6178", "#ffffff", "#2f7bd9", "#e0a21b", "#fbe7b5"
FONT, FONT_BOLD = "DejaVu Sans", "DejaVu Sans Bold"

# The language table in index order (index 38 repeats English; its flag is the United States').
KEYS = ["AF", "AL", "AR", "AZ", "BR", "BU", "CA", "CS", "DA", "DE", "EN", "ES", "FI", "FR", "GR", "HE",
        "HR", "HU", "ID", "IT", "JA", "KK", "KO", "LT", "MA", "NL", "NO", "PL", "PT", "RO", "RU", "SE",
        "SK", "SL", "SR", "TL", "TR", "UK", "EN"]
FLAGS = KEYS[:38] + ["US"]

# The game's name in each language's script; right-to-left scripts are laid out from the right.
CYRILLIC, GREEK = "ТАВЛО", "ΤΑΒΛΟ"
LOGO_WORDS = {"BU": CYRILLIC, "KK": CYRILLIC, "RU": CYRILLIC, "SR": CYRILLIC, "UK": CYRILLIC, "GR": GREEK,
              "HE": "טאבלו", "AR": "تافلو", "JA": "タブロ", "KO": "타블로"}
RIGHT_TO_LEFT = {"HE", "AR"}

LOGO_W, LOGO_H, TILE_SIZE, TILE_GAP = 580, 130, 108, 10


def compact(value, indent=""):
    """JSON with one node, track or timeline a line, so the files stay short and readable."""
    if isinstance(value, dict) and ("children" in value or "tracks" in value):
        inner = indent + "  "
        parts = []
        for key, item in value.items():
            if key in ("children", "tracks") and item:
                lines = (",\n" + inner + "  ").join(compact(child, inner + "  ") for child in item)
                parts.append('"%s": [\n%s  %s\n%s]' % (key, inner, lines, inner))
            else:
                parts.append("%s: %s" % (json.dumps(key), json.dumps(item, ensure_ascii=False)))
        return "{" + ", ".join(parts) + "}"
    return json.dumps(value, ensure_ascii=False)


def write(name, comment, root, timelines, auto_play=None):
    lines = [HEADER.rstrip("\n")]
    lines += ["// " + line for line in comment]
    body = ['{', '  "root": ' + compact(root, "  ") + ',', '  "timelines": [']
    body.append(",\n".join("    " + compact(t, "    ") for t in timelines))
    body.append("  ]" + ("," if auto_play is not None else ""))
    if auto_play is not None:
        body.append('  "autoPlay": %s' % json.dumps(auto_play))
    body.append("}")
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as f:
        f.write("\n".join(lines + body) + "\n")


def logo(key):
    word = LOGO_WORDS.get(key, "TAVLO")
    letters = list(word)
    if key in RIGHT_TO_LEFT:
        letters.reverse()
    n = len(letters)
    first = (LOGO_W - (n * TILE_SIZE + (n - 1) * TILE_GAP)) / 2 + TILE_SIZE / 2
    rest = [[round(first + i * (TILE_SIZE + TILE_GAP)), LOGO_H // 2] for i in range(n)]
    children = []
    for i, letter in enumerate(letters):
        children.append({"type": "sprite", "name": "t%d" % i, "image": "images/logo_tile.png",
                         "size": [TILE_SIZE, TILE_SIZE], "anchor": [0.5, 0.5],
                         "position": rest[i], "color": WARN if i == n // 2 else TILE,
                         "children": [{"type": "label", "name": "l%d" % i, "string": letter, "fontName": FONT_BOLD,
                                       "fontSize": 96, "dimensions": [TILE_SIZE, TILE_SIZE],
                                       "horizontalAlignment": "center", "verticalAlignment": "center",
                                       "anchor": [0.5, 0.5], "position": [TILE_SIZE // 2, TILE_SIZE // 2 + 4],
                                       "color": INK}]})
    root = {"type": "node", "name": "logo_" + key, "size": [LOGO_W, LOGO_H], "anchor": [0.5, 0.5],
            "children": children}
    # Intro: the tiles drop in one after another and bounce into place.
    intro_tracks, idle_tracks = [], []
    for i, at in enumerate(rest):
        start = round(0.09 * i, 2)
        high = [at[0], at[1] + 420]
        hold = [{"time": 0, "value": high, "easing": "instant"}] if start > 0 else []
        intro_tracks.append({"node": "t%d" % i, "property": "position", "keyframes": hold + [
            {"time": start, "value": high, "easing": "bounceOut"}, {"time": round(start + 0.55, 2), "value": at}]})
        hidden = [{"time": 0, "value": 0, "easing": "instant"}] if start > 0 else []
        intro_tracks.append({"node": "t%d" % i, "property": "opacity", "keyframes": hidden + [
            {"time": start, "value": 0}, {"time": round(start + 0.15, 2), "value": 255}]})
        # Idle: a wave runs along the tiles every two seconds.
        lift = round(0.12 * i + 0.2, 2)
        idle_tracks.append({"node": "t%d" % i, "property": "position", "keyframes": [
            {"time": 0, "value": at}, {"time": lift, "value": at, "easing": "sineOut"},
            {"time": round(lift + 0.18, 2), "value": [at[0], at[1] + 12], "easing": "sineIn"},
            {"time": round(lift + 0.36, 2), "value": at}]})
    duration = round(0.09 * (n - 1) + 0.55, 2)
    timelines = [{"name": "intro" + key, "id": 0, "duration": duration, "tracks": intro_tracks},
                 {"name": "idle" + key, "id": 1, "duration": 2.0, "next": "idle" + key, "tracks": idle_tracks}]
    write("loader_logo_" + key, ["The logo in %s: the game's name as letter tiles. \"intro%s\" drops them in," % (key, key),
                                 "\"idle%s\" runs a wave along them (it loops)." % key], root, timelines)


def flag_grid():
    """The 39 flags of the language table in index order on a panel: the first-run choice and
    the language screen of the settings embed it, so both show the same grid."""
    cols, cell_w, cell_h = 6, 94, 86
    panel_w, panel_h = FLAG_GRID_SIZE
    flags = []
    for i, key in enumerate(FLAGS):
        row, col = divmod(i, cols)
        in_row = min(cols, len(FLAGS) - row * cols)
        x0 = (panel_w - in_row * cell_w) / 2
        x = round(x0 + col * cell_w + cell_w / 2)
        y = round(panel_h - 20 - row * cell_h - cell_h / 2)
        # A widget stands where its node's lower left corner is given; the node keeps its
        # centre as anchor, so it grows from the middle when chosen.
        flags.append({"type": "layout", "layout": "flag_button", "name": "flag%d" % i, "tag": 700 + i,
                      "position": [x - 44, y - 40], "overrides": {"flag": {"image": "images/flag_%s.png" % key},
                                                        "key": {"string": KEYS[i]}}})
    root = {"type": "nineSlice", "name": "flags", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
            "size": [panel_w, panel_h], "color": PANEL, "children": flags}
    write("flag_grid", ["The 39 flags of the language table in index order (tags 700 to 738) on a panel,",
                        "%d x %d. Embedded as child 100 by both language screens." % (panel_w, panel_h)], root, [])


FLAG_GRID_SIZE = (592, 640)


def start_language():
    panel_w, panel_h = FLAG_GRID_SIZE
    root = {"type": "layer", "name": "startlanguage", "children": [
        {"type": "colorLayer", "name": "background", "color": NIGHT, "opacity": 255},
        {"type": "colorLayer", "name": "band", "color": DUSK, "opacity": 255, "size": [640, 200], "position": [0, 772]},
        {"type": "layout", "layout": "loader_logo_EN", "name": "logo", "tag": 177, "position": [320, 872]},
        {"type": "nineSlice", "name": "panelEdge", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [panel_w + 8, panel_h + 8], "position": [20, 132], "color": PANEL_EDGE},
        {"type": "layout", "layout": "flag_grid", "name": "panel", "tag": 100, "position": [24, 136]},
        {"type": "layout", "layout": "button", "name": "start", "tag": 777, "position": [100, 24],
         "size": [440, 80],
         "overrides": {"background": {"size": [440, 80]}, "shade": {"size": [440, 80]},
                       "label": {"string": "START GAME", "dimensions": [420, 80], "position": [220, 40],
                                 "fontName": FONT_BOLD}}},
        {"type": "colorLayer", "name": "cover", "color": NIGHT, "opacity": 0},
    ]}
    timelines = [
        {"name": "intro", "id": 0, "duration": 0.6, "tracks": [
            {"node": "panel", "property": "position", "keyframes": [
                {"time": 0, "value": [24, -700], "easing": "backOut"}, {"time": 0.5, "value": [24, 136]}]},
            {"node": "panelEdge", "property": "position", "keyframes": [
                {"time": 0, "value": [20, -704], "easing": "backOut"}, {"time": 0.5, "value": [20, 132]}]},
            {"node": "start", "property": "position", "keyframes": [
                {"time": 0, "value": [100, -100], "easing": "instant"}, {"time": 0.2, "value": [100, -100], "easing": "backOut"},
                {"time": 0.6, "value": [100, 24]}]}]},
        {"name": "outro", "id": 1, "duration": 0.3, "tracks": [
            {"node": "cover", "property": "opacity", "keyframes": [{"time": 0, "value": 0}, {"time": 0.3, "value": 255}]}]},
    ]
    write("32_startlanguage", ["The first-run language choice: the logo (177), the 39 flags of the language table",
                               "in index order (panel 100, tags 700 to 738) and the start button (777)."],
          root, timelines)


if __name__ == "__main__":
    for key in sorted(set(KEYS)):
        logo(key)
    flag_grid()
    start_language()
