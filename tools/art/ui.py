from svg import *

OUTLINE = "#2B0B4A"

BUTTONS = {
    # face top, face bottom, depth edge, rim highlight
    "green": ("#7BF7A4", "#23C25E", "#11803C", "#C9FFD9"),
    "pink":  ("#FF8BD0", "#FF2F93", "#B3145F", "#FFD3EC"),
    "blue":  ("#74DEFF", "#2A8CFF", "#1648B0", "#D2F3FF"),
}


def button(name, path):
    top, bot, depth, rim = BUTTONS[name]
    s = Svg(400, 140)
    s.path(rrect(2, 2, 396, 136, 48), fill=OUTLINE)
    s.path(rrect(9, 22, 382, 109, 40), fill=depth)
    face = s.lin("face", 0, 9, 0, 116, [(0, top), (1, bot)])
    s.path(rrect(9, 9, 382, 107, 40), fill=face)
    s.path(rrect(12, 11, 376, 103, 37), fill="none", stroke=rim, stroke_width=3, stroke_opacity=0.55)
    gloss = s.lin("gloss", 0, 14, 0, 62, [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.08)])
    s.path(rrect(24, 15, 352, 44, 22), fill=gloss)
    s.ellipse(58, 31, 16, 7, fill="#FFFFFF", opacity=0.7, transform="rotate(-12 58 31)")
    s.circle(84, 27, 4.5, fill="#FFFFFF", opacity=0.6)
    s.save(path)


def bar_frame(path):
    s = Svg(900, 70)
    s.path(rrect(1, 1, 898, 68, 34), fill="#120630", fill_opacity=0.72)
    s.path(rrect(3.5, 3.5, 893, 63, 31.5), fill="none", stroke="#EBDDFF", stroke_width=5)
    s.path(rrect(8.5, 8.5, 883, 53, 26.5), fill="none", stroke="#05010F", stroke_width=3, stroke_opacity=0.5)
    s.save(path)


def bar_fill(path):
    # Same rounded run as the frame's inside (x 8..892, y 8..62) so it can be cut horizontally.
    s = Svg(900, 70)
    body = s.lin("body", 8, 0, 892, 0, [(0, "#FF3EA5"), (0.5, "#FF8A3D"), (1, "#FFD93F")])
    s.path(rrect(8, 8, 884, 54, 27), fill=body)
    shade = s.lin("shade", 0, 8, 0, 62, [(0, "#FFFFFF", 0.0), (0.55, "#FFFFFF", 0.0), (0.56, "#7A0B52", 0.18), (1, "#7A0B52", 0.32)])
    s.path(rrect(8, 8, 884, 54, 27), fill=shade)
    # diagonal candy stripes kept inside the straight run so no clip is needed
    stripes = []
    x = 44
    while x + 34 < 862:
        stripes.append(f"M{x},13 L{x + 18},13 L{x + 4},57 L{x - 14},57 Z")
        x += 48
    s.path(" ".join(stripes), fill="#FFFFFF", opacity=0.16)
    gloss = s.lin("gloss", 0, 12, 0, 34, [(0, "#FFFFFF", 0.75), (1, "#FFFFFF", 0.15)])
    s.path(rrect(22, 12, 856, 20, 10), fill=gloss)
    s.path(rrect(8, 8, 884, 54, 27), fill="none", stroke="#FFFFFF", stroke_width=2, stroke_opacity=0.35)
    s.save(path)


def panel(path):
    s = Svg(900, 1100)
    s.path(rrect(14, 30, 872, 1064, 64), fill="#0A0320", fill_opacity=0.55)
    s.path(rrect(8, 8, 884, 1068, 64), fill=OUTLINE)
    border = s.lin("border", 0, 14, 0, 1070, [(0, "#B58CFF"), (1, "#7A4CE0")])
    s.path(rrect(14, 14, 872, 1056, 58), fill=border)
    body = s.lin("body", 0, 30, 0, 1054, [(0, "#4A2196"), (0.5, "#35157A"), (1, "#26105E")])
    s.path(rrect(28, 28, 844, 1028, 46), fill=body)
    s.path(rrect(28, 28, 844, 1028, 46), fill="none", stroke="#1A0842", stroke_width=4)
    glow = s.lin("sheen", 0, 32, 0, 260, [(0, "#FFFFFF", 0.16), (1, "#FFFFFF", 0.0)])
    s.path(rrect(44, 40, 812, 220, 34), fill=glow)
    s.path(rrect(40, 40, 820, 1004, 36), fill="none", stroke="#8A5CF0", stroke_width=2, stroke_opacity=0.45)
    for x, y in ((60, 60), (840, 60), (60, 1036), (840, 1036)):
        s.circle(x, y, 7, fill="#1A0842")
        s.circle(x - 1.5, y - 1.5, 4, fill="#C8ADFF")
    s.ellipse(210, 24, 90, 4, fill="#FFFFFF", opacity=0.45)
    s.save(path)


def coin(path):
    s = Svg(128, 128)
    s.circle(64, 68, 58, fill=OUTLINE)
    s.circle(64, 70, 50, fill="#C7711A")
    rim = s.lin("rim", 0, 14, 0, 112, [(0, "#FFF0A0"), (0.5, "#FFC93A"), (1, "#F29A1F")])
    s.circle(64, 62, 50, fill=rim)
    inner = s.lin("inner", 0, 26, 0, 98, [(0, "#FFB52E"), (1, "#FFD75A")])
    s.circle(64, 62, 36, fill=inner)
    s.circle(64, 62, 36, fill="none", stroke="#D9861E", stroke_width=4)
    # eighth note embossed in the centre
    note = "M58,38 L70,36 C72,44 80,46 84,52 C88,58 86,66 82,70 C82,62 78,56 70,54 L70,78 C70,86 62,92 54,92 C46,92 42,87 43,81 C44,74 51,70 58,70 Z"
    s.path(note, fill="#B8600F", transform="translate(2 2)")
    s.path(note, fill="#FFF6C8")
    s.path("M30,44 C38,30 52,22 66,22", fill="none", stroke="#FFFFFF", stroke_width=7, stroke_linecap="round", stroke_opacity=0.75)
    s.circle(94, 36, 5, fill="#FFFFFF", opacity=0.8)
    s.save(path)


def heart(path):
    s = Svg(128, 128)
    h = "M64,112 C46,98 10,76 10,46 C10,26 24,14 40,14 C52,14 60,21 64,30 C68,21 76,14 88,14 C104,14 118,26 118,46 C118,76 82,98 64,112 Z"
    s.path(h, fill=OUTLINE, stroke=OUTLINE, stroke_width=14, stroke_linejoin="round", transform="translate(0 3)")
    s.path(h, fill=OUTLINE, stroke=OUTLINE, stroke_width=14, stroke_linejoin="round")
    s.path(h, fill="#B0103E", transform="translate(0 4)")
    g = s.lin("heart", 0, 14, 0, 108, [(0, "#FF7A9A"), (0.55, "#FF3D6A"), (1, "#E0184E")])
    s.path(h, fill=g)
    s.path("M26,46 C26,34 34,26 44,27", fill="none", stroke="#FFFFFF", stroke_width=9, stroke_linecap="round", stroke_opacity=0.85)
    s.circle(27, 60, 5, fill="#FFFFFF", opacity=0.7)
    s.save(path)


