"""The song session's art: notes, receptors, holds, hit bursts, rating words, combo digits, the health
bar, the lane pads and the countdown. Usage: gameplay.py [OUT_DIR] (default assets/art/gameplay)."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import *
import arrows
import lettering

LANES = ("left", "down", "up", "right")
ROT = arrows.ROT
COLOURS = arrows.LANES
EDGE = arrows.EDGE
WHITE = "#FFFFFF"

# Every lane's note is the arrow pointing its way, with a tail and a gem of its own, so the lanes read
# apart by shape as well as by colour: a plain tail and a star (left), a round tail and an orb (down),
# a swallow tail and a diamond (up), a flared tail and a heart (right). Drawn pointing left in a 160
# box, then turned.
HEAD = [(14, 80), (76, 18), (88, 30), (88, 56)]
HEAD_END = [(88, 104), (88, 130), (76, 142)]
HEAD_R = [10, 8, 6, 5]
HEAD_END_R = [5, 6, 8]
TAILS = {
    "left": ([(146, 56), (146, 104)], [9, 9]),
    "down": ([(122, 56), (138, 60), (146, 80), (138, 100), (122, 104)], [6, 10, 12, 10, 6]),
    "up": ([(146, 52), (130, 80), (146, 108)], [7, 5, 7]),
    "right": ([(120, 56), (146, 44), (146, 116), (120, 104)], [6, 8, 8, 6]),
}
GEM_AT = (100, 80)  # the gem's centre on the left-pointing arrow, before turning
GEM_R = 25


def outline(lane):
    pts, rs = TAILS[lane]
    return HEAD + pts + HEAD_END, HEAD_R + rs + HEAD_END_R


def turned(lane, x, y):
    a = math.radians(ROT[lane])
    dx, dy = x - 80, y - 80
    return 80 + dx * math.cos(a) - dy * math.sin(a), 80 + dx * math.sin(a) + dy * math.cos(a)


def gem_path(lane, cx, cy, r):
    if lane == "left":  # five-point star
        pts = []
        for k in range(10):
            a = math.radians(-90 + 36 * k)
            rr = r * (1.0 if k % 2 == 0 else 0.48)
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a) + r * 0.08))
        return rounded_poly(pts, 2.5)
    if lane == "down":  # orb
        return circle_d(cx, cy, r * 0.86)
    if lane == "up":  # diamond
        return rounded_poly([(cx, cy - r), (cx + r * 0.78, cy), (cx, cy + r), (cx - r * 0.78, cy)], 4)
    k = r * 0.95  # heart
    return (f"M{n(cx)},{n(cy + k * 0.92)} C{n(cx - k * 0.3)},{n(cy + k * 0.6)} {n(cx - k * 1.05)},{n(cy + k * 0.15)} "
            f"{n(cx - k * 1.0)},{n(cy - k * 0.3)} C{n(cx - k * 0.95)},{n(cy - k * 0.85)} {n(cx - k * 0.25)},{n(cy - k * 0.95)} "
            f"{n(cx)},{n(cy - k * 0.45)} C{n(cx + k * 0.25)},{n(cy - k * 0.95)} {n(cx + k * 0.95)},{n(cy - k * 0.85)} "
            f"{n(cx + k * 1.0)},{n(cy - k * 0.3)} C{n(cx + k * 1.05)},{n(cy + k * 0.15)} {n(cx + k * 0.3)},{n(cy + k * 0.6)} "
            f"{n(cx)},{n(cy + k * 0.92)} Z")


def gem(s, lane, gid, light, dark, scale=1.0):
    cx, cy = turned(lane, *GEM_AT)
    r = GEM_R * scale
    d = gem_path(lane, cx, cy, r)
    s.path(d, fill=EDGE, stroke=EDGE, stroke_width=9 * scale, stroke_linejoin="round")
    g = s.rad(gid, cx - r * 0.3, cy - r * 0.35, r * 1.4, [(0, WHITE), (0.45, light), (1, dark)])
    s.path(d, fill=g)
    s.ellipse(cx - r * 0.32, cy - r * 0.38, r * 0.26, r * 0.15, fill=WHITE, opacity=0.85,
              transform=f"rotate(-30 {n(cx - r * 0.32)} {n(cy - r * 0.38)})")


def arrow_body(s, lane, gid, light, mid, dark, ring=WHITE, edge=EDGE):
    pts, rs = outline(lane)
    d = rounded_poly(pts, rs)
    t = f"rotate({ROT[lane]} 80 80)" if ROT[lane] else None
    s.path(d, transform=t, fill=edge, stroke=edge, stroke_width=24, stroke_linejoin="round")
    s.path(d, transform=t, fill=ring, stroke=ring, stroke_width=12, stroke_linejoin="round")
    g = s.rad(gid, 80, 80, 70, [(0, light), (0.5, mid), (1, dark)])
    s.path(d, transform=t, fill=g)
    s.path(rounded_poly(inset(pts, 7), [r * 0.6 for r in rs]), transform=t, fill="none", stroke=WHITE,
           stroke_width=3, stroke_opacity=0.45, stroke_linejoin="round")
    # soft light on the head, symmetric about the arrow's axis
    tip = inset(HEAD + [(88, 104), (88, 130), (76, 142)], 16)
    s.path(rounded_poly(tip[:3] + [(tip[3][0], 80)] + tip[4:], 4), transform=t, fill=WHITE, opacity=0.18)


def note(lane, path):
    s = Svg(160, 160)
    light, mid, dark = COLOURS[lane]
    arrow_body(s, lane, "fill", light, mid, dark)
    gem(s, lane, "gem", "#FFFFFF" if lane == "left" else light, mid)
    s.save(path)


def receptor(lane, path, state):
    """idle: grey, the lane's shape only; pressed: pushed in and lit dimly; confirm: the hit flash."""
    s = Svg(160, 160)
    light, mid, dark = COLOURS[lane]
    pts, rs = outline(lane)
    t = f"rotate({ROT[lane]} 80 80)" if ROT[lane] else None
    if state == "confirm":
        # glow tubes hugging the arrow, inside the box so the picture keeps the note's size
        d = rounded_poly(inset(pts, 4), rs)
        for w, op in ((22, 0.12), (14, 0.25)):
            s.path(d, transform=t, fill="none", stroke=light, stroke_width=w, stroke_opacity=op, stroke_linejoin="round")
        arrow_body(s, lane, "fill", WHITE, light, mid)
        gem(s, lane, "gem", WHITE, light)
        s.save(path)
        return
    k = 0.9 if state == "pressed" else 1.0
    s.open(transform=f"translate({n(80 - 80 * k)} {n(80 - 80 * k)}) scale({k:g})")
    d = rounded_poly(pts, rs)
    cx, cy = turned(lane, *GEM_AT)
    if state == "idle":
        s.path(d, transform=t, fill=EDGE, fill_opacity=0.55, stroke=EDGE, stroke_opacity=0.55, stroke_width=24,
               stroke_linejoin="round")
        s.path(d, transform=t, fill="none", stroke="#C9C2DA", stroke_width=12, stroke_linejoin="round")
        s.path(d, transform=t, fill="#3A3352", fill_opacity=0.6)
        s.path(rounded_poly(inset(pts, 10), [r * 0.5 for r in rs]), transform=t, fill="none", stroke="#8E87A3",
               stroke_width=4, stroke_linejoin="round")
        s.path(gem_path(lane, cx, cy, GEM_R * 0.8), fill="none", stroke="#8E87A3", stroke_width=4,
               stroke_linejoin="round", stroke_opacity=0.8)
    else:
        s.path(d, transform=t, fill=EDGE, stroke=EDGE, stroke_width=24, stroke_linejoin="round")
        s.path(d, transform=t, fill="none", stroke=light, stroke_width=12, stroke_linejoin="round")
        g = s.rad("fill", 80, 80, 70, [(0, mid), (1, dark)])
        s.path(d, transform=t, fill=g, fill_opacity=0.85)
        s.path(rounded_poly(inset(pts, 10), [r * 0.5 for r in rs]), transform=t, fill="none", stroke=light,
               stroke_width=4, stroke_opacity=0.7, stroke_linejoin="round")
        s.path(gem_path(lane, cx, cy, GEM_R * 0.8), fill=light, fill_opacity=0.5, stroke=WHITE, stroke_width=4,
               stroke_opacity=0.7, stroke_linejoin="round")
    s.close()
    s.save(path)


