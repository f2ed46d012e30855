#!/usr/bin/env python3
"""Writes the profile screen's layouts into assets/layouts/: the screen "08_profile" with
its settings drawer, the state buttons it uses, the four level meters, the nick panel, the
avatar button and the twelve "content_avatar_settings_<n>" avatar tiles. Change this script
and run it, not the JSON. Colours and sizes follow docs/look.md."""
import json
import os

OUT = os.path.join(os.path.dirname(__file__), "..", "assets", "layouts")

NIGHT, DUSK, PANEL, EDGE, INK, SOFT = "#1b2a4a", "#24406e", "#f4efe3", "#d9cfb8", "#1e2233", "#5b6178"
PAPER, PRIMARY, GO, WARN, GEM, STOP, LOCKED = "#ffffff", "#2f7bd9", "#2e9d4f", "#e0a21b", "#19b3c9", "#d2453b", "#8a8fa3"
WOOD, WOOD_DARK = "#b7793f", "#8e5a2b"  # the wooden screens' frame, darker shades of panel edge
BOLD, REGULAR = "DejaVu Sans Bold", "DejaVu Sans"


def write(name, comment, layout):
    text = json.dumps(layout, indent=1, ensure_ascii=False)
    with open(os.path.join(OUT, name + ".json"), "w", encoding="utf-8") as out:
        out.write("// " + "\n// ".join(comment.strip().splitlines()) + "\n// Written by scripts/make-profile-layouts.py.\n")
        out.write(text + "\n")


def label(name, tag, text, size, box, position, colour=INK, anchor=(0, 0.5), halign="left", font=BOLD, valign="center"):
    node = {"type": "label", "name": name, "string": text, "fontName": font, "fontSize": size,
            "dimensions": list(box), "horizontalAlignment": halign, "verticalAlignment": valign,
            "anchor": list(anchor), "position": list(position), "color": colour}
    if tag is not None:
        node["tag"] = tag
    return node


def nine(name, size, position, colour, opacity=255, **extra):
    node = {"type": "nineSlice", "name": name, "image": "images/button.png", "capInsets": [4, 4, 2, 2],
            "anchor": [0, 0], "position": list(position), "size": list(size), "color": colour}
    if opacity != 255:
        node["opacity"] = opacity
    node.update(extra)
    return node


def key(time, value, easing=None):
    frame = {"time": time, "value": value}
    if easing:
        frame["easing"] = easing
    return frame


def track(node, prop, *frames):
    made = {"property": prop, "keyframes": list(frames)}
    if node:
        made["node"] = node
    return made


def timelines(*items):
    return [dict(item, id=index) for index, item in enumerate(items)]


# --- State buttons -----------------------------------------------------------------------
# The standard button's look (a tinted nine-slice, its shade and caption 200) with states of
# its own: a grey cover ("nofunds", "disabled", "locked"), a green cover with a tick ("max").
# Embedding the standard button cannot add timelines to it, nor resize its background from
# a screen two files up, so these buttons draw the same pieces themselves.

def sized(width, height, caption, **more):
    """Overrides giving an embedded state button another size and caption."""
    made = {part: {"size": [width, height]} for part in ("background", "shade", "cover", "done")}
    made["label"] = {"string": caption, "dimensions": [width - 16, height], "position": [width / 2, height / 2]}
    made["tick"] = {"position": [width / 2, height / 2]}
    made["lock"] = {"position": [30, height / 2]}
    made.update(more)
    return made