def counter_plate(path):
    # The pill behind a coin or heart number: the progress bar's frame made short and fat.
    s = Svg(300, 96)
    s.path(rrect(2, 6, 296, 88, 44), fill="#0A0320", fill_opacity=0.5)
    s.path(rrect(2, 2, 296, 86, 43), fill="#120630", fill_opacity=0.78)
    s.path(rrect(4.5, 4.5, 291, 81, 40.5), fill="none", stroke="#EBDDFF", stroke_width=5)
    s.path(rrect(10, 10, 280, 70, 35), fill="none", stroke="#05010F", stroke_width=3, stroke_opacity=0.5)
    gloss = s.lin("gloss", 0, 10, 0, 40, [(0, "#FFFFFF", 0.22), (1, "#FFFFFF", 0.0)])
    s.path(rrect(22, 10, 256, 28, 14), fill=gloss)
    s.save(path)


def round_button(path, top, bot, depth, glyph):
    s = Svg(128, 128)
    s.circle(64, 66, 60, fill=OUTLINE)
    s.circle(64, 70, 52, fill=depth)
    face = s.lin("face", 0, 14, 0, 112, [(0, top), (1, bot)])
    s.circle(64, 63, 52, fill=face)
    s.path(glyph, fill="#FFFFFF", stroke=OUTLINE, stroke_width=7, stroke_linejoin="round", transform="translate(0 3)")
    s.path(glyph, fill="#FFFFFF")
    s.ellipse(44, 34, 14, 7, fill="#FFFFFF", opacity=0.6, transform="rotate(-30 44 34)")
    s.save(path)


PLUS = "M56,34 L72,34 L72,55 L93,55 L93,71 L72,71 L72,92 L56,92 L56,71 L35,71 L35,55 L56,55 Z"
CROSS = ("M42,30 L64,52 L86,30 L97,41 L75,63 L97,85 L86,96 L64,74 L42,96 L31,85 L53,63 L31,41 Z")


def icon_play(path):
    s = Svg(128, 128)
    tri = "M38,18 C38,10 46,6 53,10 L108,56 C114,60 114,68 108,72 L53,118 C46,122 38,118 38,110 Z"
    s.path(tri, fill=OUTLINE, stroke=OUTLINE, stroke_width=12, stroke_linejoin="round", transform="translate(0 5)")
    s.path(tri, fill=OUTLINE, stroke=OUTLINE, stroke_width=12, stroke_linejoin="round")
    g = s.lin("play", 0, 10, 0, 118, [(0, "#FFFFFF"), (1, "#D8FFE6")])
    s.path(tri, fill=g)
    s.path("M48,26 L48,56", stroke="#FFFFFF", stroke_width=7, stroke_linecap="round", fill="none", stroke_opacity=0.9)
    s.save(path)