# Holds: 64 wide, stretched along their length by the game (one picture per step), so the body has no
# shading along its length. The trail is 52 wide: a dark edge, a white rim and the lane's colours.
HOLD_W, HOLD_H = 64, 64


def hold_paint(s, lane, pressed):
    light, mid, dark = COLOURS[lane]
    if pressed:
        stops = [(0, mid), (0.3, light), (0.5, WHITE), (0.7, light), (1, mid)]
    else:
        stops = [(0, dark), (0.28, mid), (0.5, light), (0.72, mid), (1, dark)]
    return s.lin("core", 14, 0, 50, 0, stops)


def hold(lane, path, pressed=False):
    s = Svg(HOLD_W, HOLD_H)
    s.rect(6, 0, 52, HOLD_H, fill=EDGE)
    s.rect(10, 0, 44, HOLD_H, fill=WHITE, fill_opacity=0.9 if not pressed else 1.0)
    s.rect(14, 0, 36, HOLD_H, fill=hold_paint(s, lane, pressed))
    s.rect(29, 0, 6, HOLD_H, fill=WHITE, fill_opacity=0.35 if not pressed else 0.6)
    s.rect(18, 0, 3, HOLD_H, fill=WHITE, fill_opacity=0.25)
    s.save(path)


def hold_end(lane, path, pressed=False):
    """The tail's last piece, its round end up (away from the receptors: the notes fall toward them)."""
    s = Svg(HOLD_W, HOLD_H)
    cx = HOLD_W / 2

    def cap(x0, x1, top):
        r = (x1 - x0) / 2
        return (f"M{n(x0)},{HOLD_H} L{n(x0)},{n(top + r)} A{n(r)},{n(r)} 0 0,1 {n(x1)},{n(top + r)} "
                f"L{n(x1)},{HOLD_H} Z")

    s.path(cap(6, 58, 4), fill=EDGE)
    s.path(cap(10, 54, 8), fill=WHITE, fill_opacity=0.9 if not pressed else 1.0)
    s.path(cap(14, 50, 12), fill=hold_paint(s, lane, pressed))
    s.path(cap(29, 35, 18), fill=WHITE, fill_opacity=0.35 if not pressed else 0.6)
    s.ellipse(cx - 7, 22, 5, 3.5, fill=WHITE, opacity=0.6, transform=f"rotate(-35 {n(cx - 7)} 22)")
    s.save(path)


