#!/usr/bin/env python3
"""Writes the layouts of the score card, the level progress and the settings screens, whose
sheets repeat a few rows many times: 09_scorecard (the statistics sheet), 10_levelprogress
with its row panel_progress, 22_credits (settings) with its pieces onoff_button,
language_button and settings_friends_button, and 23_languages (the language change, over the
shared flag_grid). Run it after changing a pattern; the JSON it writes is committed. Needs
nothing beyond Python; it borrows the writer of make-startup-layouts.py."""
import importlib.util
import os

_HERE = os.path.dirname(__file__)
_spec = importlib.util.spec_from_file_location("startup_layouts", os.path.join(_HERE, "make-startup-layouts.py"))
startup = importlib.util.module_from_spec(_spec)
_spec.loader.exec_module(startup)
startup.HEADER = "// Written by scripts/make-menu-layouts.py: change the script, not this file.\n"
write = startup.write

# Colours and sizes of docs/look.md.
NIGHT, DUSK, PANEL, PANEL_EDGE = "#1b2a4a", "#24406e", "#f4efe3", "#d9cfb8"
INK, INK_SOFT, PAPER, PRIMARY, GO = "#1e2233", "#5b6178", "#ffffff", "#2f7bd9", "#2e9d4f"
WARN, GEM, STOP, LOCKED = "#e0a21b", "#19b3c9", "#d2453b", "#8a8fa3"
FONT, FONT_BOLD = "DejaVu Sans", "DejaVu Sans Bold"
TITLE, HEADING, BODY, SMALL, TINY = 56, 40, 32, 26, 20


def label(name, tag, text, pos, dims, size=BODY, colour=INK, align="left", bold=False, anchor=(0, 0.5)):
    node = {"type": "label", "name": name, "string": text, "fontName": FONT_BOLD if bold else FONT,
            "fontSize": size, "dimensions": list(dims), "horizontalAlignment": align,
            "verticalAlignment": "center", "anchor": list(anchor), "position": list(pos), "color": colour}
    if tag is not None:
        node = dict(node, tag=tag)
    return node


def panel(name, pos, size, colour=PANEL, edge=PANEL_EDGE, tag=None, children=None):
    """A rounded card with a border of the panel edge colour (two nine-slices)."""
    face = {"type": "nineSlice", "name": name, "image": "images/button.png", "capInsets": [4, 4, 2, 2],
            "size": [size[0] - 8, size[1] - 8], "position": [4, 4], "color": colour}
    if children:
        face["children"] = children
    outer = {"type": "nineSlice", "name": name + "Edge", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
             "size": list(size), "position": list(pos), "color": edge, "children": [face]}
    if tag is not None:
        outer["tag"] = tag
    return outer


