"""Chunky stroke lettering for the gameplay popups and the combo digits.

Every glyph is a set of centre lines on a 220-unit cap height, drawn with a thick round stroke, so the
letters come out as bubbly marker strokes that stay the same weight at any size. A word is drawn layer
by layer over all its letters (shadow, sticker rim, outline, face, gloss), as the logo is, so it reads
as one piece."""
from svg import *
import math

H = 220          # cap height in glyph units
W = 54           # face stroke
OUT_W = W + 30   # deep purple outline: 15 units beyond the face
RIM_W = W + 52   # light sticker rim: 11 beyond the outline
T, B, M = 27, 193, 110   # the centre lines' top, bottom and middle (a stroke's half width in)

OUT = "#2B0B4A"
OUT_SIDE = "#1A0630"
SHADOW = "#12031F"

# (advance width, [(path, closed)]): closed paths also fill their inside with the outline colour,
# so counters read dark as in the logo.
GLYPHS = {
    "S": (174, [("M144,52 C132,33 112,27 88,27 C52,27 28,42 28,68 C28,96 54,104 88,110 "
                 "C124,116 148,126 148,152 C148,180 122,193 88,193 C60,193 38,186 26,166", False)]),
    "I": (60, [("M30,27 L30,193", False)]),
    "C": (176, [("M150,58 C138,37 116,27 94,27 C54,27 28,60 28,110 C28,160 54,193 94,193 "
                 "C116,193 138,183 150,162", False)]),
    "K": (172, [("M28,27 L28,193", False), ("M146,27 L40,124", False), ("M74,96 L148,193", False)]),
    "!": (60, [("M30,27 L30,118", False), ("M30,188 L30,192", False)]),
    "G": (180, [("M152,58 C140,37 118,27 94,27 C54,27 28,60 28,110 C28,160 54,193 94,193 "
                 "C128,193 154,174 154,138 L154,116 L104,116", False)]),
    "O": (188, [("M94,27 C140,27 160,64 160,110 C160,156 140,193 94,193 C48,193 28,156 28,110 "
                 "C28,64 48,27 94,27 Z", True)]),
    "D": (190, [("M28,27 L28,193 L84,193 C136,193 164,160 164,110 C164,60 136,27 84,27 Z", True)]),
    "B": (186, [("M28,193 L28,27 L98,27 C130,27 148,42 148,68 C148,94 130,106 98,106 L104,106 "
                 "C140,106 160,124 160,150 C160,178 140,193 104,193 Z", True), ("M28,106 L102,106", False)]),
    "A": (200, [("M24,193 L100,27 L176,193", False), ("M58,146 L142,146", False)]),
    "M": (206, [("M28,193 L28,27 L103,128 L178,27 L178,193", False)]),
    "E": (160, [("M134,27 L28,27 L28,193 L134,193", False), ("M28,110 L116,110", False)]),
    "H": (182, [("M28,27 L28,193", False), ("M154,27 L154,193", False), ("M28,110 L154,110", False)]),
    "R": (188, [("M28,193 L28,27 L100,27 C134,27 156,46 156,76 C156,106 134,124 100,124 L28,124", False),
                ("M98,124 L160,193", False)]),
    "Y": (180, [("M26,27 L90,112 L154,27", False), ("M90,112 L90,193", False)]),
    "T": (170, [("M26,27 L144,27", False), ("M85,27 L85,193", False)]),
    "X": (178, [("M28,27 L150,193", False), ("M150,27 L28,193", False)]),
    "?": (160, [("M28,62 C34,38 56,27 82,27 C114,27 134,44 134,70 C134,96 112,104 92,114 "
                 "C82,119 80,122 80,124", False), ("M80,188 L80,192", False)]),
    "0": (176, [("M88,27 C130,27 148,64 148,110 C148,156 130,193 88,193 C46,193 28,156 28,110 "
                 "C28,64 46,27 88,27 Z", True)]),
    "1": (128, [("M30,58 L78,27 L78,193", False)]),
    "2": (172, [("M30,64 C36,40 60,27 86,27 C118,27 142,44 142,72 C142,100 120,116 94,136 L30,193 L146,193",
                 False)]),
    "3": (172, [("M30,48 C44,33 64,27 86,27 C118,27 140,42 140,68 C140,94 118,107 88,107 "
                 "C122,107 146,122 146,151 C146,180 120,193 86,193 C62,193 40,186 26,168", False)]),
    "4": (176, [("M118,193 L118,27 L26,146 L152,146", False)]),
    "5": (172, [("M142,27 L46,27 L38,100 C54,93 70,90 86,90 C122,90 146,110 146,142 "
                 "C146,174 122,193 86,193 C60,193 40,186 26,168", False)]),
    "6": (176, [("M138,42 C124,31 108,27 90,27 C50,27 28,64 28,114 C28,164 50,193 90,193 "
                 "C124,193 148,172 148,141 C148,110 124,90 92,90 C64,90 42,102 30,124", False)]),
    "7": (168, [("M28,27 L142,27 L70,193", False)]),
    "8": (176, [("M88,27 C116,27 134,42 134,66 C134,90 116,104 88,104 C60,104 42,90 42,66 "
                 "C42,42 60,27 88,27 Z", True),
                ("M88,104 C122,104 146,122 146,149 C146,176 122,193 88,193 C54,193 30,176 30,149 "
                 "C30,122 54,104 88,104 Z", True)]),
    "9": (176, [("M38,178 C52,189 68,193 86,193 C126,193 148,156 148,106 C148,56 126,27 86,27 "
                 "C52,27 28,48 28,79 C28,110 52,130 84,130 C112,130 134,118 146,96", False)]),
}
KERN = {"!": 4}