def splash(lane, path):
    """The burst on a hit, 256 square, centred on the receptor: a glow, eight kite rays (long on the
    diagonals, short on the axes), a ring and a few sparks."""
    s = Svg(256, 256)
    light, mid, dark = COLOURS[lane]
    c = 128
    glow = s.rad("glow", c, c, 110, [(0, WHITE, 0.85), (0.3, light, 0.55), (0.7, mid, 0.16), (1, mid, 0)])
    s.circle(c, c, 110, fill=glow)

    def kite(a, length, half, start):
        ux, uy = math.cos(a), math.sin(a)
        return poly([(c + start * ux, c + start * uy), (c + 40 * ux - half * uy, c + 40 * uy + half * ux),
                     (c + length * ux, c + length * uy), (c + 40 * ux + half * uy, c + 40 * uy - half * ux)])

    outer = [kite(math.radians(45 * k + 45), 120 if k % 2 == 0 else 86, 15 if k % 2 == 0 else 11, 16)
             for k in range(8)]
    inner = [kite(math.radians(45 * k + 45), 100 if k % 2 == 0 else 70, 6 if k % 2 == 0 else 4, 24)
             for k in range(8)]
    s.path(" ".join(outer), fill=light, opacity=0.9, stroke=mid, stroke_width=3, stroke_linejoin="round")
    s.path(" ".join(inner), fill=WHITE, opacity=0.95)
    s.circle(c, c, 62, fill="none", stroke=light, stroke_width=9, stroke_opacity=0.45)
    s.circle(c, c, 62, fill="none", stroke=WHITE, stroke_width=3, stroke_opacity=0.8)
    for k, (dist, size) in enumerate(((104, 9), (90, 6), (112, 7), (84, 5), (98, 8), (110, 5))):
        a = math.radians(18 + 61 * k)
        lettering_sparkle(s, c + dist * math.cos(a), c + dist * math.sin(a), size, WHITE if k % 2 else light)
    core = s.rad("core", c, c, 36, [(0, WHITE, 1), (0.6, WHITE, 0.8), (1, WHITE, 0)])
    s.circle(c, c, 36, fill=core)
    s.save(path)


def lettering_sparkle(s, x, y, r, col, op=1.0):
    k = r * 0.22
    d = (f"M{n(x)},{n(y - r)} Q{n(x + k)},{n(y - k)} {n(x + r)},{n(y)} Q{n(x + k)},{n(y + k)} {n(x)},{n(y + r)} "
         f"Q{n(x - k)},{n(y + k)} {n(x - r)},{n(y)} Q{n(x - k)},{n(y - k)} {n(x)},{n(y - r)} Z")
    s.path(d, fill=col, opacity=op)