def button(name, tag, pos, size, text, colour=PRIMARY, size_text=BODY, extra=None):
    node = {"type": "layout", "layout": "button", "name": name, "tag": tag, "anchor": [0, 0],
            "position": list(pos), "size": list(size),
            "overrides": {"background": {"size": list(size), "color": colour}, "shade": {"size": list(size)},
                          "label": {"string": text, "dimensions": [size[0] - 16, size[1]],
                                    "position": [size[0] // 2, size[1] // 2], "fontSize": size_text}}}
    if extra:
        node["children"] = extra
    return node


def wooden_background():
    """The warm look of the wooden screens: a panel-edge ground under panel-coloured cards."""
    return [{"type": "colorLayer", "name": "background", "color": PANEL_EDGE, "opacity": 255}]


def balances():
    """The balance panel; on the wooden ground its edges take the soft ink, to stand out."""
    return {"type": "layout", "layout": "balance_panel", "name": "balances", "tag": 503, "position": [320, 796],
            "overrides": {"starEdge": {"color": INK_SOFT}, "gemEdge": {"color": INK_SOFT}}}


def header():
    return {"type": "layout", "layout": "header_bar", "name": "header", "tag": 502, "position": [0, 840]}


def slide(node, rest, away, duration=0.45, delay=0.0):
    frames = []
    if delay > 0:
        frames.append({"time": 0, "value": list(away), "easing": "instant"})
    frames += [{"time": delay, "value": list(away), "easing": "backOut"},
               {"time": round(delay + duration, 2), "value": list(rest)}]
    return {"node": node, "property": "position", "keyframes": frames}


def cover_timelines(first_id, moves, cover="cover"):
    """"intro" slides the pieces in, "outro" and "outroBack" darken the screen, "reintro"
    is the re-entry look (it holds the pieces in place)."""
    intro = {"name": "intro", "id": first_id, "duration": 0.6, "tracks": [slide(*m) for m in moves]}
    out = [{"node": cover, "property": "opacity", "keyframes": [{"time": 0, "value": 0}, {"time": 0.25, "value": 255}]}]
    hold = [{"node": m[0], "property": "position", "keyframes": [{"time": 0, "value": list(m[1])}]} for m in moves]
    return [intro,
            {"name": "outro", "id": first_id + 1, "duration": 0.25, "tracks": out},
            {"name": "outroBack", "id": first_id + 2, "duration": 0.25, "tracks": out},
            {"name": "reintro", "id": first_id + 3, "duration": 0.1, "tracks": hold + [
                {"node": cover, "property": "opacity", "keyframes": [{"time": 0, "value": 0}]}]}]


def cover():
    return {"type": "colorLayer", "name": "cover", "color": NIGHT, "opacity": 0}


# ---------------------------------------------------------------- the level progress

def panel_progress():
    """One row of the level table, 600 x 150: "previous" (reached), "current" (the player's),
    "next" (still ahead) colour the card; "idle" leaves it."""
    w, h = 600, 150
    children = [
        {"type": "nineSlice", "name": "card", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [w - 8, h - 12], "position": [4, 6], "color": PANEL},
        {"type": "layout", "layout": "level_badge", "name": "badge", "tag": 100, "position": [64, 88],
         "scale": 1.3},
        label("level", 204, "LEVEL", [64, 30], [120, 28], TINY, INK_SOFT, "center", anchor=(0.5, 0.5)),
        label("threshold", 205, "0 XP", [128, 106], [196, 44], BODY, INK, bold=True),
    ]
    for position in (1, 2):
        y = 108 if position == 1 else 44
        children += [
            {"type": "sprite", "name": "got%d" % position, "tag": 100 + position, "image": "images/star.png",
             "size": [36, 36], "anchor": [0.5, 0.5], "position": [344, y], "color": WARN},
            {"type": "sprite", "name": "ahead%d" % position, "tag": 300 + position, "image": "images/lock.png",
             "size": [36, 36], "anchor": [0.5, 0.5], "position": [344, y], "color": LOCKED},
            label("benefit%d" % position, 200 + position, "", [368, y], [224, 62], SMALL, INK),
        ]

    def look(name, ident, card, edge_text):
        return {"name": name, "id": ident, "duration": 0.2, "tracks": [
            {"node": "card", "property": "color", "keyframes": [{"time": 0, "value": card}]},
            {"node": "threshold", "property": "color", "keyframes": [{"time": 0, "value": edge_text}]}]}

    timelines = [look("idle", 0, PANEL, INK), look("previous", 1, PANEL_EDGE, INK_SOFT),
                 look("current", 2, "#fbe7b5", INK), look("next", 3, "#e6e8ef", INK_SOFT)]
    root = {"type": "node", "name": "row", "size": [w, h], "children": children}
    write("panel_progress", ["A row of the level table (600 x 150): level badge 100, \"LEVEL\" 204, the XP",
                             "threshold 205, benefits 201 and 202 with icons 101/102 (reached) or 301/302 (ahead)."],
          root, timelines)


def level_progress():
    root = {"type": "layer", "name": "levelprogress", "children": wooden_background() + [
        panel("table", [16, 16], [608, 744], edge=INK_SOFT),
        {"type": "node", "name": "area", "tag": 501, "size": [600, 736], "position": [20, 20]},
        balances(),
        header(),
        cover(),
    ]}
    moves = [("tableEdge", [16, 16], [16, -760]), ("area", [20, 20], [20, -756]),
             ("balances", [320, 796], [320, 1100], 0.45, 0.1)]
    write("10_levelprogress", ["The level progress: the level table over child 501, the balances 503, the header 502."],
          root, cover_timelines(0, moves))


# ---------------------------------------------------------------- the score card

SHEET_W, SHEET_H = 600, 2540


def score_card():
    """The sheet (child 500) is taken into a scroll view over the area 88 by the screen."""
    top = SHEET_H
    c = []

    def y(from_top):
        return top - from_top

    def section(name, tag, text, at):
        c.append({"type": "colorLayer", "name": name + "Band", "color": DUSK, "opacity": 255, "size": [SHEET_W, 56],
                  "position": [0, y(at) - 56]})
        c.append(label(name, tag, text, [24, y(at) - 28], [552, 52], SMALL, PAPER, bold=True))

    def row(name, caption_tag, value_tag, at, caption="", value="0", time_tag=None):
        c.append(label(name + "Caption", caption_tag, caption, [24, y(at)], [330, 44], SMALL, INK_SOFT))
        c.append(label(name + "Value", value_tag, value, [576, y(at)], [240, 44], BODY, INK, "right", True,
                       anchor=(1, 0.5)))
        if time_tag is not None:
            c.append(label(name + "Time", time_tag, "", [576, y(at) - 34], [300, 28], TINY, INK_SOFT, "right",
                           anchor=(1, 0.5)))

    def bar(name, tag, pos, size, colour, vertical=False):
        fill = [size[0], 6] if vertical else [6, size[1]]
        c.append({"type": "nineSlice", "name": name, "tag": tag, "image": "images/button.png",
                  "capInsets": [4, 4, 2, 2], "size": list(size), "position": list(pos), "color": "#e6e8ef",
                  "children": [{"type": "nineSlice", "name": name + "Fill", "tag": 100, "image": "images/button.png",
                                "capInsets": [4, 4, 2, 2], "size": fill, "position": [0, 0], "color": colour}]})

    c.append({"type": "colorLayer", "name": "paper", "color": PANEL, "opacity": 255, "size": [SHEET_W, SHEET_H]})
    # Who: nick, level with its experience bar, rating on its 500 to 2500 scale.
    c.append(label("nick", 200, "", [24, y(44)], [552, 56], HEADING, INK, bold=True))
    c.append(label("levelCaption", 201, "", [24, y(110)], [200, 40], SMALL, INK_SOFT))
    c.append({"type": "layout", "layout": "level_badge", "name": "badge", "tag": 99, "position": [264, y(110)]})
    bar("xpBar", 100, [304, y(122)], [272, 24], WARN)
    c.append(label("ratingCaption", 202, "", [24, y(186)], [200, 40], SMALL, INK_SOFT))
    c.append({"type": "nineSlice", "name": "ratingBar", "tag": 98, "image": "images/button.png",
              "capInsets": [4, 4, 2, 2], "size": [400, 16], "position": [100, y(252)], "color": GEM})
    c.append(label("ratingLow", 203, "500", [100, y(278)], [120, 28], TINY, INK_SOFT, anchor=(0.5, 0.5),
                   align="center"))
    c.append(label("ratingHigh", 204, "2500", [500, y(278)], [120, 28], TINY, INK_SOFT, anchor=(0.5, 0.5),
                   align="center"))
    c.append({"type": "node", "name": "marker", "tag": 101, "size": [96, 56], "position": [252, y(244)],
              "children": [
                  {"type": "sprite", "name": "pointer", "image": "images/chevron.png", "size": [24, 24],
                   "anchor": [0.5, 0.5], "position": [48, 8], "rotation": 90, "color": INK},
                  label("ratingValue", 100, "", [48, 38], [96, 32], TINY, INK, "center", True, anchor=(0.5, 0.5))]})
    at = 310
    section("topRanking", 205, "", at)
    at += 56 + 36
    for caption, value in ((209, 206), (210, 207), (211, 208)):
        row("top%d" % value, caption, value, at)
        at += 56
    section("bestMoments", 212, "", at)
    at += 56 + 40
    for name, caption, value, time in (("bestRank", 213, 214, 215), ("bestScore", 216, 217, 218),
                                       ("longest", 219, 220, 222), ("bestRating", 223, 224, 225)):
        row(name, caption, value, at, time_tag=time)
        at += 84
    # The time of the longest word's find sits beside the word.
    c.append(label("longestFind", 221, "", [24, y(at - 84 * 2) - 34], [240, 28], TINY, INK_SOFT))
    section("bonus", 226, "", at)
    at += 56 + 36
    for caption, value in ((230, 227), (231, 228), (232, 229)):
        row("bonus%d" % value, caption, value, at)
        at += 56
    section("lifetime", 233, "", at)
    at += 56 + 36
    for caption, value in ((236, 234), (237, 235), (240, 238), (241, 239)):
        row("life%d" % value, caption, value, at)
        at += 56
    section("modes", 242, "", at)
    at += 56 + 20
    # Mode shares: four vertical bars with their share above and the mode under them.
    bar_h = 200
    for i, (tag, value, caption, colour) in enumerate(((102, 243, 247, PRIMARY), (103, 244, 248, GO),
                                                       (104, 245, 249, WARN), (105, 246, 250, STOP))):
        cx = 75 + i * 150
        c.append(label("share%d" % tag, value, "0", [cx, y(at) - 20], [120, 40], BODY, INK, "center", True,
                       anchor=(0.5, 0.5)))
        bar("mode%d" % tag, tag, [cx - 24, y(at) - 44 - bar_h], [48, bar_h], colour, vertical=True)
        c.append(label("mode%dCaption" % tag, caption, "", [cx, y(at) - 70 - bar_h], [146, 36], TINY, INK_SOFT,
                       "center", anchor=(0.5, 0.5)))
    at += 100 + bar_h
    section("words", 251, "", at)
    at += 56 + 36
    # Word lengths from ten letters down to three, one bar each.
    for letters, (tag, value) in zip(range(10, 2, -1), ((106, 252), (108, 254), (110, 256), (112, 258),
                                                       (107, 253), (109, 255), (111, 257), (113, 259))):
        c.append(label("len%d" % letters, None, str(letters), [24, y(at)], [48, 40], SMALL, INK_SOFT, "right"))
        bar("letters%d" % letters, tag, [88, y(at) - 14], [360, 28], PRIMARY)
        c.append(label("count%d" % letters, value, "0", [576, y(at)], [110, 40], SMALL, INK, "right", True,
                       anchor=(1, 0.5)))
        at += 52
    c.append(label("wordsTotal", 260, "", [SHEET_W // 2, y(at) - 10], [552, 44], BODY, INK, "center", True,
                   anchor=(0.5, 0.5)))
    assert at + 60 < SHEET_H, at
    sheet = {"type": "node", "name": "sheet", "tag": 500, "size": [SHEET_W, SHEET_H], "position": [20, 24],
             "children": c}
    root = {"type": "layer", "name": "scorecard", "children": wooden_background() + [
        {"type": "node", "name": "area", "tag": 88, "size": [600, 728], "position": [20, 16]},
        sheet,
        balances(),
        header(),
        cover(),
    ]}
    moves = [("balances", [320, 796], [320, 1100], 0.45, 0.1)]
    timelines = cover_timelines(0, moves)
    write("09_scorecard", ["The score card: the statistics sheet 500 (labels 200 to 260, bars 98 to 113, the",
                           "level badge 99, the rating marker 101) shown in a scroll view over the area 88,",
                           "the balances 503 and the header 502."], root, timelines)


# ---------------------------------------------------------------- the settings

def onoff_button():
    """An on/off toggle, 128 x 64: the knob slides right (go) for on, left (locked) for off."""
    root = {"type": "node", "name": "toggle", "size": [128, 64], "anchor": [0, 0], "children": [
        {"type": "nineSlice", "name": "track", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [128, 64], "color": GO},
        {"type": "sprite", "name": "knob", "image": "images/disc.png", "size": [52, 52], "anchor": [0.5, 0.5],
         "position": [96, 32], "color": PAPER}]}

    def state(name, ident, knob, colour):
        return {"name": name, "id": ident, "duration": 0, "tracks": [
            {"node": "knob", "property": "position", "keyframes": [{"time": 0, "value": knob}]},
            {"node": "track", "property": "color", "keyframes": [{"time": 0, "value": colour}]}]}

    def flip(name, ident, start, end):
        return {"name": name, "id": ident, "duration": 0.2, "tracks": [
            {"node": "knob", "property": "position", "keyframes": [
                {"time": 0, "value": start[0], "easing": "quadOut"}, {"time": 0.2, "value": end[0]}]},
            {"node": "track", "property": "color", "keyframes": [
                {"time": 0, "value": start[1]}, {"time": 0.2, "value": end[1]}]}]}

    on, off = ([96, 32], GO), ([32, 32], LOCKED)
    write("onoff_button", ["An on/off toggle (QenUIOnOffButton), 128 x 64: \"on\", \"off\" and the flips",
                           "\"onOff\", \"offOn\"."],
          root, [state("on", 0, *on), state("off", 1, *off), flip("onOff", 2, on, off), flip("offOn", 3, off, on)],
          "on")


def language_button():
    """The settings' language button, 200 x 96: the current language's flag, one timeline a
    flag named by its key ("US" for index 38), plus the button timelines."""
    root = {"type": "node", "name": "languageButton", "size": [200, 96], "anchor": [0.5, 0.5], "children": [
        {"type": "nineSlice", "name": "background", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [200, 96], "color": PRIMARY},
        {"type": "nineSlice", "name": "shade", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [200, 96], "color": "#000000", "opacity": 0},
        {"type": "sprite", "name": "flag", "image": "images/flag_EN.png", "scale": 0.85, "anchor": [0.5, 0.5],
         "position": [100, 48]}]}
    base = [
        {"name": "idle", "id": 0, "duration": 0.1, "tracks": [
            {"property": "scale", "keyframes": [{"time": 0, "value": 1}]},
            {"node": "shade", "property": "opacity", "keyframes": [{"time": 0, "value": 0}]}]},
        {"name": "touchIntro", "id": 1, "duration": 0.1, "next": "touch", "tracks": [
            {"property": "scale", "keyframes": [{"time": 0, "value": 1, "easing": "quadOut"}, {"time": 0.1, "value": 0.92}]},
            {"node": "shade", "property": "opacity", "keyframes": [{"time": 0, "value": 0}, {"time": 0.1, "value": 70}]}]},
        {"name": "touch", "id": 2, "duration": 0, "tracks": [
            {"property": "scale", "keyframes": [{"time": 0, "value": 0.92}]},
            {"node": "shade", "property": "opacity", "keyframes": [{"time": 0, "value": 70}]}]},
        {"name": "release", "id": 3, "duration": 0.25, "tracks": [
            {"property": "scale", "keyframes": [{"time": 0, "value": 0.92, "easing": "backOut"}, {"time": 0.25, "value": 1}]},
            {"node": "shade", "property": "opacity", "keyframes": [{"time": 0, "value": 70}, {"time": 0.15, "value": 0}]}]},
    ]
    flags = [{"name": key, "id": 4 + i, "duration": 0, "tracks": [
        {"node": "flag", "property": "image", "keyframes": [{"time": 0, "value": "images/flag_%s.png" % key}]}]}
        for i, key in enumerate(sorted(set(startup.FLAGS)))]
    write("language_button", ["The settings' language button (706), 200 x 96: the button timelines and one",
                              "timeline per flag, named by the language key (\"US\" for the second English)."],
          root, base + flags, "idle")


def settings_friends_button():
    """The manage-friends button, 440 x 80: caption 200, and while locked a lock with the
    unlocking level (label 201); "locked" and "offline" grey it."""
    w, h = 440, 80
    root = {"type": "node", "name": "friendsButton", "size": [w, h], "anchor": [0.5, 0.5], "children": [
        {"type": "nineSlice", "name": "background", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [w, h], "color": GO},
        {"type": "nineSlice", "name": "shade", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [w, h], "color": "#000000", "opacity": 0},
        label("caption", 200, "", [w // 2, h // 2], [w - 120, h], BODY, PAPER, "center", anchor=(0.5, 0.5)),
        {"type": "sprite", "name": "lock", "image": "images/lock.png", "size": [40, 40], "anchor": [0.5, 0.5],
         "position": [w - 44, h // 2 + 8], "color": PAPER, "opacity": 0},
        label("unlockLevel", 201, "", [w - 44, 14], [72, 24], TINY, PAPER, "center", True, anchor=(0.5, 0.5))]}

    def look(name, ident, colour, lock, duration=0.1, extra=None):
        tracks = [{"node": "background", "property": "color", "keyframes": [{"time": 0, "value": colour}]},
                  {"node": "lock", "property": "opacity", "keyframes": [{"time": 0, "value": lock}]},
                  {"node": "unlockLevel", "property": "visible", "keyframes": [{"time": 0, "value": lock > 0}]}]
        return {"name": name, "id": ident, "duration": duration, "tracks": tracks + (extra or [])}

    press = lambda a, b: [{"property": "scale", "keyframes": [{"time": 0, "value": a, "easing": "quadOut"},
                                                              {"time": 0.1, "value": b}]}]
    timelines = [look("idle", 0, GO, 0, extra=press(1, 1)),
                 dict(look("touchIntro", 1, GO, 0, extra=press(1, 0.92)), next="touch"),
                 look("touch", 2, GO, 0, 0, press(0.92, 0.92)),
                 look("release", 3, GO, 0, 0.25, press(0.92, 1)),
                 look("locked", 4, LOCKED, 255, extra=press(1, 1)),
                 look("offline", 5, LOCKED, 0, extra=press(1, 1))]
    write("settings_friends_button", ["The settings' manage-friends button (701), 440 x 80: caption 200, unlocking",
                                      "level 201 beside a lock while \"locked\"; \"offline\" greys it."],
          root, timelines, "idle")


def confirm_button():
    """The language change's confirm button, 440 x 88: the standard button's timelines, and
    "locked", which greys it while there is nothing to confirm ("idle" gives the colour back)."""
    w, h = 440, 88
    root = {"type": "node", "name": "confirmButton", "size": [w, h], "anchor": [0.5, 0.5], "children": [
        {"type": "nineSlice", "name": "background", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [w, h], "color": GO},
        {"type": "nineSlice", "name": "shade", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [w, h], "color": "#000000", "opacity": 0},
        label("caption", 200, "START GAME", [w // 2, h // 2], [w - 16, h], BODY, PAPER, "center", True,
              anchor=(0.5, 0.5))]}

    def look(name, ident, colour, scale, duration=0.1):
        return {"name": name, "id": ident, "duration": duration, "tracks": [
            {"node": "background", "property": "color", "keyframes": [{"time": 0, "value": colour}]},
            {"property": "scale", "keyframes": [{"time": 0, "value": scale[0], "easing": "quadOut"},
                                                {"time": duration, "value": scale[1]}]}]}

    timelines = [look("idle", 0, GO, (1, 1)), dict(look("touchIntro", 1, GO, (1, 0.92)), next="touch"),
                 look("touch", 2, GO, (0.92, 0.92), 0), look("release", 3, GO, (0.92, 1), 0.25),
                 look("locked", 4, LOCKED, (1, 1))]
    write("confirm_button", ["The language change's confirm button (777), 440 x 88: caption 200; \"locked\" greys",
                             "it while the picked language is the current one."], root, timelines, "locked")


def credits():
    rows = []
    for i, (name, label_tag, widget) in enumerate((("sound", 204, 704), ("music", 205, 705))):
        yy = 640 - i * 110
        rows.append(label(name + "Label", label_tag, "", [64, yy], [340, 56], BODY, INK, bold=True))
        rows.append({"type": "layout", "layout": "onoff_button", "name": name + "Switch", "tag": widget,
                     "position": [448, yy - 32]})
    rows.append(label("languageLabel", 206, "", [64, 420], [300, 56], BODY, INK, bold=True))
    rows.append({"type": "layout", "layout": "language_button", "name": "language", "tag": 706, "anchor": [0, 0],
                 "position": [376, 372]})
    rows.append({"type": "layout", "layout": "settings_friends_button", "name": "friends", "tag": 701,
                 "anchor": [0, 0], "position": [100, 230]})
    rows.append(button("mail", 703, [100, 110], [440, 80], "", PRIMARY, SMALL))
    root = {"type": "layer", "name": "credits", "children": wooden_background() + [
        panel("sheet", [16, 80], [608, 640], edge=INK_SOFT)] + rows + [
        header(),
        cover(),
    ]}
    # The rows rise with the sheet.
    moves = [("sheetEdge", [16, 80], [16, -700])]
    for piece in rows:
        x, y = piece["position"]
        moves.append((piece["name"], [x, y], [x, y - 780]))
    write("22_credits", ["The settings: sound 704 and music 705 toggles with labels 204, 205; the language",
                         "button 706 with label 206; manage friends 701; e-mail 703; the header 502."],
          root, cover_timelines(0, moves))


def languages():
    pw, ph = startup.FLAG_GRID_SIZE
    root = {"type": "layer", "name": "languages", "children": wooden_background() + [
        {"type": "nineSlice", "name": "gridEdge", "image": "images/button.png", "capInsets": [4, 4, 2, 2],
         "size": [pw + 8, ph + 8], "position": [20, 148], "color": INK_SOFT},
        {"type": "layout", "layout": "flag_grid", "name": "grid", "tag": 100, "position": [24, 152]},
        {"type": "layout", "layout": "confirm_button", "name": "confirm", "tag": 777, "anchor": [0, 0],
         "position": [100, 36]},
        header(),
        cover(),
    ]}
    moves = [("grid", [24, 152], [24, -700]), ("gridEdge", [20, 148], [20, -704]),
             ("confirm", [100, 36], [100, -120], 0.4, 0.2)]
    write("23_languages", ["The language change: the 39 flags (flag_grid as 100, tags 700 to 738), the confirm",
                           "button 777 captioned in the picked language, the header 502."],
          root, cover_timelines(0, moves))


if __name__ == "__main__":
    panel_progress()
    level_progress()
    score_card()
    onoff_button()
    language_button()
    settings_friends_button()
    credits()
    confirm_button()
    languages()