def layout(word, scale, cx, cy, tilt=2.5, bounce=7, lean=-9, arch=1800, spacing=6):
    """Transforms that place each glyph of `word` on a gentle arch, centred on (cx, cy)."""
    widths = [GLYPHS[ch][0] for ch in word]
    gaps = [0] + [spacing + KERN.get(ch, 0) for ch in word[1:]]
    total = sum(widths) + sum(gaps)
    x = -total / 2
    out = []
    for i, (ch, w) in enumerate(zip(word, widths)):
        x += gaps[i]
        mid = (x + w / 2) * scale
        ang = math.asin(max(-1.0, min(1.0, mid / arch))) if arch else 0
        px = cx + (arch * math.sin(ang) if arch else mid)
        py = cy - (arch * math.cos(ang) - arch if arch else 0)
        b = (-1) ** i * bounce
        r = math.degrees(ang) + (-1) ** i * tilt
        out.append(f"translate({n(px)} {n(py + b)}) rotate({n(r)}) skewX({n(lean)}) scale({scale:g}) "
                   f"translate({n(-w / 2)} {n(-H / 2)})")
        x += w
    return out


def extent(word, scale, spacing=6):
    """Width and height, in output units, that the word with every layer needs around its centre."""
    widths = [GLYPHS[ch][0] for ch in word]
    total = sum(widths) + sum(spacing + KERN.get(ch, 0) for ch in word[1:])
    return (total + RIM_W + 60) * scale, (H + RIM_W + 70) * scale


def draw(s, word, ts, face, gloss, rim="#FFF3FB", rim_side="#C99BEF", shadow=(8, 24)):
    """Draws `word` with the transforms from layout(): face and gloss are paint references."""
    strokes = [(t, GLYPHS[ch][1]) for t, ch in zip(ts, word)]

    def layer(col, width, dx=0, dy=0, fill_closed=True, op=None):
        if dx or dy:
            s.open(transform=f"translate({n(dx)} {n(dy)})")
        for t, paths in strokes:
            for d, closed in paths:
                s.path(d, transform=t, fill=col if closed and fill_closed else "none", stroke=col,
                       stroke_width=width, stroke_linecap="round", stroke_linejoin="round", opacity=op)
        if dx or dy:
            s.close()

    if shadow:
        layer(SHADOW, RIM_W, shadow[0], shadow[1], op=0.7)
    if rim:
        layer(rim_side, RIM_W, 0, 10)
        layer(rim, RIM_W)
    layer(OUT_SIDE, OUT_W, 0, 9)
    layer(OUT, OUT_W)
    for t, paths in strokes:
        for d, closed in paths:
            s.path(d, transform=t, fill="none", stroke=face, stroke_width=W, stroke_linecap="round",
                   stroke_linejoin="round")
    for t, paths in strokes:
        for d, closed in paths:
            s.path(d, transform=t, fill="none", stroke=gloss, stroke_width=W - 16, stroke_linecap="round",
                   stroke_linejoin="round")


def face_paint(s, gid, stops):
    """A face gradient in glyph units, top to bottom."""
    return s.lin(gid, 0, T - W / 2, 0, B + W / 2, stops)


def gloss_paint(s, gid):
    # a lit band over the top of every stroke, cut sharply a little above the middle
    return s.lin(gid, 0, T - W / 2, 0, B + W / 2,
                 [(0, "#FFFFFF", 0.65), (0.36, "#FFFFFF", 0.2), (0.37, "#FFFFFF", 0.0), (1, "#FFFFFF", 0.0)])


def word_svg(path, word, scale, stops, rim="#FFF3FB", rim_side="#C99BEF", tilt=2.5, bounce=7, arch=1800):
    w, h = extent(word, scale)
    s = Svg(int(math.ceil(w)), int(math.ceil(h)))
    face = face_paint(s, "face", stops)
    gloss = gloss_paint(s, "gloss")
    ts = layout(word, scale, w / 2, h / 2 - 8 * scale, tilt=tilt, bounce=bounce * scale / 0.6, arch=arch)
    draw(s, word, ts, face, gloss, rim=rim, rim_side=rim_side, shadow=(8 * scale, 22 * scale))
    s.save(path)
    return s.w, s.h