def state_button(name, width, height, icon):
    children = [
        nine("background", (width, height), (0, 0), GO),
        nine("shade", (width, height), (0, 0), "#000000", 0),
        nine("cover", (width, height), (0, 0), LOCKED, 0),
        nine("done", (width, height), (0, 0), GO, 0),
        label("label", 200, "0", 32, (width - (44 if icon else 16), height), ((width - (36 if icon else 0)) / 2, height / 2),
              PAPER, (0.5, 0.5), "center"),
        {"type": "sprite", "name": "tick", "image": "images/icon_tick.png", "anchor": [0.5, 0.5],
         "position": [width / 2, height / 2], "size": [44, 44], "color": PAPER, "visible": False},
        {"type": "sprite", "name": "lock", "image": "images/icon_lock.png", "anchor": [0.5, 0.5],
         "position": [26, height / 2], "size": [32, 32], "color": PAPER, "visible": False},
    ]
    if icon:
        children.insert(4, {"type": "sprite", "name": "icon", "image": "images/star.png", "anchor": [0.5, 0.5],
                            "position": [width - 26, height / 2], "size": [32, 32], "color": WARN})

    def state(label_on, cover, done, tick, lock, scale=1):
        tracks = [track(None, "scale", key(0, scale)), track("shade", "opacity", key(0, 0)), track("cover", "opacity", key(0, cover)),
                  track("done", "opacity", key(0, done)), track("label", "visible", key(0, label_on)),
                  track("tick", "visible", key(0, tick)), track("lock", "visible", key(0, lock))]
        if icon:
            tracks.append(track("icon", "visible", key(0, label_on and not lock)))
        return tracks

    write(name, """A button of the profile screen with states: the standard button as its face, label 200
(its caption%s), "idle", "touchIntro", "touch", "release"; "nofunds" and "disabled" grey it,
"locked" greys it with a lock beside the label, "max" turns it into a green tick.""" %
          (" or price, beside a currency icon" if icon else ""), {
        "root": {"type": "node", "name": "button", "size": [width, height], "anchor": [0, 0], "children": children},
        "timelines": timelines(
            {"name": "idle", "duration": 0.1, "tracks": state(True, 0, 0, False, False)},
            {"name": "touchIntro", "next": "touch", "tracks": [
                track(None, "scale", key(0, 1, "quadOut"), key(0.1, 0.94)),
                track("shade", "opacity", key(0, 0), key(0.1, 70))]},
            {"name": "touch", "duration": 0, "tracks": [track(None, "scale", key(0, 0.94)), track("shade", "opacity", key(0, 70))]},
            {"name": "release", "tracks": [track(None, "scale", key(0, 0.94, "backOut"), key(0.25, 1)),
                                          track("shade", "opacity", key(0, 70), key(0.15, 0))]},
            {"name": "nofunds", "duration": 0.1, "tracks": state(True, 200, 0, False, False)},
            {"name": "disabled", "duration": 0.1, "tracks": state(True, 200, 0, False, False)},
            {"name": "locked", "duration": 0.1, "tracks": state(True, 230, 0, False, True)},
            {"name": "max", "duration": 0.25, "tracks": state(False, 0, 255, True, False) + [
                track("tick", "scale", key(0, 0.3, "backOut"), key(0.25, 1))]},
        ),
        "autoPlay": "idle",
    })


# --- Level meters ------------------------------------------------------------------------
# A row of pips, one per level; the timeline named by a level fills that many.

def meter(name, maximum, pips, width):
    gap = 4
    pip = (width - gap * (pips - 1)) / pips
    children = [nine("pip%d" % i, (pip, 14), (i * (pip + gap), 0), EDGE) for i in range(pips)]
    children.append(nine("fill", (0, 14), (0, 0), WARN, visible=False))
    lines = []
    for level in range(maximum + 1):
        shown = round(pips * level / maximum) if maximum else 0
        filled = shown * pip + max(shown - 1, 0) * gap
        lines.append({"name": str(level), "duration": 0.2, "tracks": [
            track("fill", "visible", key(0, shown > 0)),
            track("fill", "size", key(0, [max(filled * 0.6, 0), 14], "quadOut"), key(0.2, [filled, 14]))]})
    write(name, """A level meter of the profile screen, %d wide: %d pips; the timeline named by a level
(0 ... %d) fills its share.""" % (width, pips, maximum), {
        "root": {"type": "node", "name": "meter", "size": [width, 14], "anchor": [0, 0], "children": children},
        "timelines": timelines(*lines),
        "autoPlay": "0",
    })


# --- Avatar tiles and buttons ------------------------------------------------------------

def avatar_tile(index):
    children = [
        {"type": "layout", "layout": "avatar_preview_%d" % index, "name": "avatar", "position": [60, 60], "scale": 0.72},
        {"type": "sprite", "name": "veil", "image": "images/disc.png", "anchor": [0.5, 0.5], "position": [60, 60],
         "size": [124, 124], "color": PANEL, "opacity": 0},
    ]
    lines = [{"name": "%downed" % index, "duration": 0.15, "tracks": [track("veil", "opacity", key(0, 0))]}]
    if index >= 2:
        children.append({"type": "sprite", "name": "gem", "image": "images/gem.png", "anchor": [0.5, 0.5],
                         "position": [96, 24], "size": [36, 36], "color": GEM, "visible": False})
        lines[0]["tracks"].append(track("gem", "visible", key(0, False)))
        lines.append({"name": "%davailable" % index, "duration": 0.15, "tracks": [
            track("veil", "opacity", key(0, 120)), track("gem", "visible", key(0, True))]})
    write("content_avatar_settings_%d" % index, """Avatar %d as a tile of the profile's avatar choice, 120 x 120 about its centre:
"%downed" shows it in full%s.""" % (index, index, (', "%davailable" veiled with a gem (for sale in the shop)' % index)
                                       if index >= 2 else ""), {
        "root": {"type": "node", "name": "tile", "size": [120, 120], "anchor": [0.5, 0.5], "children": children},
        "timelines": timelines(*lines),
        "autoPlay": "",
    })


