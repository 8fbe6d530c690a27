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


def make(out):
    for name in BUTTONS:
        button(name, f"{out}/ui/button_{name}.svg")
    bar_frame(f"{out}/ui/bar_frame.svg")
    bar_fill(f"{out}/ui/bar_fill.svg")
    panel(f"{out}/ui/panel.svg")
    coin(f"{out}/ui/icon_coin.svg")
    heart(f"{out}/ui/icon_heart.svg")