def star_path(cx, cy, ro, ri, points=5, rot=-90):
    pts = []
    for i in range(points * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(rot + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return rounded_poly(pts, 5)


def icon_story(path):
    # An open songbook with a star over it: the weeks of a story.
    s = Svg(128, 128)
    book = "M12,50 C30,42 50,44 64,54 C78,44 98,42 116,50 L116,112 C98,104 78,106 64,116 C50,106 30,104 12,112 Z"
    s.path(book, fill=OUTLINE, stroke=OUTLINE, stroke_width=12, stroke_linejoin="round", transform="translate(0 4)")
    s.path(book, fill=OUTLINE, stroke=OUTLINE, stroke_width=12, stroke_linejoin="round")
    s.path("M12,50 C30,42 50,44 64,54 L64,116 C50,106 30,104 12,112 Z", fill="#FFF3FB")
    s.path("M64,54 C78,44 98,42 116,50 L116,112 C98,104 78,106 64,116 Z", fill="#E9D6FF")
    s.path("M24,64 C36,60 48,62 56,67 M24,78 C36,74 48,76 56,81 M72,67 C80,62 92,60 104,64 M72,81 C80,76 92,74 104,78",
           fill="none", stroke="#B58CFF", stroke_width=4, stroke_linecap="round")
    star = star_path(64, 30, 26, 12)
    s.path(star, fill=OUTLINE, stroke=OUTLINE, stroke_width=10, stroke_linejoin="round")
    g = s.lin("star", 0, 4, 0, 56, [(0, "#FFF27A"), (1, "#FFC53D")])
    s.path(star, fill=g)
    s.save(path)


def icon_options(path):
    # Three sliders with their knobs: the gameplay options.
    s = Svg(128, 128)
    for y, x, colour in ((34, 82, "#FF3EA5"), (64, 44, "#3FDDFF"), (94, 72, "#FFD23F")):
        s.path(rrect(14, y - 7, 100, 14, 7), fill=OUTLINE)
        s.path(rrect(18, y - 4, 92, 8, 4), fill="#E9D6FF")
        s.circle(x, y, 17, fill=OUTLINE)
        s.circle(x, y, 12, fill=colour)
        s.ellipse(x - 4, y - 5, 5, 3, fill="#FFFFFF", opacity=0.7)
    s.save(path)


def badge_new(path):
    s = Svg(96, 96)
    s.circle(48, 50, 44, fill=OUTLINE)
    g = s.lin("badge", 0, 8, 0, 88, [(0, "#FF8FA0"), (1, "#FF3D5A")])
    s.circle(48, 47, 37, fill=g)
    s.path(rrect(41, 20, 14, 36, 7), fill="#FFFFFF")
    s.circle(48, 68, 8, fill="#FFFFFF")
    s.ellipse(34, 30, 9, 5, fill="#FFFFFF", opacity=0.55, transform="rotate(-35 34 30)")
    s.save(path)


def icon_video(path):
    s = Svg(128, 100)
    body = rrect(8, 14, 84, 72, 18)
    lens = "M90,40 L118,24 C122,22 124,24 124,28 L124,72 C124,76 122,78 118,76 L90,60 Z"
    for d in (body, lens):
        s.path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=10, stroke_linejoin="round")
    s.path(body, fill="#FFFFFF")
    s.path(lens, fill="#FFFFFF")
    s.path("M38,34 L66,50 L38,66 Z", fill="#23C25E", stroke="#23C25E", stroke_width=6, stroke_linejoin="round")
    s.save(path)


def coin_at(s, cx, cy, r, gid):
    s.circle(cx, cy + 4, r + 7, fill=OUTLINE)
    s.circle(cx, cy + 7, r, fill="#C7711A")
    rim = s.lin(gid, 0, cy - r, 0, cy + r, [(0, "#FFF0A0"), (0.5, "#FFC93A"), (1, "#F29A1F")])
    s.circle(cx, cy, r, fill=rim)
    s.circle(cx, cy, r * 0.7, fill="none", stroke="#D9861E", stroke_width=4)
    s.path(f"M{cx - r * 0.6},{cy - r * 0.25} C{cx - r * 0.4},{cy - r * 0.6} {cx - r * 0.05},{cy - r * 0.78} {cx + r * 0.25},{cy - r * 0.75}",
           fill="none", stroke="#FFFFFF", stroke_width=6, stroke_linecap="round", stroke_opacity=0.75)


def icon_coin_pile(path):
    s = Svg(300, 240)
    s.ellipse(150, 214, 130, 20, fill="#0A0320", opacity=0.45)
    coin_at(s, 86, 160, 50, "c1")
    coin_at(s, 214, 160, 50, "c2")
    coin_at(s, 150, 150, 56, "c3")
    coin_at(s, 118, 88, 48, "c4")
    coin_at(s, 190, 80, 44, "c5")
    for x, y, r in ((60, 60, 7), (250, 50, 6), (240, 120, 5)):
        s.circle(x, y, r, fill="#FFF4C2")
    s.save(path)


def icon_heart_broken(path):
    s = Svg(240, 240)
    h = "M120,212 C86,186 20,146 20,88 C20,50 46,28 76,28 C98,28 112,40 120,56 C128,40 142,28 164,28 C194,28 220,50 220,88 C220,146 154,186 120,212 Z"
    s.path(h, fill=OUTLINE, stroke=OUTLINE, stroke_width=22, stroke_linejoin="round", transform="translate(0 6)")
    s.path(h, fill=OUTLINE, stroke=OUTLINE, stroke_width=22, stroke_linejoin="round")
    g = s.lin("heart", 0, 28, 0, 212, [(0, "#C9A6D8"), (1, "#7A5A96")])
    s.path(h, fill=g)
    s.path("M120,56 L104,92 L130,116 L108,150 L124,180", fill="none", stroke=OUTLINE, stroke_width=10,
           stroke_linejoin="round", stroke_linecap="round")
    s.path("M50,86 C50,66 64,52 82,52", fill="none", stroke="#FFFFFF", stroke_width=12, stroke_linecap="round",
           stroke_opacity=0.6)
    s.save(path)


def icon_no_network(path):
    s = Svg(200, 200)
    arcs = "M30,84 C72,42 128,42 170,84 M54,110 C82,82 118,82 146,110 M78,136 C92,122 108,122 122,136"
    s.path(arcs, fill="none", stroke=OUTLINE, stroke_width=30, stroke_linecap="round")
    s.path(arcs, fill="none", stroke="#7FF3FF", stroke_width=16, stroke_linecap="round")
    s.circle(100, 160, 16, fill=OUTLINE)
    s.circle(100, 160, 10, fill="#7FF3FF")
    s.path("M40,40 L160,170", stroke=OUTLINE, stroke_width=30, stroke_linecap="round")
    s.path("M40,40 L160,170", stroke="#FF3D5A", stroke_width=16, stroke_linecap="round")
    s.save(path)


def runner_note(path):
    # A quaver riding the front of the loading bar, with a neon halo.
    s = Svg(128, 128)
    halo = s.rad("halo", 64, 64, 62, [(0, "#FF7AD0", 0.55), (0.6, "#FF3EA5", 0.18), (1, "#FF3EA5", 0.0)])
    s.circle(64, 64, 62, fill=halo)
    note = ("M58,22 L72,18 C74,30 84,34 92,42 C98,50 96,62 90,68 C90,58 84,50 72,48 L72,88 "
            "C72,100 60,108 48,108 C38,108 32,102 33,94 C34,84 44,78 58,78 Z")
    s.path(note, fill=OUTLINE, stroke=OUTLINE, stroke_width=12, stroke_linejoin="round", transform="translate(0 4)")
    s.path(note, fill="#FFF3FB", stroke="#FFF3FB", stroke_width=6, stroke_linejoin="round")
    g = s.lin("note", 0, 18, 0, 108, [(0, "#FF7AD0"), (1, "#FF3EA5")])
    s.path(note, fill=g)
    s.path("M42,88 C44,84 50,82 54,83", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round",
           stroke_opacity=0.8)
    s.save(path)


def home_spot(path):
    s = Svg(1000, 1000)
    glow = s.rad("glow", 500, 500, 500, [(0, "#FF7AD0", 0.42), (0.35, "#B44CFF", 0.22), (0.7, "#8B3DFF", 0.07),
                                          (1, "#8B3DFF", 0.0)])
    s.circle(500, 500, 500, fill=glow)
    s.save(path)


def home_speaker(path):
    # The girl's speaker: a chunky cabinet seen a little from above, two cones with neon rims.
    s = Svg(440, 420)
    s.ellipse(220, 400, 200, 18, fill="#0A0320", opacity=0.6)
    s.path(rrect(16, 28, 408, 380, 34), fill=OUTLINE)
    side = s.lin("side", 0, 40, 0, 400, [(0, "#35177A"), (1, "#1C0B46")])
    s.path(rrect(26, 38, 388, 360, 26), fill=side)
    top = s.lin("top", 0, 14, 0, 70, [(0, "#7A52D6"), (1, "#4A2196")])
    s.path(rrect(16, 10, 408, 66, 30), fill=OUTLINE)
    s.path(rrect(26, 18, 388, 50, 22), fill=top)
    s.path(rrect(40, 22, 360, 14, 7), fill="#FFFFFF", opacity=0.22)
    s.path(rrect(40, 88, 360, 296, 22), fill="#120630")
    for cy, r, gid, col in ((174, 62, "c1", "#3FDDFF"), (310, 52, "c2", "#FF3EA5")):
        s.circle(220, cy, r + 14, fill=col, opacity=0.14)
        s.circle(220, cy, r + 6, fill="none", stroke=col, stroke_width=6)
        cone = s.rad(gid, 220, cy - r * 0.2, r, [(0, "#5A3A9A"), (0.7, "#26105C"), (1, "#0E0428")])
        s.circle(220, cy, r, fill=cone)
        s.circle(220, cy, r * 0.34, fill="#0A0320")
        s.circle(214, cy - 6, r * 0.12, fill="#FFFFFF", opacity=0.35)
    for x, y in ((60, 108), (380, 108), (60, 364), (380, 364)):
        s.circle(x, y, 7, fill="#1A0842")
        s.circle(x - 1.5, y - 1.5, 4, fill="#C8ADFF")
    s.path(rrect(70, 238, 300, 6, 3), fill="#FFD23F", opacity=0.7)
    s.save(path)


def make(out):
    for name in BUTTONS:
        button(name, f"{out}/ui/button_{name}.svg")
    bar_frame(f"{out}/ui/bar_frame.svg")
    bar_fill(f"{out}/ui/bar_fill.svg")
    panel(f"{out}/ui/panel.svg")
    coin(f"{out}/ui/icon_coin.svg")
    heart(f"{out}/ui/icon_heart.svg")
    counter_plate(f"{out}/ui/counter_plate.svg")
    round_button(f"{out}/ui/icon_plus.svg", "#7BF7A4", "#23C25E", "#11803C", PLUS)
    round_button(f"{out}/ui/button_close.svg", "#FF8FA0", "#FF3D5A", "#C0153A", CROSS)
    icon_play(f"{out}/ui/icon_play.svg")
    icon_story(f"{out}/ui/icon_story.svg")
    icon_options(f"{out}/ui/icon_options.svg")
    badge_new(f"{out}/ui/badge_new.svg")
    icon_video(f"{out}/ui/icon_video.svg")
    icon_coin_pile(f"{out}/ui/icon_coin_pile.svg")
    icon_heart_broken(f"{out}/ui/icon_heart_broken.svg")
    icon_no_network(f"{out}/ui/icon_no_network.svg")
    runner_note(f"{out}/ui/runner_note.svg")
    home_spot(f"{out}/ui/home_spot.svg")
    home_speaker(f"{out}/ui/home_speaker.svg")
    result_screens(out)
    story_list(out)
    song_list(out)


# The result and pause screens of a song: titles, round buttons, the multiplier bar, grade badges.

import math as _math
import lettering as _lettering

# Letters the titles need beyond the rating words' set, as centre lines on the same 220-unit cap height.
_RESULT_GLYPHS = {
    "P": (172, [("M28,193 L28,27 L96,27 C130,27 150,46 150,76 C150,106 130,124 96,124 L28,124", False)]),
    "U": (182, [("M28,27 L28,134 C28,172 52,193 91,193 C130,193 154,172 154,134 L154,27", False)]),
    "W": (250, [("M24,27 L72,193 L125,70 L178,193 L226,27", False)]),
    "N": (186, [("M28,193 L28,27 L158,193 L158,27", False)]),
    "V": (190, [("M24,27 L95,193 L166,27", False)]),
    "L": (150, [("M28,27 L28,193 L128,193", False)]),
    " ": (70, []),
}
_TITLE_WARM = [(0, "#FFF27A"), (0.35, "#FFC53D"), (0.7, "#FF7A7A"), (1, "#FF3EA5")]
_TITLE_COOL = [(0, "#E0FBFF"), (0.4, "#7FF3FF"), (1, "#2A8CFF")]
_TITLE_RED = [(0, "#FFD0D8"), (0.45, "#FF4D6A"), (1, "#A80F33")]
_TITLE_GREEN = [(0, "#E2FFE9"), (0.4, "#6CF597"), (1, "#139A47")]
RESULT_TITLES = {
    "title_pause": ("PAUSED", _TITLE_COOL, 0.5),
    "title_win": ("YOU WIN!", _TITLE_WARM, 0.52),
    "title_lose": ("GAME OVER", _TITLE_RED, 0.46),
    "title_revive": ("REVIVE?", _TITLE_GREEN, 0.5),
    "title_next": ("NEXT", _TITLE_COOL, 0.46),
}
GRADE_FACES = {
    "S": [(0, "#FFF27A"), (0.45, "#FFC53D"), (1, "#F29A1F")],
    "A": [(0, "#E2FFE9"), (0.4, "#6CF597"), (1, "#139A47")],
    "B": [(0, "#E0FBFF"), (0.45, "#4FC3FF"), (1, "#1648B0")],
    "C": [(0, "#FFE3F3"), (0.45, "#FF7AD0"), (1, "#B3145F")],
    "D": [(0, "#F2EEF8"), (0.45, "#B3A8C9"), (1, "#6A5F85")],
}


def _title(path, word, stops, scale, arch=2600):
    """word_svg with room below for the arch: its ends sit lower than the middle."""
    w, h = _lettering.extent(word, scale)
    half = w / 2
    droop = arch - _math.sqrt(max(arch * arch - half * half, 0))
    s = Svg(int(_math.ceil(w)), int(_math.ceil(h + droop)))
    face = _lettering.face_paint(s, "face", stops)
    gloss = _lettering.gloss_paint(s, "gloss")
    ts = _lettering.layout(word, scale, w / 2, h / 2 - 8 * scale, tilt=2, bounce=5 * scale / 0.6, arch=arch)
    _lettering.draw(s, word, ts, face, gloss, shadow=(8 * scale, 22 * scale))
    s.save(path)
    return s.w, s.h


def _round_button(path, name, symbol):
    """A 160 round button in the colours of the named rectangle button, with a white symbol path."""
    top, bot, depth, rim = BUTTONS[name]
    s = Svg(160, 160)
    s.circle(80, 84, 76, fill=OUTLINE)
    s.circle(80, 90, 68, fill=depth)
    face = s.lin("face", 0, 10, 0, 146, [(0, top), (1, bot)])
    s.circle(80, 78, 68, fill=face)
    s.circle(80, 78, 65, fill="none", stroke=rim, stroke_width=3, stroke_opacity=0.55)
    gloss = s.lin("gloss", 0, 14, 0, 80, [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.06)])
    s.ellipse(80, 46, 50, 28, fill=gloss)
    s.path(symbol, fill="#2B0B4A", transform="translate(0 5)", opacity=0.45)
    s.path(symbol, fill="#FFFFFF")
    s.ellipse(48, 38, 11, 6, fill="#FFFFFF", opacity=0.7, transform="rotate(-30 48 38)")
    s.save(path)


