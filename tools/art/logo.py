from svg import *
import math

H = 220  # cap height in letter units

# Each letter: (width, fill path with counters as extra subpaths, evenodd)
def letter_Q():
    o = "M100,0 C168,0 200,42 200,110 C200,178 168,220 100,220 C32,220 0,178 0,110 C0,42 32,0 100,0 Z"
    c = "M100,60 C126,60 138,78 138,110 C138,142 126,160 100,160 C74,160 62,142 62,110 C62,78 74,60 100,60 Z"
    return 200, o, c

def letter_Q_tail():
    # the Q's tail is a quaver flag: it leaves the bowl and curls like a note's flag
    return ("M118,158 L162,136 C170,166 192,180 214,196 C240,214 246,246 226,272 "
            "C230,248 220,234 198,226 C164,214 136,194 118,158 Z")

def letter_U():
    return 176, ("M0,0 H62 V128 C62,150 72,160 88,160 C104,160 114,150 114,128 V0 H176 V132 "
                 "C176,190 142,222 88,222 C34,222 0,190 0,132 Z"), ""

def letter_A():
    w, s, top = 204, 54, 60
    x0 = (w - top) / 2
    k = x0 / H
    il = lambda y: x0 - k * y + s
    ir = lambda y: w - il(y)
    ya = (il(0) - ir(0)) / (2 * k)
    cb0, cb1 = 146, 188
    o = poly([(x0, 0), (x0 + top, 0), (w, H), (ir(H), H), (ir(cb1), cb1), (il(cb1), cb1), (il(H), H), (0, H)])
    c = poly([(w / 2, ya), (ir(cb0), cb0), (il(cb0), cb0)])
    return w, o, c

def letter_V():
    return 204, poly([(0, 0), (64, 0), (102, 116), (140, 0), (204, 0), (128, H), (76, H)]), ""

def letter_E():
    return 150, poly([(0, 0), (150, 0), (150, 56), (62, 56), (62, 84), (134, 84), (134, 136), (62, 136),
                      (62, 164), (150, 164), (150, H), (0, H)]), ""

def letter_R():
    o = "M0,0 H110 C160,0 188,28 188,74 C188,108 172,130 148,140 L194,220 H124 L88,152 H62 V220 H0 Z"
    c = "M62,46 H104 C120,46 128,60 128,76 C128,92 120,106 104,106 H62 Z"
    return 194, o, c

LETTERS = [letter_Q, letter_U, letter_A, letter_V, letter_E, letter_R, letter_A]
KERN = [0, -2, -10, -14, -2, -2, -10]

OUT = "#2B0B4A"
SCALE = 0.68
ARCH = 2600
OUT_W = 30
RIM_W = 48
SHADOW = "#12031F"
RIM = "#FFF3FB"
RIM_SIDE = "#C99BEF"
OUT_SIDE = "#1A0630"


def layout(scale, cx, cy, radius):
    """Place letters on a gentle arch: returns (transform, width) per letter."""
    widths = [f()[0] for f in LETTERS]
    total = sum(widths) + sum(KERN)
    x = -total / 2
    out = []
    for i, w in enumerate(widths):
        x += KERN[i]
        mid = (x + w / 2) * scale
        ang = math.asin(mid / radius)
        px = cx + radius * math.sin(ang)
        py = cy - radius * math.cos(ang) + radius
        bounce = (-1) ** i * 7
        rot = math.degrees(ang) + (-1) ** i * 2.5
        t = (f"translate({n(px)} {n(py + bounce)}) rotate({n(rot)}) scale({scale:g}) "
             f"translate({n(-w / 2)} {n(-H / 2)})")
        out.append(t)
        x += w
    return out


def mini_arrow(s, lane, tx, ty, scale, gid):
    import arrows
    light, mid, dark = arrows.LANES[lane]
    s.open(transform=f"translate({n(tx)} {n(ty)}) scale({scale:g}) rotate({arrows.ROT[lane]} 80 80)")
    arrows.arrow_layers(s, arrows.ARROW, light, mid, dark, gid)
    s.close()


def eighth_note(s, x, y, scale, rot, col, gid):
    note = ("M30,0 L44,-4 C46,10 58,14 66,24 C74,34 72,48 64,56 C66,44 58,34 44,32 L44,74 "
            "C44,88 32,98 18,98 C6,98 -2,90 0,80 C2,68 14,62 30,64 Z")
    t = f"translate({n(x)} {n(y)}) rotate({n(rot)}) scale({scale:g})"
    s.path(note, transform=t, fill=OUT, stroke=OUT, stroke_width=16, stroke_linejoin="round")
    g = s.lin(gid, 0, -4, 0, 98, [(0, "#FFFFFF"), (1, col)])
    s.path(note, transform=t, fill=g)