def avatar_button():
    size = 136
    children = [
        nine("frame", (size, size), (0, 0), EDGE),
        nine("face", (size - 8, size - 8), (4, 4), PANEL),
        nine("ring", (size, size), (0, 0), GO, 0),
        nine("ringFace", (size - 12, size - 12), (6, 6), PANEL, 0),
        {"type": "layout", "layout": "content_avatar_settings_0", "name": "content", "tag": 100,
         "position": [size / 2, size / 2], "z": 1},
        {"type": "sprite", "name": "cover", "image": "images/disc.png", "anchor": [0.5, 0.5],
         "position": [size / 2, size / 2], "size": [124, 124], "color": NIGHT, "opacity": 0, "z": 2},
        {"type": "sprite", "name": "lock", "image": "images/icon_lock.png", "anchor": [0.5, 0.5],
         "position": [size / 2, 84], "size": [44, 44], "color": PAPER, "visible": False, "z": 2},
        dict(label("label", 200, "", 26, (size - 16, 36), (size / 2, 40), PAPER, (0.5, 0.5), "center"), z=2),
    ]

    def state(ring, cover, lock, scale=1):
        return [track(None, "scale", key(0, scale)), track("ring", "opacity", key(0, ring)),
                track("ringFace", "opacity", key(0, ring)), track("cover", "opacity", key(0, cover)),
                track("lock", "visible", key(0, lock)), track("label", "visible", key(0, lock))]

    write("profile_avatar_button", """One avatar of the profile's avatar choice, 136 x 136: the avatar tile is child 100 (a place
holder the code swaps for content_avatar_settings_<n>, kept under the lock by its z-order),
label 200 the lock's text. "idle",
"touchIntro", "touch", "release"; "selected" rings it in green; "locked" darkens it under a lock.""", {
        "root": {"type": "node", "name": "avatarButton", "size": [size, size], "anchor": [0, 0], "children": children},
        "timelines": timelines(
            {"name": "idle", "duration": 0.1, "tracks": state(0, 0, False)},
            {"name": "touchIntro", "next": "touch", "tracks": [track(None, "scale", key(0, 1, "quadOut"), key(0.1, 0.94))]},
            {"name": "touch", "duration": 0, "tracks": [track(None, "scale", key(0, 0.94))]},
            {"name": "release", "tracks": [track(None, "scale", key(0, 0.94, "backOut"), key(0.25, 1))]},
            {"name": "selected", "duration": 0.2, "tracks": state(255, 0, False) + [
                track(None, "scale", key(0, 0.9, "backOut"), key(0.2, 1))]},
            {"name": "locked", "duration": 0.1, "tracks": state(0, 170, True)},
        ),
        "autoPlay": "idle",
    })


def nick_panel():
    children = [
        {"type": "layout", "layout": "profile_button", "name": "save", "tag": 700, "position": [0, 0],
         "size": [176, 64], "overrides": sized(176, 64, "SAVE")},
        {"type": "layout", "layout": "profile_price_button", "name": "buy", "tag": 701, "position": [192, 0],
         "size": [200, 64], "overrides": sized(
             200, 64, "CHANGE NICK",
             label={"string": "CHANGE NICK", "fontSize": 20, "dimensions": [188, 28], "position": [100, 46]},
             icon={"image": "images/gem.png", "color": GEM, "position": [128, 18], "size": [26, 26]}),
         "children": [label("price", 201, "0", 20, (64, 28), (112, 18), PAPER, (1, 0.5), "right")]},
    ]
    write("profile_nick_panel", """The nick panel of the profile's settings drawer: save (700) and buy a nick change (701,
its caption 200 and gem price 201). "update" offers the save button (a nick change is at
hand), "updategem" the purchase.""", {
        "root": {"type": "node", "name": "nickPanel", "size": [392, 64], "anchor": [0, 0], "children": children},
        "timelines": timelines(
            {"name": "update", "duration": 0.2, "tracks": [
                track("save", "visible", key(0, True)), track("save", "opacity", key(0, 0), key(0.2, 255)),
                track("buy", "position", key(0, [192, 0]))]},
            {"name": "updategem", "duration": 0.2, "tracks": [
                track("save", "visible", key(0, False)), track("buy", "position", key(0, [0, 0]))]},
        ),
        "autoPlay": "",
    })