def _rrect_path(x, y, w, h, r):
    return rrect(x, y, w, h, r)


ROUND_SYMBOLS = {
    "pause": ("blue", _rrect_path(54, 50, 18, 58, 6) + " " + _rrect_path(88, 50, 18, 58, 6)),
    "play": ("green", "M62,46 C62,40 67,38 72,41 L112,73 C116,76 116,80 112,83 L72,115 C67,118 62,116 62,110 Z"),
    "home": ("pink", "M80,40 L120,74 L110,74 L110,114 L90,114 L90,92 L70,92 L70,114 L50,114 L50,74 L40,74 Z"),
    "list": ("blue", " ".join(_rrect_path(48, y, 64, 13, 6.5) for y in (50, 72, 94))),
    "replay": ("green", "M80,42 C102,42 118,58 118,80 C118,102 102,118 80,118 C62,118 48,107 43,92 L59,87 "
                        "C62,96 70,102 80,102 C92,102 102,92 102,80 C102,68 92,58 80,58 C74,58 69,60 65,64 "
                        "L76,75 L42,75 L42,41 L54,53 C61,46 70,42 80,42 Z"),
    "close": ("pink", "M56,46 L80,70 L104,46 L114,56 L90,80 L114,104 L104,114 L80,90 L56,114 L46,104 L70,80 "
                      "L46,56 Z"),
    "video": ("pink", _rrect_path(42, 54, 56, 50, 10) + " M104,66 L122,54 L122,104 L104,92 Z"),
}