# Rating words and digits. The Shit rating shows "MEH" to the player.
WARM = [(0, "#FFF27A"), (0.35, "#FFC53D"), (0.7, "#FF7A7A"), (1, "#FF3EA5")]
RATINGS = {
    "sick": ("SICK!!", WARM),
    "good": ("GOOD", [(0, "#E2FFE9"), (0.4, "#6CF597"), (1, "#139A47")]),
    "bad": ("BAD", [(0, "#E0F8FF"), (0.45, "#4FC3FF"), (1, "#1648B0")]),
    "shit": ("MEH", [(0, "#F2EEF8"), (0.45, "#B3A8C9"), (1, "#6A5F85")]),
    "miss": ("MISS", [(0, "#FFD0D8"), (0.45, "#FF4D6A"), (1, "#A80F33")]),
}
DIGIT_FACE = [(0, "#FFFFFF"), (0.5, "#EDE6FF"), (1, "#A98CFF")]
DIGIT_SCALE = 0.5


def digit(ch, path):
    widest = max(lettering.GLYPHS[d][0] for d in "0123456789")
    w = int(math.ceil((widest + lettering.RIM_W + 24) * DIGIT_SCALE))
    h = int(math.ceil((lettering.H + lettering.RIM_W + 40) * DIGIT_SCALE))
    s = Svg(w, h)
    face = lettering.face_paint(s, "face", DIGIT_FACE)
    gloss = lettering.gloss_paint(s, "gloss")
    ts = lettering.layout(ch, DIGIT_SCALE, w / 2 - 3, h / 2 - 6, tilt=0, bounce=0, arch=0)
    lettering.draw(s, ch, ts, face, gloss, shadow=(5, 11))
    s.save(path)
    return w, h


# Health bar: the frame, and two fills of exactly its inside (x 10..890, y 10..54) that the game cuts
# at the split between the sides.
BAR_W, BAR_H = 900, 64
FILL = (10, 10, 880, 44)


def healthbar_frame(path):
    s = Svg(BAR_W, BAR_H)
    s.path(rrect(0, 0, BAR_W, BAR_H, 32), fill=lettering.OUT)
    s.path(rrect(4, 4, BAR_W - 8, BAR_H - 8, 28), fill="#120630", fill_opacity=0.8)
    s.path(rrect(5, 5, BAR_W - 10, BAR_H - 10, 27), fill="none", stroke="#EBDDFF", stroke_width=4)
    s.path(rrect(9, 9, BAR_W - 18, BAR_H - 18, 23), fill="none", stroke="#05010F", stroke_width=2, stroke_opacity=0.6)
    s.save(path)


def healthbar_fill(path, top, mid, bottom, stripe):
    s = Svg(BAR_W, BAR_H)
    x, y, w, h = FILL
    body = s.lin("body", 0, y, 0, y + h, [(0, top), (0.5, mid), (1, bottom)])
    s.path(rrect(x, y, w, h, h / 2), fill=body)
    stripes, sx = [], x + 30
    while sx + 30 < x + w - 20:
        stripes.append(f"M{sx},{y + 4} L{sx + 16},{y + 4} L{sx + 4},{y + h - 4} L{sx - 12},{y + h - 4} Z")
        sx += 44
    s.path(" ".join(stripes), fill=stripe, opacity=0.14)
    gloss = s.lin("gloss", 0, y + 3, 0, y + 20, [(0, WHITE, 0.7), (1, WHITE, 0.12)])
    s.path(rrect(x + 14, y + 3, w - 28, 15, 7.5), fill=gloss)
    s.path(rrect(x, y, w, h, h / 2), fill="none", stroke=WHITE, stroke_width=2, stroke_opacity=0.3)
    s.save(path)


# Lane pads: where a touch plays each lane, a quarter of the 1080 reference width, 300 high.
PAD_W, PAD_H = 270, 300


def lane_pad(lane, path):
    s = Svg(PAD_W, PAD_H)
    light, mid, dark = COLOURS[lane]
    body = s.lin("body", 0, 0, 0, PAD_H, [(0, mid, 0.0), (0.55, mid, 0.10), (1, mid, 0.22)])
    s.path(rrect(12, 10, PAD_W - 24, PAD_H - 20, 40), fill=body)
    s.path(rrect(12, 10, PAD_W - 24, PAD_H - 20, 40), fill="none", stroke=light, stroke_width=3, stroke_opacity=0.22)
    s.path(rrect(40, 10, PAD_W - 80, 6, 3), fill=light, opacity=0.35)
    pts, rs = outline(lane)
    k = 0.62
    t = (f"translate({n(PAD_W / 2 - 80 * k)} {n(PAD_H * 0.58 - 80 * k)}) scale({k:g})"
         + (f" rotate({ROT[lane]} 80 80)" if ROT[lane] else ""))
    s.path(rounded_poly(pts, rs), transform=t, fill=light, fill_opacity=0.1, stroke=light, stroke_width=8,
           stroke_opacity=0.3, stroke_linejoin="round")
    s.save(path)