# --- The screen ----------------------------------------------------------------------------

ROWS = [  # header, info, value tags; meter tag and layout; button tag; icon; name
    (206, 207, 208, 102, "profile_meter_time", 705, "star", "extraTime", "EXTRA TIME", "+0\""),
    (209, 210, 211, 103, "profile_meter_bonus", 706, "star", "xpBonus", "XP BONUS", "+0"),
    (215, 216, 217, 112, "profile_meter_pro", 708, "gem", "pro", "PRO", "NOT ACTIVE"),
    (218, 219, 220, 110, "profile_meter_words", 709, "star", "addBonus", "BONUS WORDS", "+0"),
]


def upgrade_row(index, row):
    header, info, value, meter_tag, meter_layout, button, icon, name, title, shown = row
    top = 474 - index * 118
    icon_image = "images/star.png" if icon == "star" else "images/gem.png"
    return [
        nine(name + "Edge", (592, 108), (24, top), EDGE),
        nine(name + "Face", (584, 100), (28, top + 4), PANEL),
        label(name + "Header", header, title, 26, (250, 34), (44, top + 82)),
        label(name + "Info", info, "", 20, (400, 44), (44, top + 48), SOFT, font=REGULAR, valign="center"),
        label(name + "Value", value, shown, 26, (180, 34), (444, top + 82), INK, (1, 0.5), "right"),
        {"type": "layout", "layout": meter_layout, "name": name + "Meter", "tag": meter_tag, "position": [44, top + 12]},
        {"type": "layout", "layout": "profile_price_button", "name": name + "Buy", "tag": button,
         "position": [456, top + 22], "size": [144, 64],
         "overrides": sized(144, 64, "0", label={"string": "0", "dimensions": [96, 64], "position": [54, 32]},
                           icon={"image": icon_image, "color": WARN if icon == "star" else GEM,
                                 "position": [118, 32]})},
    ]