def _multiplier_bar(path):
    """The seven zones of the win multiplier, 740x120: x2 x3 x4 x5 x4 x3 x2 from the left, hotter to the middle.
    Zone edges (bar units) are the arrow's limits -185 -153 -92 -30 29 91 152 185, doubled and moved by 370."""
    edges = [-185, -153, -92, -30, 29, 91, 152, 185]
    xs = [(e + 185) * 2 for e in edges]
    colours = [("#7FF3FF", "#19CFF5", "#0A86C2"), ("#8CFFA8", "#2EE06A", "#139A47"),
               ("#FFF27A", "#FFD23F", "#F29A1F"), ("#FF8BD0", "#FF3EA5", "#B3145F"),
               ("#FFF27A", "#FFD23F", "#F29A1F"), ("#8CFFA8", "#2EE06A", "#139A47"),
               ("#7FF3FF", "#19CFF5", "#0A86C2")]
    s = Svg(740, 120)
    s.path(rrect(0, 4, 740, 116, 40), fill=OUTLINE)
    s.path(rrect(6, 10, 728, 104, 34), fill="#1A0630")
    for i, (light, mid, dark) in enumerate(colours):
        x0, x1 = xs[i] + (8 if i == 0 else 2), xs[i + 1] - (8 if i == 6 else 2)
        g = s.lin(f"z{i}", 0, 12, 0, 104, [(0, light), (0.5, mid), (1, dark)])
        r = 28 if i in (0, 6) else 8
        s.path(rrect(x0, 12, x1 - x0, 92, r), fill=g)
    gloss = s.lin("gloss", 0, 14, 0, 52, [(0, "#FFFFFF", 0.5), (1, "#FFFFFF", 0.05)])
    s.path(rrect(18, 16, 704, 32, 16), fill=gloss)
    s.path(rrect(3, 7, 734, 110, 37), fill="none", stroke="#EBDDFF", stroke_width=4, stroke_opacity=0.7)
    s.save(path)


def _zone_frame(path):
    """The lit frame around the zone under the arrow: a white neon ring, stretched over the zone."""
    s = Svg(120, 140)
    for width, op in ((22, 0.1), (12, 0.25), (6, 0.9)):
        s.path(rrect(12, 12, 96, 116, 20), fill="none", stroke="#FFFFFF", stroke_width=width, stroke_opacity=op)
    s.path(rrect(12, 12, 96, 116, 20), fill="#FFFFFF", fill_opacity=0.12)
    s.save(path)


def _multiplier_arrow(path):
    s = Svg(90, 110)
    d = "M45,104 L10,40 C4,28 12,14 26,14 L64,14 C78,14 86,28 80,40 Z"
    s.path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=12, stroke_linejoin="round")
    s.path(d, fill="#B0103E", transform="translate(0 3)")
    g = s.lin("face", 0, 14, 0, 100, [(0, "#FFF27A"), (0.5, "#FFC53D"), (1, "#FF7A7A")])
    s.path(d, fill=g)
    s.path("M22,26 L62,26", stroke="#FFFFFF", stroke_width=7, stroke_linecap="round", stroke_opacity=0.7, fill="none")
    s.save(path)


def _grade_badge(path, letter):
    """A 300 star-burst badge with the grade letter in the rating lettering."""
    s = Svg(300, 300)
    c = 150
    pts = []
    for k in range(24):
        a = _math.radians(k * 15 - 90)
        r = 146 if k % 2 == 0 else 118
        pts.append(f"{n(c + r * _math.cos(a))},{n(c + r * _math.sin(a))}")
    burst = "M" + " L".join(pts) + " Z"
    s.path(burst, fill=OUTLINE, stroke=OUTLINE, stroke_width=8, stroke_linejoin="round")
    g = s.rad("burst", c, c, 150, [(0, "#6A2090"), (0.7, "#4A1A7E"), (1, "#26105C")])
    s.path(burst, fill=g, transform=f"translate({c} {c}) scale(0.94) translate({-c} {-c})")
    s.circle(c, c, 96, fill="none", stroke="#B58CFF", stroke_width=5, stroke_opacity=0.7)
    face = _lettering.face_paint(s, "face", GRADE_FACES[letter])
    gloss = _lettering.gloss_paint(s, "gloss")
    ts = _lettering.layout(letter, 0.82, c + 4, c - 4, tilt=-4, bounce=0, arch=0)
    _lettering.draw(s, letter, ts, face, gloss, shadow=(6, 14))
    s.save(path)


def result_screens(out):
    _lettering.GLYPHS.update({k: v for k, v in _RESULT_GLYPHS.items() if k not in _lettering.GLYPHS})
    sizes = {}
    for name, (word, stops, scale) in RESULT_TITLES.items():
        sizes[name] = _title(f"{out}/ui/{name}.svg", word, stops, scale)
    for name, (colour, symbol) in ROUND_SYMBOLS.items():
        _round_button(f"{out}/ui/button_round_{name}.svg", colour, symbol)
    _multiplier_bar(f"{out}/ui/multiplier_bar.svg")
    _zone_frame(f"{out}/ui/multiplier_zone.svg")
    _multiplier_arrow(f"{out}/ui/multiplier_arrow.svg")
    for letter in GRADE_FACES:
        _grade_badge(f"{out}/ui/grade_{letter.lower()}.svg", letter)
    return sizes


# The story list: the week card, the paging and difficulty arrows, the song lock.

def _story_card(path):
    """The week page, 940x1540: the panel's recipe made tall, with a stage-light band behind the boss."""
    w, h = 940, 1540
    s = Svg(w, h)
    s.path(rrect(14, 30, w - 28, h - 36, 70), fill="#0A0320", fill_opacity=0.55)
    s.path(rrect(8, 8, w - 16, h - 20, 70), fill=OUTLINE)
    border = s.lin("border", 0, 14, 0, h - 14, [(0, "#B58CFF"), (1, "#7A4CE0")])
    s.path(rrect(14, 14, w - 28, h - 32, 64), fill=border)
    body = s.lin("body", 0, 30, 0, h - 30, [(0, "#4A2196"), (0.45, "#35157A"), (1, "#26105E")])
    s.path(rrect(28, 28, w - 56, h - 60, 50), fill=body)
    s.path(rrect(28, 28, w - 56, h - 60, 50), fill="none", stroke="#1A0842", stroke_width=4)
    beam = s.lin("beam", 0, 190, 0, 760, [(0, "#FF7AD0", 0.0), (0.6, "#FF7AD0", 0.10), (1, "#3FDDFF", 0.16)])
    s.path(f"M{w / 2 - 120},190 L{w / 2 + 120},190 L{w - 90},760 L90,760 Z", fill=beam)
    floor = s.rad("floor", w / 2, 760, 360, [(0, "#B44CFF", 0.45), (1, "#B44CFF", 0.0)])
    s.ellipse(w / 2, 760, 360, 70, fill=floor)
    glow = s.lin("sheen", 0, 32, 0, 300, [(0, "#FFFFFF", 0.16), (1, "#FFFFFF", 0.0)])
    s.path(rrect(44, 40, w - 88, 260, 40), fill=glow)
    s.path(rrect(40, 40, w - 80, h - 84, 40), fill="none", stroke="#8A5CF0", stroke_width=2, stroke_opacity=0.45)
    s.path(f"M90,1070 L{w - 90},1070", stroke="#8A5CF0", stroke_width=3, stroke_opacity=0.5, stroke_linecap="round")
    for x, y in ((64, 64), (w - 64, 64), (64, h - 76), (w - 64, h - 76)):
        s.circle(x, y, 7, fill="#1A0842")
        s.circle(x - 1.5, y - 1.5, 4, fill="#C8ADFF")
    s.ellipse(240, 24, 110, 4, fill="#FFFFFF", opacity=0.45)
    s.save(path)