def sparkle(s, x, y, r, col, op=1.0):
    k = r * 0.22
    d = (f"M{n(x)},{n(y - r)} Q{n(x + k)},{n(y - k)} {n(x + r)},{n(y)} Q{n(x + k)},{n(y + k)} {n(x)},{n(y + r)} "
         f"Q{n(x - k)},{n(y + k)} {n(x - r)},{n(y)} Q{n(x - k)},{n(y - k)} {n(x)},{n(y - r)} Z")
    s.path(d, fill=col, opacity=op)


def make(path):
    s = Svg(1000, 420)
    fill = s.lin("fill", 0, 0, 0, H, [(0, "#FFF27A"), (0.35, "#FFC53D"), (0.7, "#FF7A7A"), (1, "#FF3EA5")])
    vfill = s.lin("vfill", 0, 0, 0, H, [(0, "#C8FCFF"), (0.45, "#3FDDFF"), (1, "#1A8CF0")])
    gloss = s.lin("gloss", 0, 0, 0, H, [(0, "#FFFFFF", 0.7), (0.42, "#FFFFFF", 0.18), (0.43, "#FFFFFF", 0.0), (1, "#FFFFFF", 0.0)])
    ts = layout(SCALE, 500, 146, ARCH)
    letters = [f() for f in LETTERS]
    tail = letter_Q_tail()

    # plate under the word with the four lane arrows
    pw, ph, py = 330, 78, 312
    px = 500 - pw / 2
    s.path(rrect(px - 1, py + 8, pw + 14, ph + 14, ph / 2 + 7), fill=SHADOW)
    s.path(rrect(px - 7, py - 1, pw + 14, ph + 14, ph / 2 + 7), fill=RIM_SIDE)
    s.path(rrect(px - 7, py - 7, pw + 14, ph + 14, ph / 2 + 7), fill=RIM)
    s.path(rrect(px, py + 6, pw, ph, ph / 2), fill=OUT_SIDE)
    s.path(rrect(px, py, pw, ph, ph / 2), fill=OUT)
    plate = s.lin("plate", 0, py + 6, 0, py + ph - 6, [(0, "#5B2AA8"), (1, "#3A1577")])
    s.path(rrect(px + 7, py + 7, pw - 14, ph - 14, ph / 2 - 7), fill=plate)
    for k, lane in enumerate(("left", "down", "up", "right")):
        mini_arrow(s, lane, px + 30 + k * 70, py + 6, 0.42, f"a{k}")

    def layer(col, width, dx=0, dy=0):
        if dx or dy:
            s.open(transform=f"translate({dx} {dy})")
        for t, (w, o, c) in zip(ts, letters):
            s.path(o, transform=t, fill=col, stroke=col, stroke_width=width, stroke_linejoin="round")
        s.path(tail, transform=ts[0], fill=col, stroke=col, stroke_width=width, stroke_linejoin="round")
        if dx or dy:
            s.close()

    # Shadow and both outlines go down for every letter before any face, so the word reads as one piece.
    layer(SHADOW, RIM_W, 8, 26)
    layer(RIM_SIDE, RIM_W, 0, 12)
    layer(RIM_SIDE, RIM_W, 0, 6)
    layer(RIM, RIM_W)
    layer(OUT_SIDE, OUT_W, 0, 10)
    layer(OUT_SIDE, OUT_W, 0, 5)
    layer(OUT, OUT_W)
    for i, (t, (w, o, c)) in enumerate(zip(ts, letters)):
        f = vfill if i == 3 else fill
        d = o + (" " + c if c else "")
        if i == 0:
            s.path(tail, transform=t, fill=fill)
        s.path(d, transform=t, fill=f, fill_rule="evenodd")
        s.path(d, transform=t, fill=gloss, fill_rule="evenodd")
        if c:
            s.path(c, transform=t, fill="none", stroke=OUT, stroke_width=OUT_W / 2, stroke_linejoin="round")

    eighth_note(s, 26, 20, 0.85, -16, "#FF5FC0", "n1")
    eighth_note(s, 912, 18, 0.72, 14, "#3FDDFF", "n2")
    sparkle(s, 128, 34, 16, "#FFF27A")
    sparkle(s, 880, 132, 12, "#FFFFFF", 0.9)
    sparkle(s, 300, 30, 10, "#FFFFFF", 0.85)
    sparkle(s, 700, 22, 14, "#FFF27A")
    sparkle(s, 150, 330, 12, "#3FDDFF")
    sparkle(s, 850, 350, 16, "#FF5FC0")
    s.save(path)