COUNTDOWN = {"3": ("3", WARM), "2": ("2", WARM), "1": ("1", WARM),
             "go": ("GO!", [(0, "#C8FCFF"), (0.45, "#3FDDFF"), (1, "#1A8CF0")])}


# The colour-safe set (the options' "Colour-safe arrows"): the same shapes, tails and gems, in four colours
# that stay apart for the three common colour-vision deficiencies, and four steps of lightness (CIE L* of the
# drawn arrow heads 37, 56, 78 and 93), so the lanes read apart in grey too: deep blue, burnt orange, sky
# blue and pale yellow. tests/gameplay/colour_safe_skin_test.cpp simulates the deficiencies on the notes as
# the game draws them.
SAFE = {
    "left":  ("#4660E0", "#1C2C9C", "#0B1458"),
    "down":  ("#F08A40", "#C85008", "#7A2C00"),
    "up":    ("#B8ECFF", "#62C4F0", "#2A84B8"),
    "right": ("#FFFBD0", "#F8EE60", "#B8A818"),
}


def make_safe(out):
    os.makedirs(out, exist_ok=True)
    kept = dict(COLOURS)
    COLOURS.update(SAFE)
    try:
        for lane in LANES:
            note(lane, f"{out}/note_{lane}.svg")
            receptor(lane, f"{out}/receptor_{lane}.svg", "idle")
            receptor(lane, f"{out}/receptor_{lane}_pressed.svg", "pressed")
            receptor(lane, f"{out}/receptor_{lane}_confirm.svg", "confirm")
            hold(lane, f"{out}/hold_{lane}.svg")
            hold(lane, f"{out}/hold_{lane}_pressed.svg", True)
            hold_end(lane, f"{out}/hold_end_{lane}.svg")
            hold_end(lane, f"{out}/hold_end_{lane}_pressed.svg", True)
            splash(lane, f"{out}/splash_{lane}.svg")
    finally:
        COLOURS.clear()
        COLOURS.update(kept)


def make(out):
    os.makedirs(out, exist_ok=True)
    make_safe(f"{out}/safe")
    sizes = {}
    for lane in LANES:
        note(lane, f"{out}/note_{lane}.svg")
        receptor(lane, f"{out}/receptor_{lane}.svg", "idle")
        receptor(lane, f"{out}/receptor_{lane}_pressed.svg", "pressed")
        receptor(lane, f"{out}/receptor_{lane}_confirm.svg", "confirm")
        hold(lane, f"{out}/hold_{lane}.svg")
        hold(lane, f"{out}/hold_{lane}_pressed.svg", True)
        hold_end(lane, f"{out}/hold_end_{lane}.svg")
        hold_end(lane, f"{out}/hold_end_{lane}_pressed.svg", True)
        splash(lane, f"{out}/splash_{lane}.svg")
        lane_pad(lane, f"{out}/lane_pad_{lane}.svg")
    for name, (word, stops) in RATINGS.items():
        sizes[f"rating_{name}.svg"] = lettering.word_svg(f"{out}/rating_{name}.svg", word, 0.6, stops)
    sizes["combo.svg"] = lettering.word_svg(f"{out}/combo.svg", "COMBO", 0.34, DIGIT_FACE, tilt=1.5, bounce=4)
    for d in "0123456789":
        sizes[f"num_{d}.svg"] = digit(d, f"{out}/num_{d}.svg")
    for name, (word, stops) in COUNTDOWN.items():
        sizes[f"countdown_{name}.svg"] = lettering.word_svg(f"{out}/countdown_{name}.svg", word, 1.0, stops,
                                                            tilt=0, bounce=0, arch=0)
    healthbar_frame(f"{out}/healthbar_frame.svg")
    healthbar_fill(f"{out}/healthbar_fill_player.svg", "#9CFFBE", "#2EE06A", "#11803C", WHITE)
    healthbar_fill(f"{out}/healthbar_fill_opponent.svg", "#FF9FAE", "#FF3D5A", "#A80F33", WHITE)
    return sizes


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    target = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "art", "gameplay")
    for name, size in sorted(make(target).items()):
        print(name, f"{size[0]}x{size[1]}")