_STORY_CHEVRON = "M96,40 L56,80 L96,120"


def _story_arrow(path, colour, size, flip):
    """A round arrow button in a rectangle button's colours; the chevron points left unless flipped."""
    top, bot, depth, rim = BUTTONS[colour]
    s = Svg(160, 160)
    s.circle(80, 84, 76, fill=OUTLINE)
    s.circle(80, 90, 68, fill=depth)
    face = s.lin("face", 0, 10, 0, 146, [(0, top), (1, bot)])
    s.circle(80, 78, 68, fill=face)
    s.circle(80, 78, 65, fill="none", stroke=rim, stroke_width=3, stroke_opacity=0.55)
    gloss = s.lin("gloss", 0, 14, 0, 80, [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.06)])
    s.ellipse(80, 46, 50, 28, fill=gloss)
    turn = "translate(160 0) scale(-1 1) " if flip else ""
    s.path(_STORY_CHEVRON, fill="none", stroke=OUTLINE, stroke_width=size + 10, stroke_linecap="round",
           stroke_linejoin="round", transform=turn + "translate(-4 4)", stroke_opacity=0.5)
    s.path(_STORY_CHEVRON, fill="none", stroke="#FFFFFF", stroke_width=size, stroke_linecap="round",
           stroke_linejoin="round", transform=turn + "translate(-4 -2)")
    s.ellipse(48, 38, 11, 6, fill="#FFFFFF", opacity=0.7, transform="rotate(-30 48 38)")
    s.save(path)


def _story_lock(path):
    """A padlock, 96: a yellow body on a steel shackle, with a keyhole."""
    s = Svg(96, 96)
    shackle = "M28,46 L28,32 C28,18 38,10 48,10 C58,10 68,18 68,32 L68,46"
    s.path(shackle, fill="none", stroke=OUTLINE, stroke_width=18, stroke_linecap="round")
    s.path(shackle, fill="none", stroke="#C9C2DA", stroke_width=8, stroke_linecap="round")
    body = rrect(14, 40, 68, 50, 14)
    s.path(body, fill=OUTLINE, stroke=OUTLINE, stroke_width=10, stroke_linejoin="round")
    g = s.lin("lock", 0, 40, 0, 90, [(0, "#FFF27A"), (0.55, "#FFC53D"), (1, "#F29A1F")])
    s.path(body, fill=g)
    s.path(rrect(22, 45, 52, 12, 6), fill="#FFFFFF", fill_opacity=0.45)
    s.circle(48, 63, 7, fill=OUTLINE)
    s.path(rrect(45, 64, 6, 15, 3), fill=OUTLINE)
    s.save(path)


def story_list(out):
    _story_card(f"{out}/ui/story_card.svg")
    _story_arrow(f"{out}/ui/story_page_left.svg", "blue", 20, False)
    _story_arrow(f"{out}/ui/story_page_right.svg", "blue", 20, True)
    _story_arrow(f"{out}/ui/story_arrow_left.svg", "pink", 22, False)
    _story_arrow(f"{out}/ui/story_arrow_right.svg", "pink", 22, True)
    _story_lock(f"{out}/ui/story_lock.svg")


# The free-mode song list: its rows, the boss windows, the tab strip, the difficulty arrows, the padlock rig
# that opens when a song is unlocked, the sparkle of that moment and the gift panel's rays.

import json as _json

_NEON = {
    # ring light, ring mid, glow line
    0: ("#FF7AD0", "#FF3EA5", "#FFE3F3"),
    1: ("#7FF3FF", "#3FDDFF", "#E0FBFF"),
    2: ("#FFF27A", "#FFD23F", "#FFF4C2"),
}


def _list_row(path):
    """One song's card, 1000x290: the panel's border and body made long, with room below for its shadow."""
    s = Svg(1000, 290)
    s.path(rrect(12, 22, 980, 266, 56), fill="#0A0320", fill_opacity=0.55)
    s.path(rrect(4, 4, 992, 272, 56), fill=OUTLINE)
    border = s.lin("border", 0, 10, 0, 270, [(0, "#B58CFF"), (1, "#7A4CE0")])
    s.path(rrect(10, 10, 980, 260, 50), fill=border)
    body = s.lin("body", 0, 22, 0, 258, [(0, "#4A2196"), (0.55, "#35157A"), (1, "#26105E")])
    s.path(rrect(22, 22, 956, 236, 40), fill=body)
    s.path(rrect(22, 22, 956, 236, 40), fill="none", stroke="#1A0842", stroke_width=4)
    sheen = s.lin("sheen", 0, 26, 0, 120, [(0, "#FFFFFF", 0.16), (1, "#FFFFFF", 0.0)])
    s.path(rrect(36, 28, 928, 90, 30), fill=sheen)
    s.path(rrect(32, 32, 936, 216, 32), fill="none", stroke="#8A5CF0", stroke_width=2, stroke_opacity=0.45)
    s.ellipse(150, 14, 80, 3.5, fill="#FFFFFF", opacity=0.45)
    for x, y in ((48, 48), (48, 232)):
        s.circle(x, y, 6, fill="#1A0842")
        s.circle(x - 1.5, y - 1.5, 3.5, fill="#C8ADFF")
    s.save(path)