def screen():
    main = [
        {"type": "layout", "layout": "avatar_display", "name": "avatar", "tag": 106, "position": [128, 676]},
        {"type": "sprite", "name": "badge", "tag": 105, "image": "images/level_badge.png", "anchor": [0.5, 0.5],
         "position": [196, 610], "size": [64, 64], "color": WARN,
         "children": [label("level", 200, "1", 26, (56, 40), (32, 32), PAPER, (0.5, 0.5), "center")]},
        label("nick", 200, "PLAYER", 40, (380, 52), (236, 736)),
        label("ratingCaption", 201, "RATING", 20, (120, 28), (236, 694), SOFT),
        label("rating", 202, "0", 40, (200, 48), (540, 690), INK, (1, 0.5), "right"),
        label("ratingDecimals", 221, "", 20, (52, 28), (544, 700), SOFT),
        label("xpCaption", 204, "XP", 20, (60, 28), (236, 646), SOFT),
        nine("xpFrame", (250, 24), (290, 634), EDGE, tag=101, children=[
            nine("xpBar", (24, 24), (0, 0), WARN, tag=100)]),
        label("xpPercent", 205, "0%", 20, (70, 28), (548, 646), SOFT),
    ]
    for index, row in enumerate(ROWS):
        main += upgrade_row(index, row)
    main += [
        {"type": "layout", "layout": "profile_button", "name": "scoreCard", "tag": 703, "position": [24, 24],
         "size": [288, 72], "overrides": sized(288, 72, "SCORE CARD")},
        {"type": "layout", "layout": "profile_button", "name": "levels", "tag": 704, "position": [328, 24],
         "size": [288, 72], "overrides": sized(288, 72, "LEVELS")},
    ]
    drawer = [
        {"type": "colorLayer", "name": "drawerShade", "color": "#000000", "opacity": 90, "size": [12, 760],
         "position": [640, 0]},
        {"type": "colorLayer", "name": "drawerEdge", "color": WOOD_DARK, "opacity": 255, "size": [640, 760]},
        nine("drawerFace", (608, 736), (16, 12), PANEL),
        label("playerInfo", 201, "PLAYER", 26, (560, 36), (40, 724)),
        {"type": "layout", "layout": "avatar_display", "name": "drawerAvatar", "tag": 101, "position": [128, 600]},
        label("drawerNick", 200, "PLAYER", 40, (380, 52), (236, 654)),
        nine("nickLine", (380, 4), (236, 624), EDGE),
        {"type": "layout", "layout": "profile_nick_panel", "name": "nickPanel", "tag": 102, "position": [228, 536]},
        label("avatarSelect", 202, "CHOOSE YOUR AVATAR", 26, (560, 36), (40, 476)),
    ]
    for index in range(12):
        column, line = index % 4, index // 4
        drawer.append({"type": "layout", "layout": "profile_avatar_button", "name": "avatar%d" % index,
                       "tag": 701 + index, "position": [24 + column * 152, 308 - line * 144]})
    children = [
        {"type": "colorLayer", "name": "wood", "color": WOOD, "opacity": 255},
        {"type": "colorLayer", "name": "grain", "color": WOOD_DARK, "opacity": 255, "size": [640, 120],
         "position": [0, 0]},
        nine("sheet", (608, 832), (16, 8), PANEL, 255),
        {"type": "node", "name": "main", "tag": 501, "size": [640, 840], "children": main},
        {"type": "node", "name": "drawer", "tag": 500, "size": [640, 760], "position": [-652, 0], "visible": False,
         "children": drawer},
        {"type": "layout", "layout": "button", "name": "settings", "tag": 700, "anchor": [0, 0], "position": [536, 752],
         "size": [80, 64], "overrides": {"background": {"size": [80, 64], "color": PRIMARY}, "shade": {"size": [80, 64]},
                                         "label": {"visible": False}},
         "children": [{"type": "sprite", "name": "menuIcon", "image": "images/icon_menu.png", "anchor": [0.5, 0.5],
                       "position": [40, 32], "size": [44, 44], "color": PAPER}]},
        {"type": "layout", "layout": "balance_panel", "name": "balances", "tag": 503, "position": [320, 800],
         "autoPlay": "idle"},
        {"type": "layout", "layout": "header_bar", "name": "header", "tag": 502, "position": [0, 840]},
        {"type": "colorLayer", "name": "cover", "color": WOOD, "opacity": 0},
    ]
    write("08_profile", """The profile screen (scnProfile), a wooden screen: the page 501 (nick 200, avatar 106, level
badge 105, rating 202 and its decimals 221, the experience bar 100 in its frame 101, four
upgrade rows, score card 703 and levels 704), the settings button 700, the settings drawer
500 (hidden off the left edge until "open"), the balance panel 503 and the header 502. "intro",
"reintro", "outro", "open" and "close".""", {
        "root": {"type": "layer", "name": "profile", "children": children},
        "timelines": timelines(
            {"name": "intro", "duration": 0.5, "tracks": [
                track("main", "position", key(0, [0, -900], "backOut"), key(0.5, [0, 0])),
                track("balances", "scale", key(0, 0.3, "backOut"), key(0.4, 1))]},
            {"name": "reintro", "duration": 0.3, "tracks": [
                track("main", "opacity", key(0, 255)), track("cover", "opacity", key(0, 255), key(0.3, 0))]},
            {"name": "outro", "duration": 0.3, "tracks": [track("cover", "opacity", key(0, 0), key(0.3, 255))]},
            {"name": "open", "duration": 0.35, "tracks": [
                track("drawer", "visible", key(0, True)),
                track("drawer", "position", key(0, [-652, 0], "cubicOut"), key(0.35, [0, 0]))]},
            {"name": "close", "duration": 0.3, "tracks": [
                track("drawer", "visible", key(0, True), key(0.3, False)),
                track("drawer", "position", key(0, [0, 0], "cubicIn"), key(0.3, [-652, 0]))]},
        ),
        "autoPlay": "",
    })


if __name__ == "__main__":
    state_button("profile_button", 240, 72, False)
    state_button("profile_price_button", 160, 64, True)
    meter("profile_meter_time", 15, 15, 240)
    meter("profile_meter_bonus", 20, 20, 240)
    meter("profile_meter_pro", 1, 1, 240)
    meter("profile_meter_words", 5, 5, 240)
    for index in range(12):
        avatar_tile(index)
    avatar_button()
    nick_panel()
    screen()