def _list_frame(path, variant):
    """The window a row's boss stands in, 300x270, ringed in one of three neon colours."""
    light, mid, glow = _NEON[variant]
    s = Svg(300, 270)
    s.path(rrect(4, 4, 292, 262, 44), fill=OUTLINE)
    ring = s.lin("ring", 0, 10, 0, 260, [(0, light), (1, mid)])
    s.path(rrect(10, 10, 280, 250, 38), fill=ring)
    stage = s.rad("stage", 150, 200, 190, [(0, "#6A2090"), (0.55, "#35157A"), (1, "#120836")])
    s.path(rrect(20, 20, 260, 230, 30), fill=stage)
    s.path("M120,20 L180,20 L250,250 L50,250 Z", fill="#FFFFFF", opacity=0.07)
    s.path("M135,20 L165,20 L205,250 L95,250 Z", fill="#FFFFFF", opacity=0.06)
    s.ellipse(150, 232, 96, 14, fill="#07031C", opacity=0.55)
    for x, y, r in ((48, 52, 3), (250, 70, 2.5), (226, 40, 2), (70, 96, 2)):
        s.circle(x, y, r, fill="#FFFFFF", opacity=0.5)
    s.path(rrect(20, 20, 260, 230, 30), fill="none", stroke="#07031C", stroke_width=4, stroke_opacity=0.6)
    s.path(rrect(14, 14, 272, 242, 34), fill="none", stroke=glow, stroke_width=3, stroke_opacity=0.75)
    s.ellipse(80, 13, 40, 3, fill="#FFFFFF", opacity=0.6)
    s.save(path)


# Tab faces: top, bottom, depth edge.
_TABS = {
    "tab_normal": ("#F2EAFF", "#BBA2F2", "#6A4CB8"),
    "tab_choose": ("#FFF27A", "#FFC53D", "#C7711A"),
    "tab_hot": ("#FFB23D", "#FF3D5A", "#B0103E"),
}


def _tab(path, name):
    """A tab of the strip, 190x110: a chunky pill with a depth edge; the hot one carries a flame."""
    top, bot, depth = _TABS[name]
    s = Svg(190, 110)
    s.path(rrect(2, 2, 186, 106, 36), fill=OUTLINE)
    s.path(rrect(8, 18, 174, 84, 30), fill=depth)
    face = s.lin("face", 0, 8, 0, 90, [(0, top), (1, bot)])
    s.path(rrect(8, 8, 174, 84, 30), fill=face)
    gloss = s.lin("gloss", 0, 12, 0, 44, [(0, "#FFFFFF", 0.6), (1, "#FFFFFF", 0.08)])
    s.path(rrect(20, 12, 150, 30, 15), fill=gloss)
    s.ellipse(36, 24, 9, 4.5, fill="#FFFFFF", opacity=0.7, transform="rotate(-14 36 24)")
    if name == "tab_hot":
        flame = "M160,20 C170,32 176,42 172,54 C169,64 160,70 150,70 C140,70 132,62 133,52 C134,44 140,40 142,32 C148,38 150,44 150,48 C154,40 156,30 160,20 Z"
        s.path(flame, fill=OUTLINE, stroke=OUTLINE, stroke_width=8, stroke_linejoin="round")
        fg = s.lin("flame", 0, 20, 0, 70, [(0, "#FFF27A"), (1, "#FF8A3D")])
        s.path(flame, fill=fg)
    s.save(path)


def _tab_glow(path, strong):
    """The light behind the hot tab, 260x170: a soft ember glow, stronger with sparks when it is chosen."""
    s = Svg(260, 170)
    a = 0.7 if strong else 0.38
    glow = s.rad("glow", 130, 85, 130, [(0, "#FFB23D", a), (0.45, "#FF3D5A", a * 0.45), (1, "#FF3D5A", 0.0)],
                 extra=' gradientTransform="translate(130 85) scale(1 0.65) translate(-130 -85)"')
    s.ellipse(130, 85, 130, 85, fill=glow)
    if strong:
        for x, y, r in ((30, 40, 5), (232, 52, 4), (214, 140, 5), (46, 128, 4), (130, 12, 4)):
            s.path(star_path(x, y, r * 2.2, r * 0.9, points=4, rot=-90), fill="#FFF4C2", opacity=0.9)
    s.save(path)


def _list_arrow(path, right):
    """A small round cyan button with a white chevron, 96x96; the difficulty switch's steps."""
    s = Svg(96, 96)
    s.circle(48, 50, 44, fill=OUTLINE)
    s.circle(48, 54, 38, fill="#0A86C2")
    face = s.lin("face", 0, 10, 0, 86, [(0, "#7FF3FF"), (1, "#19CFF5")])
    s.circle(48, 47, 38, fill=face)
    s.ellipse(34, 28, 11, 5.5, fill="#FFFFFF", opacity=0.6, transform="rotate(-30 34 28)")
    chevron = [(40, 28), (62, 48), (40, 68)] if right else [(56, 28), (34, 48), (56, 68)]
    d = poly(chevron, close=False)
    s.path(d, fill="none", stroke=OUTLINE, stroke_width=17, stroke_linecap="round", stroke_linejoin="round",
           transform="translate(0 3)", stroke_opacity=0.5)
    s.path(d, fill="none", stroke="#FFFFFF", stroke_width=12, stroke_linecap="round", stroke_linejoin="round")
    s.save(path)


def _lock_body(path):
    """The padlock's case, 200x170: warm gold with a keyhole."""
    s = Svg(200, 170)
    s.path(rrect(4, 4, 192, 162, 44), fill=OUTLINE)
    s.path(rrect(12, 24, 176, 136, 36), fill="#C7711A")
    face = s.lin("face", 0, 12, 0, 150, [(0, "#FFF0A0"), (0.5, "#FFC93A"), (1, "#F29A1F")])
    s.path(rrect(12, 12, 176, 136, 36), fill=face)
    s.path(rrect(26, 20, 148, 34, 17), fill="#FFFFFF", opacity=0.35)
    hole = "M100,58 C112,58 120,66 120,78 C120,86 116,92 110,95 L116,124 L84,124 L90,95 C84,92 80,86 80,78 C80,66 88,58 100,58 Z"
    s.path(hole, fill=OUTLINE, transform="translate(0 2)", opacity=0.35)
    s.path(hole, fill="#2B0B4A")
    s.circle(38, 120, 6, fill="#FFF6C8", opacity=0.8)
    s.save(path)


def _lock_shackle(path):
    """The padlock's shackle, 150x150: a thick silver arc whose legs end at the bottom edge."""
    s = Svg(150, 150)
    arc = "M24,150 L24,70 C24,34 46,12 75,12 C104,12 126,34 126,70 L126,150"
    s.path(arc, fill="none", stroke=OUTLINE, stroke_width=38, stroke_linecap="butt")
    metal = s.lin("metal", 0, 0, 150, 0, [(0, "#9AA0B8"), (0.35, "#F4F6FF"), (0.7, "#C9CDE0"), (1, "#7E8499")])
    s.path(arc, fill="none", stroke=metal, stroke_width=24, stroke_linecap="butt")
    s.path("M38,80 C38,50 54,30 72,27", fill="none", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round",
           stroke_opacity=0.8)
    s.save(path)


def _lock_rig(path):
    """The padlock as a cut-out rig: 'idle' rattles it now and then; 'unlock' shakes it, lifts and swings the
    shackle open (the 'Effect' event, when the sparkle bursts) and lets the lock swell and fade away."""
    rig = {
        "bones": [
            {"name": "root"},
            {"name": "lock", "parent": "root", "y": 0.45},
            {"name": "body", "parent": "lock"},
            {"name": "shackle", "parent": "lock", "x": 0.25, "y": 0.12},
        ],
        "slots": [
            {"name": "shackle", "bone": "shackle", "attachment": "shackle",
             "attachments": {"shackle": {"image": "art/ui/lock_shackle.svg", "width": 0.75, "height": 0.75,
                                         "pivotX": 0.84, "pivotY": 0.0, "x": 0, "y": 0}}},
            {"name": "body", "bone": "body", "attachment": "body",
             "attachments": {"body": {"image": "art/ui/lock_body.svg", "width": 1.0, "height": 0.85,
                                      "pivotX": 0.5, "pivotY": 0.5, "x": 0, "y": -0.2}}},
        ],
        "animations": {
            "idle": {
                "duration": 2.4, "loop": True,
                "bones": {"lock": {"rotation": [
                    {"time": 0, "value": 0}, {"time": 1.9, "value": 0, "curve": "ease"},
                    {"time": 2.0, "value": -7, "curve": "ease"}, {"time": 2.12, "value": 6, "curve": "ease"},
                    {"time": 2.24, "value": -3, "curve": "ease"}, {"time": 2.4, "value": 0}]}},
            },
            "unlock": {
                "duration": 1.0, "loop": False,
                "bones": {
                    "lock": {
                        "rotation": [{"time": 0, "value": 0}, {"time": 0.06, "value": -10}, {"time": 0.12, "value": 10},
                                     {"time": 0.18, "value": -8}, {"time": 0.24, "value": 6}, {"time": 0.3, "value": 0}],
                        "scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.55, "x": 1, "y": 1, "curve": "ease"},
                                  {"time": 0.72, "x": 1.25, "y": 1.25, "curve": "ease"},
                                  {"time": 1.0, "x": 0.6, "y": 0.6}],
                    },
                    "shackle": {
                        "position": [{"time": 0, "x": 0, "y": 0}, {"time": 0.3, "x": 0, "y": 0, "curve": "ease"},
                                     {"time": 0.42, "x": 0, "y": 0.2}],
                        "rotation": [{"time": 0, "value": 0}, {"time": 0.42, "value": 0, "curve": "ease"},
                                     {"time": 0.56, "value": 40}],
                    },
                },
                "slots": {
                    "body": {"color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 0.65, "color": "FFFFFFFF"},
                                       {"time": 0.95, "color": "FFFFFF00"}]},
                    "shackle": {"color": [{"time": 0, "color": "FFFFFFFF"}, {"time": 0.65, "color": "FFFFFFFF"},
                                          {"time": 0.95, "color": "FFFFFF00"}]},
                },
                "events": [{"time": 0.42, "name": "Effect"}],
            },
        },
    }
    with open(path, "w") as f:
        _json.dump(rig, f, indent=1)
        f.write("\n")


def _sparkle(path):
    """One spark of the unlock burst, 64x64: a four-pointed star with a warm halo."""
    s = Svg(64, 64)
    halo = s.rad("halo", 32, 32, 32, [(0, "#FFF4C2", 0.7), (0.5, "#FFD23F", 0.25), (1, "#FFD23F", 0.0)])
    s.circle(32, 32, 32, fill=halo)
    s.path(star_path(32, 32, 28, 7, points=4, rot=-90), fill="#FFFFFF")
    s.path(star_path(32, 32, 14, 4, points=4, rot=-45), fill="#FFF27A", opacity=0.9)
    s.save(path)


def _icon_best(path):
    """The crown in front of a best score, 96x80."""
    s = Svg(96, 80)
    crown = "M10,26 L30,44 L48,12 L66,44 L86,26 L80,70 L16,70 Z"
    s.path(crown, fill=OUTLINE, stroke=OUTLINE, stroke_width=12, stroke_linejoin="round", transform="translate(0 3)")
    s.path(crown, fill=OUTLINE, stroke=OUTLINE, stroke_width=12, stroke_linejoin="round")
    g = s.lin("crown", 0, 12, 0, 70, [(0, "#FFF27A"), (1, "#FFC53D")])
    s.path(crown, fill=g)
    s.path(rrect(16, 58, 64, 12, 4), fill="#F29A1F")
    for x in (10, 48, 86):
        s.circle(x, 24 if x != 48 else 10, 6, fill="#FF3EA5", stroke=OUTLINE, stroke_width=3)
    s.path("M24,50 L36,56", stroke="#FFFFFF", stroke_width=5, stroke_linecap="round", stroke_opacity=0.7, fill="none")
    s.save(path)


def _gift_rays(path):
    """The turning sunburst behind a gifted song's boss, 800x800."""
    s = Svg(800, 800)
    c = 400
    wedges = []
    for k in range(16):
        a0 = _math.radians(k * 22.5 - 4)
        a1 = _math.radians(k * 22.5 + 4)
        wedges.append(f"M{c},{c} L{n(c + 400 * _math.cos(a0))},{n(c + 400 * _math.sin(a0))} "
                      f"L{n(c + 400 * _math.cos(a1))},{n(c + 400 * _math.sin(a1))} Z")
    fade = s.rad("fade", c, c, 400, [(0, "#FFF27A", 0.55), (0.6, "#FFD23F", 0.18), (1, "#FFD23F", 0.0)])
    s.path(" ".join(wedges), fill=fade)
    glow = s.rad("glow", c, c, 260, [(0, "#FF7AD0", 0.45), (1, "#B44CFF", 0.0)])
    s.circle(c, c, 260, fill=glow)
    s.save(path)


def _list_fade(path):
    """The soft edge where rows slide off the bottom of the screen, 1080x160."""
    s = Svg(1080, 160)
    fade = s.lin("fade", 0, 0, 0, 160, [(0, "#07031C", 0.0), (1, "#07031C", 0.85)])
    s.rect(0, 0, 1080, 160, fill=fade)
    s.save(path)


def song_list(out):
    _list_row(f"{out}/ui/list_row.svg")
    _list_fade(f"{out}/ui/list_fade_bottom.svg")
    for variant in _NEON:
        _list_frame(f"{out}/ui/list_frame_{variant}.svg", variant)
    for name in _TABS:
        _tab(f"{out}/ui/{name}.svg", name)
    _tab_glow(f"{out}/ui/tab_hot_glow.svg", False)
    _tab_glow(f"{out}/ui/tab_hot_glow_choose.svg", True)
    _list_arrow(f"{out}/ui/list_arrow_left.svg", False)
    _list_arrow(f"{out}/ui/list_arrow_right.svg", True)
    _lock_body(f"{out}/ui/lock_body.svg")
    _lock_shackle(f"{out}/ui/lock_shackle.svg")
    _lock_rig(f"{out}/ui/lock.rig.json")
    _sparkle(f"{out}/ui/sparkle.svg")
    _icon_best(f"{out}/ui/icon_best.svg")
    _gift_rays(f"{out}/ui/gift_rays.svg")
