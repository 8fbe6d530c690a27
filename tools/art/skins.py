"""The arrow and food skins of the shop. Usage: skins.py [OUT_DIR] (default assets/art/skins).

Arrow sets (OUT/arrow/<set>/) keep the default set's boxes and file names (tools/art/gameplay.py): notes and
receptors 160 square, holds 64 square with the trail in x 6..58, bursts 256 square; each set also draws
its opponent's notes and holds and a 256 square shop picture. The sets differ in shape, not only colour:
  candy    round gumdrop arrows in pastels with sprinkles; the opponent's are chocolate
  pixel    blocky 8-bit arrows on a 16 x 16 grid, flat colours; the opponent's are a grey handheld screen
  crystal  faceted gem arrows with a silver rim; the opponent's are smoky quartz
Each lane is drawn already turned (no transform), so its light always falls from the top left.
Food skins (OUT/food/<name>.svg) are the duet mode's notes, 256 square."""
import math
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import *
import cast
import gameplay

LANES = gameplay.LANES
ROT = gameplay.ROT
WHITE = "#FFFFFF"
OUTLINE = "#2B0B4A"
EDGE = gameplay.EDGE
GREY = ("#C9C2DA", "#8E87A3", "#3A3352")  # receptor at rest: outline, inner line, fill (at 60 %)


def rgb(c):
    return int(c[1:3], 16), int(c[3:5], 16), int(c[5:7], 16)


def mix(a, b, t):
    (r0, g0, b0), (r1, g1, b1) = rgb(a), rgb(b)
    return "#%02X%02X%02X" % (round(r0 + (r1 - r0) * t), round(g0 + (g1 - g0) * t), round(b0 + (b1 - b0) * t))


def ramp(light, mid, dark, t):
    """t 1: light, 0.5: mid, 0: dark."""
    return mix(dark, mid, t * 2) if t < 0.5 else mix(mid, light, (t - 0.5) * 2)


def turn(lane, pts):
    return [gameplay.turned(lane, x, y) for x, y in pts]


def inside(pts, x, y):
    hit = False
    k = len(pts)
    for i in range(k):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % k]
        if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
            hit = not hit
    return hit


def top_left_inside(pts):
    """The point of the polygon's inside nearest its top-left, where a gloss goes."""
    best = None
    for x in range(0, 161, 2):
        for y in range(0, 161, 2):
            if inside(pts, x, y) and (best is None or x + 1.3 * y < best[0] + 1.3 * best[1]):
                best = (x, y)
    return best or (80, 80)


def scaled(pts, k, cx=80, cy=80):
    return [(cx + (x - cx) * k, cy + (y - cy) * k) for x, y in pts]


def sparkle(s, x, y, r, col=WHITE, op=1.0):
    gameplay.lettering_sparkle(s, x, y, r, col, op)


def glow_tubes(s, d, col):
    for w, op in ((22, 0.12), (14, 0.25)):
        s.path(d, fill="none", stroke=col, stroke_width=w, stroke_opacity=op, stroke_linejoin="round")


def cells_path(cells, x0, y0, size):
    """One path of square cells (col, row), merged into runs along each row."""
    rows = {}
    for c, r in cells:
        rows.setdefault(r, []).append(c)
    out = []
    for r, cs in sorted(rows.items()):
        cs.sort()
        start = prev = cs[0]
        for c in cs[1:] + [None]:
            if c is not None and c == prev + 1:
                prev = c
                continue
            out.append(f"M{n(x0 + start * size)},{n(y0 + r * size)} h{n((prev - start + 1) * size)} "
                       f"v{n(size)} h{n(-(prev - start + 1) * size)} Z")
            if c is not None:
                start = prev = c
    return " ".join(out)


# Candy: a puffy arrow with a round tail, a side in the candy's deep colour below it, sugar and sprinkles.

CANDY = {
    "left": ("#F6DDFF", "#D9A2FF", "#A55FD6"),
    "down": ("#DDF8FF", "#93E2FF", "#4AAFD9"),
    "up": ("#DDFFE8", "#8EEDB4", "#3FBF7A"),
    "right": ("#FFE0E8", "#FF9EB8", "#E0577A"),
}
CHOCOLATE = ("#D9A47A", "#9A5B36", "#5E2F19")
SPRINKLES = ("#FF5FA8", "#FFE066", "#5FD4FF", "#FFFFFF", "#8CF28C", "#C08CFF")
CANDY_PTS = [(16, 80), (70, 22), (94, 36), (96, 58), (128, 57), (146, 66), (146, 94), (128, 103), (96, 102),
             (94, 124), (70, 138)]
CANDY_R = [16, 15, 12, 8, 14, 12, 12, 14, 8, 12, 15]
CANDY_DEPTH = 7
CANDY_SPRINKLES = [(52, 72, 30), (66, 58, -40), (70, 96, 70), (84, 76, 10), (110, 70, -60), (122, 88, 35),
                   (58, 86, 120), (96, 90, -15), (134, 76, 80), (80, 108, -70), (104, 62, 45)]


def candy_body(s, lane, gid, light, mid, dark, sprinkles=True, sprinkle_cols=SPRINKLES, pts=None):
    pts = pts or turn(lane, CANDY_PTS)
    d = rounded_poly(pts, CANDY_R)
    low = rounded_poly([(x, y + CANDY_DEPTH) for x, y in pts], CANDY_R)
    s.path(low, fill=OUTLINE, stroke=OUTLINE, stroke_width=14, stroke_linejoin="round")
    s.path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=14, stroke_linejoin="round")
    s.path(low, fill=dark)
    face = s.lin(gid, 0, 20, 0, 140, [(0, light), (0.55, mid), (1, mix(mid, dark, 0.5))])
    s.path(d, fill=face)
    # sugar: a rim of light on the top edges, fine grains over the face
    s.path(rounded_poly(inset(pts, 6), [r * 0.6 for r in CANDY_R]), fill="none", stroke=WHITE, stroke_width=3,
           stroke_opacity=0.5, stroke_linejoin="round")
    grains = []
    core = inset(pts, 9)
    for i in range(70):
        x = 20 + (i * 37) % 124
        y = 24 + (i * 53) % 114
        if inside(core, x, y):
            grains.append(circle_d(x, y, 1.3))
    s.path(" ".join(grains), fill=WHITE, opacity=0.45)
    if sprinkles:
        by_col = {}
        for k, (x, y, a) in enumerate(CANDY_SPRINKLES):
            x, y = gameplay.turned(lane, x, y)
            if not inside(inset(pts, 12), x, y):
                continue
            ux, uy = 5 * math.cos(math.radians(a)), 5 * math.sin(math.radians(a))
            by_col.setdefault(sprinkle_cols[k % len(sprinkle_cols)], []).append(
                f"M{n(x - ux)},{n(y - uy)} L{n(x + ux)},{n(y + uy)}")
        for col, segs in by_col.items():
            s.path(" ".join(segs), fill="none", stroke=OUTLINE, stroke_width=6.5, stroke_linecap="round",
                   stroke_opacity=0.35)
            s.path(" ".join(segs), fill="none", stroke=col, stroke_width=4, stroke_linecap="round")
    # gloss: a soft band at the top left and a dot
    gx, gy = top_left_inside(inset(pts, 17))
    s.ellipse(gx + 8, gy, 17, 7, fill=WHITE, opacity=0.7, transform=f"rotate(-32 {n(gx + 8)} {n(gy)})")
    s.circle(gx - 8, gy + 14, 4, fill=WHITE, opacity=0.85)
    return d


def candy_note(lane, opponent=False):
    s = Svg(160, 160)
    if opponent:
        light, mid, dark = CHOCOLATE
        cols = [CANDY[lane][1], CANDY[lane][0], "#FFFFFF"]
    else:
        light, mid, dark = CANDY[lane]
        cols = SPRINKLES
    candy_body(s, lane, "face", light, mid, dark, sprinkle_cols=cols)
    return s


def candy_receptor(lane, state):
    s = Svg(160, 160)
    light, mid, dark = CANDY[lane]
    if state == "confirm":
        glow_tubes(s, rounded_poly(turn(lane, inset(CANDY_PTS, 2)), CANDY_R), light)
        candy_body(s, lane, "face", WHITE, light, mid, sprinkle_cols=(WHITE, light, "#FFF3B0"))
        return s
    k = 0.9 if state == "pressed" else 1.0
    pts = turn(lane, scaled(CANDY_PTS, k))
    d = rounded_poly(pts, [r * k for r in CANDY_R])
    inner = rounded_poly(inset(pts, 10), [r * 0.5 for r in CANDY_R])
    if state == "idle":
        s.path(d, fill=OUTLINE, fill_opacity=0.5, stroke=OUTLINE, stroke_opacity=0.5, stroke_width=22,
               stroke_linejoin="round")
        s.path(d, fill="none", stroke="#E6DCF2", stroke_width=9, stroke_linejoin="round")
        s.path(d, fill=GREY[2], fill_opacity=0.6)
        s.path(inner, fill="none", stroke=GREY[1], stroke_width=4, stroke_linejoin="round")
        dots = [circle_d(*gameplay.turned(lane, x, y), 3) for x, y, _ in CANDY_SPRINKLES[:6]]
        s.path(" ".join(dots), fill=GREY[1], opacity=0.7)
    else:
        s.path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=22, stroke_linejoin="round")
        s.path(d, fill="none", stroke=light, stroke_width=9, stroke_linejoin="round")
        g = s.rad("fill", 80, 80, 70, [(0, mid), (1, dark)])
        s.path(d, fill=g, fill_opacity=0.85)
        s.path(inner, fill="none", stroke=WHITE, stroke_width=4, stroke_opacity=0.6, stroke_linejoin="round")
    return s


def stripe_band(x0, x1, top_at, bottom=64, step=1.0):
    """A lengthwise band from x0 to x1 whose top follows top_at(x), down to the bottom."""
    xs = [x0 + (x1 - x0) * i / max(1, int((x1 - x0) / step)) for i in range(int((x1 - x0) / step) + 1)]
    return poly([(x, top_at(x)) for x in xs] + [(x1, bottom), (x0, bottom)])


def round_top(cx, r, top):
    """y of a round cap of radius r, its highest point at `top`, at x."""
    return lambda x: top + r - math.sqrt(max(0.0, r * r - (x - cx) ** 2))


def candy_hold(lane, pressed=False, end=False, palette=None):
    """A candy straw: a deep purple edge, the candy's colour and two white stripes along its length."""
    s = Svg(64, 64)
    light, mid, dark = palette or CANDY[lane]
    base = light if pressed else mid
    stripe = WHITE
    cap = (lambda r, top: round_top(32, r, top)) if end else (lambda r, top: (lambda x: 0))
    s.path(stripe_band(6, 58, cap(26, 4)), fill=OUTLINE)
    s.path(stripe_band(10, 54, cap(22, 8)), fill=base)
    s.path(stripe_band(10, 20, cap(22, 8)), fill=dark if not pressed else mid, opacity=0.6)
    s.path(stripe_band(46, 54, cap(22, 8)), fill=dark, opacity=0.5)
    for x0 in (20, 36):
        s.path(stripe_band(x0, x0 + 7, cap(22, 8)), fill=stripe, opacity=0.95 if pressed else 0.8)
    if end:
        s.ellipse(24, 18, 5, 3.5, fill=WHITE, opacity=0.75, transform="rotate(-35 24 18)")
    return s


def candy_splash(lane):
    s = Svg(256, 256)
    light, mid, dark = CANDY[lane]
    c = 128
    glow = s.rad("glow", c, c, 112, [(0, WHITE, 0.9), (0.35, light, 0.55), (0.75, mid, 0.15), (1, mid, 0)])
    s.circle(c, c, 112, fill=glow)
    s.circle(c, c, 60, fill="none", stroke=WHITE, stroke_width=10, stroke_opacity=0.55)
    s.circle(c, c, 60, fill="none", stroke=mid, stroke_width=3, stroke_opacity=0.8)
    drops, jimmies = {}, {}
    for k in range(10):
        a = math.radians(18 + 36 * k)
        r = 92 if k % 2 == 0 else 78
        x, y = c + r * math.cos(a), c + r * math.sin(a)
        drops.setdefault(SPRINKLES[k % 6] if k % 2 else light, []).append(circle_d(x, y, 11 if k % 2 == 0 else 8))
        a2 = math.radians(36 * k)
        x0, y0 = c + 40 * math.cos(a2), c + 40 * math.sin(a2)
        x1, y1 = c + 62 * math.cos(a2), c + 62 * math.sin(a2)
        jimmies.setdefault(SPRINKLES[(k + 2) % 6], []).append(f"M{n(x0)},{n(y0)} L{n(x1)},{n(y1)}")
    for col, ds in drops.items():
        s.path(" ".join(ds), fill=col, stroke=OUTLINE, stroke_width=3, stroke_opacity=0.6)
    for col, segs in jimmies.items():
        s.path(" ".join(segs), fill="none", stroke=col, stroke_width=7, stroke_linecap="round")
    for k, (dist, size) in enumerate(((108, 8), (100, 6), (114, 7), (70, 5), (104, 9))):
        a = math.radians(50 + 72 * k)
        sparkle(s, c + dist * math.cos(a), c + dist * math.sin(a), size)
    core = s.rad("core", c, c, 36, [(0, WHITE, 1), (0.6, WHITE, 0.8), (1, WHITE, 0)])
    s.circle(c, c, 36, fill=core)
    return s


# Pixel: a 16 x 16 grid of 9 px cells (centred in the 160 box), one outline cell around the arrow, a shadow
# cell below it, light on the top-left cells and dark on the bottom-right ones.

PIXEL = {
    "left": ("#F4B0FF", "#C848F4", "#7A1FC0"),
    "down": ("#B0F6FF", "#24C4F0", "#1068C0"),
    "up": ("#C4FF9C", "#44D444", "#1E8030"),
    "right": ("#FFC0A0", "#F44850", "#A81830"),
}
HANDHELD = ("#D2CCE6", "#8C84AC", "#4E4670")
CELL = 9
GRID0 = 8  # the grid's top-left corner in the 160 box


def pixel_mask(lane):
    """The arrow's cells, pointing left, then turned: a head from column 1 to 7, a shaft to column 14."""
    cells = set()
    for r in range(1, 15):
        d = abs(r - 7.5)
        start = int(d - 0.5) + 1
        end = 7 if d > 2.5 else 14
        for c in range(start, end + 1):
            cells.add((c, r))
    k = {"left": 0, "up": 1, "right": 2, "down": 3}[lane]
    for _ in range(k):  # a quarter turn clockwise on the grid per step
        cells = {(15 - r, c) for c, r in cells}
    return cells


def grow(cells, diagonal=True):
    out = set(cells)
    for c, r in cells:
        for dc in (-1, 0, 1):
            for dr in (-1, 0, 1):
                if diagonal or dc == 0 or dr == 0:
                    out.add((c + dc, r + dr))
    return out


def pixel_paint(s, cells, light, mid, dark, x0=GRID0, y0=GRID0, size=CELL, shine=True, depth=True):
    ring = grow(cells)
    if depth:
        s.path(cells_path(ring, x0, y0 + size * 0.55, size), fill=OUTLINE, opacity=0.55)
    s.path(cells_path(ring, x0, y0, size), fill=OUTLINE)
    top = {(c, r) for c, r in cells if (c, r - 1) not in cells or (c - 1, r) not in cells}
    low = {(c, r) for c, r in cells if ((c, r + 1) not in cells or (c + 1, r) not in cells)} - top
    s.path(cells_path(cells - top - low, x0, y0, size), fill=mid)
    s.path(cells_path(low, x0, y0, size), fill=dark)
    s.path(cells_path(top, x0, y0, size), fill=light)
    if shine:
        # two white pixels just inside the top-left light
        inner = sorted((c + r, c, r) for c, r in cells - top - low)
        if inner:
            _, c, r = inner[0]
            pts = {(c, r)} | ({(c + 1, r)} if (c + 1, r) in cells - top - low else {(c, r + 1)})
            s.path(cells_path(pts, x0, y0, size), fill=WHITE, opacity=0.9)


def pixel_note(lane, opponent=False):
    s = Svg(160, 160)
    cells = pixel_mask(lane)
    if opponent:
        pixel_paint(s, cells, *HANDHELD)
        # the lane's colour as a 2 x 2 light in the middle, so the lanes still read apart
        s.path(cells_path({(7, 7), (8, 7), (7, 8), (8, 8)}, GRID0, GRID0, CELL), fill=PIXEL[lane][1])
    else:
        pixel_paint(s, cells, *PIXEL[lane])
    return s


def pixel_receptor(lane, state):
    s = Svg(160, 160)
    light, mid, dark = PIXEL[lane]
    cells = pixel_mask(lane)
    if state == "confirm":
        halo = grow(grow(cells), diagonal=False) - grow(cells)
        s.path(cells_path(halo, GRID0, GRID0, CELL), fill=light, opacity=0.45)
        pixel_paint(s, cells, WHITE, light, mid, depth=False)
        return s
    k = 0.9 if state == "pressed" else 1.0
    size = CELL * k
    x0 = 80 - 8 * size
    rim = {(c, r) for c, r in cells if any((c + dc, r + dr) not in cells for dc, dr in ((1, 0), (-1, 0), (0, 1), (0, -1)))}
    s.path(cells_path(grow(cells) - cells, x0, x0, size), fill=OUTLINE, opacity=0.55 if state == "idle" else 1)
    if state == "idle":
        s.path(cells_path(cells - rim, x0, x0, size), fill=GREY[2], opacity=0.6)
        s.path(cells_path(rim, x0, x0, size), fill=GREY[0])
    else:
        s.path(cells_path(cells - rim, x0, x0, size), fill=dark, opacity=0.85)
        s.path(cells_path(rim, x0, x0, size), fill=light)
    return s


# The hold is 8 columns of 6.5 px from x 6 to 58: outline, light, four of colour, dark, outline.
HOLD_COL = 6.5


def pixel_hold(lane, pressed=False, end=False, palette=None):
    s = Svg(64, 64)
    light, mid, dark = palette or PIXEL[lane]
    if pressed:
        light, mid, dark = WHITE, light, mid
    rows = 10  # 10 rows of 6.5 px from the bottom: the top row is cut by the box
    y_of = lambda r: 64 - (rows - r) * HOLD_COL
    cap = {0: (2, 5), 1: (1, 6)} if end else {}

    def band(cols, row0=0):
        out = []
        for r in range(rows):
            lo, hi = cap.get(r, (0, 7))
            for c in cols:
                if lo <= c <= hi and r >= row0:
                    out.append((c, r))
        return out

    cells_all = band(range(8))
    outline = [(c, r) for c, r in cells_all
               if c in (cap.get(r, (0, 7))[0], cap.get(r, (0, 7))[1]) or (end and r == 0)]
    inner = [p for p in cells_all if p not in outline]
    col = {1: light, 2: mid, 3: mid, 4: mid, 5: mid, 6: dark}

    def draw(cells, fill, op=1.0):
        """Cells merged into runs down each column, so no seam shows between the rows."""
        if not cells:
            return
        runs = []
        for c in sorted({c for c, _ in cells}):
            rs = sorted(r for cc, r in cells if cc == c)
            start = prev = rs[0]
            for r in rs[1:] + [None]:
                if r is not None and r == prev + 1:
                    prev = r
                    continue
                runs.append(f"M{n(6 + c * HOLD_COL)},{n(y_of(start))} h{n(HOLD_COL)} "
                            f"v{n((prev - start + 1) * HOLD_COL)} h{n(-HOLD_COL)} Z")
                if r is not None:
                    start = prev = r
        s.path(" ".join(runs), fill=fill, opacity=op)

    draw(outline, OUTLINE)
    for fill in (light, mid, dark):
        draw([(c, r) for c, r in inner if col[c] == fill and not (end and r == 1 and c in (2, 5) and fill != light)],
             fill)
    if end:  # the cap's top row lit
        draw([(c, r) for c, r in inner if r == 1], light)
    draw([(c, r) for c, r in inner if c == 2 and r >= (2 if end else 0)], WHITE, 0.5 if not pressed else 0.8)
    return s


def pixel_splash(lane):
    s = Svg(256, 256)
    light, mid, dark = PIXEL[lane]
    size = 8
    c0 = 16  # centre between cells 15 and 16 of a 32 x 32 grid
    ring, rays, sparks, core = set(), set(), set(), set()
    for c in range(32):
        for r in range(32):
            dx, dy = c - c0 + 0.5, r - c0 + 0.5
            if abs(abs(dx) + abs(dy) - 10) < 0.6:
                ring.add((c, r))
            if dx * dx + dy * dy <= 12:
                core.add((c, r))
    for k in range(8):
        ux, uy = [(1, 0), (1, 1), (0, 1), (-1, 1), (-1, 0), (-1, -1), (0, -1), (1, -1)][k]
        length = 14 if k % 2 else 12
        for t in range(5, length):
            rays.add((int(c0 - 0.5 + ux * t + (0.5 if ux >= 0 else -0.5)), int(c0 - 0.5 + uy * t + (0.5 if uy >= 0 else -0.5))))
    for k in range(6):
        a = math.radians(15 + 60 * k)
        sparks.add((int(c0 + 14 * math.cos(a)), int(c0 + 14 * math.sin(a))))
    glow = s.rad("glow", 128, 128, 110, [(0, WHITE, 0.7), (0.4, light, 0.4), (1, mid, 0)])
    s.circle(128, 128, 110, fill=glow)
    s.path(cells_path(grow(grow(rays, diagonal=False) | ring, diagonal=False), 0, 0, size), fill=dark, opacity=0.6)
    s.path(cells_path(ring, 0, 0, size), fill=light)
    s.path(cells_path(grow({p for p in rays if abs(p[0] - c0) + abs(p[1] - c0) < 16}, diagonal=False) | rays,
                      0, 0, size), fill=mid)
    s.path(cells_path({p for p in rays if (p[0] + p[1]) % 2 == 0}, 0, 0, size), fill=WHITE, opacity=0.9)
    s.path(cells_path(sparks, 0, 0, size), fill=WHITE)
    s.path(cells_path(grow(core, diagonal=False), 0, 0, size), fill=light, opacity=0.8)
    s.path(cells_path(core, 0, 0, size), fill=WHITE)
    return s


# Crystal: a gem-cut arrow with a pointed tail. Facets between the rim and a flat table are shaded by the
# way they face (light from the top left), over a dark edge and a silver rim.

CRYSTAL = {
    "left": ("#F2DEFF", "#B86BFF", "#4E1494"),
    "down": ("#D8FAFF", "#3FC4F2", "#0A4F96"),
    "up": ("#D2FFE6", "#2FD27E", "#08693A"),
    "right": ("#FFDCE3", "#FF4468", "#8A0824"),
}
QUARTZ = ("#E4DEF0", "#8F86AA", "#352C4E")
CRYSTAL_PTS = [(12, 80), (70, 16), (86, 48), (126, 48), (150, 80), (126, 112), (86, 112), (70, 144)]
CRYSTAL_R = 3
SILVER = "#EAF2FF"
LIGHT_DIR = (-0.6, -0.8)


def crystal_body(s, lane, light, mid, dark, table_tint=None, rim=SILVER, facet_lines=0.5, sparkles=True):
    pts = turn(lane, CRYSTAL_PTS)
    d = rounded_poly(pts, CRYSTAL_R)
    s.path(d, fill=EDGE, stroke=EDGE, stroke_width=22, stroke_linejoin="round")
    s.path(d, fill=rim, stroke=rim, stroke_width=10, stroke_linejoin="round")
    table = inset(pts, 17)
    k = len(pts)
    lines = []
    cx = sum(x for x, _ in pts) / k
    cy = sum(y for _, y in pts) / k
    for i in range(k):
        a, b = pts[i], pts[(i + 1) % k]
        ta, tb = table[i], table[(i + 1) % k]
        ex, ey = b[0] - a[0], b[1] - a[1]
        length = math.hypot(ex, ey)
        nx, ny = ey / length, -ex / length
        mx, my = (a[0] + b[0]) / 2, (a[1] + b[1]) / 2
        if nx * (mx - cx) + ny * (my - cy) < 0:
            nx, ny = -nx, -ny
        lit = (nx * LIGHT_DIR[0] + ny * LIGHT_DIR[1] + 1) / 2
        s.path(poly([a, b, tb, ta]), fill=ramp(light, mid, dark, 0.15 + 0.8 * lit))
        lines.append(f"M{n(a[0])},{n(a[1])} L{n(ta[0])},{n(ta[1])}")
    # the table: a flat top, split once along the arrow so it catches light on one side
    tg = s.lin("table", min(x for x, _ in table), min(y for _, y in table), max(x for x, _ in table),
               max(y for _, y in table), [(0, light), (0.5, table_tint or mid), (1, mix(mid, dark, 0.35))])
    s.path(poly(table), fill=tg)
    tip, tail = table[0], table[4]
    s.path(poly([table[0], table[1], table[2], table[3], table[4]]), fill=WHITE, opacity=0.14)
    lines.append(f"M{n(tip[0])},{n(tip[1])} L{n(tail[0])},{n(tail[1])}")
    s.path(" ".join(lines) + " " + poly(table), fill="none", stroke=WHITE, stroke_width=1.6,
           stroke_opacity=facet_lines, stroke_linejoin="round")
    if sparkles:
        bx, by = min(x for x, _ in table), min(y for _, y in table)
        sparkle(s, bx + 12, by + 12, 11)
        sparkle(s, bx + 28, by + 6, 5, op=0.8)
    return d


def crystal_note(lane, opponent=False):
    s = Svg(160, 160)
    if opponent:
        crystal_body(s, lane, *QUARTZ, table_tint=CRYSTAL[lane][1], rim="#C9C2DA", sparkles=False)
    else:
        crystal_body(s, lane, *CRYSTAL[lane])
    return s


def crystal_receptor(lane, state):
    s = Svg(160, 160)
    light, mid, dark = CRYSTAL[lane]
    if state == "confirm":
        glow_tubes(s, rounded_poly(turn(lane, inset(CRYSTAL_PTS, 3)), CRYSTAL_R), light)
        crystal_body(s, lane, WHITE, light, mid, facet_lines=0.8)
        return s
    k = 0.9 if state == "pressed" else 1.0
    pts = turn(lane, scaled(CRYSTAL_PTS, k))
    d = rounded_poly(pts, CRYSTAL_R)
    table = inset(pts, 15 * k)
    facets = " ".join(f"M{n(a[0])},{n(a[1])} L{n(t[0])},{n(t[1])}" for a, t in zip(pts, table)) + " " + poly(table)
    if state == "idle":
        s.path(d, fill=EDGE, fill_opacity=0.55, stroke=EDGE, stroke_opacity=0.55, stroke_width=22,
               stroke_linejoin="round")
        s.path(d, fill="none", stroke=GREY[0], stroke_width=10, stroke_linejoin="round")
        s.path(d, fill=GREY[2], fill_opacity=0.6)
        s.path(facets, fill="none", stroke=GREY[1], stroke_width=3, stroke_linejoin="round")
    else:
        s.path(d, fill=EDGE, stroke=EDGE, stroke_width=22, stroke_linejoin="round")
        s.path(d, fill="none", stroke=light, stroke_width=10, stroke_linejoin="round")
        g = s.rad("fill", 80, 80, 70, [(0, mid), (1, dark)])
        s.path(d, fill=g, fill_opacity=0.85)
        s.path(facets, fill="none", stroke=light, stroke_width=3, stroke_opacity=0.7, stroke_linejoin="round")
    return s


# Prism bands across the trail, left to right: edge, rim, then facets lit from the left.
CRYSTAL_BANDS = [(14, 20, 0.55), (20, 28, 0.85), (28, 34, 1.0), (34, 44, 0.5), (44, 50, 0.2)]


def crystal_hold(lane, pressed=False, end=False, palette=None):
    s = Svg(64, 64)
    light, mid, dark = palette or CRYSTAL[lane]
    if pressed:
        light, mid, dark = WHITE, light, mid
    apex = 2
    top = (lambda k: (lambda x: apex + k + abs(x - 32) * 0.75)) if end else (lambda k: (lambda x: 0))
    s.path(stripe_band(6, 58, top(0), step=26), fill=EDGE)
    s.path(stripe_band(10, 54, top(5), step=22), fill=palette[0] if palette else SILVER)
    for x0, x1, lit in CRYSTAL_BANDS:
        s.path(stripe_band(x0, x1, top(10), step=max(1.0, (x1 - x0))) if not (end and x0 < 32 < x1)
               else stripe_band(x0, x1, top(10), step=(32 - x0)), fill=ramp(light, mid, dark, lit))
    s.path(" ".join(f"M{x},{64} L{x},{n(top(10)(x))}" for x in (20, 28, 34, 44)), fill="none",
           stroke=WHITE, stroke_width=1, stroke_opacity=0.4)
    if end:
        sparkle(s, 27, 22, 6)
    return s


def crystal_splash(lane):
    s = Svg(256, 256)
    light, mid, dark = CRYSTAL[lane]
    c = 128
    glow = s.rad("glow", c, c, 112, [(0, WHITE, 0.85), (0.3, light, 0.5), (0.7, mid, 0.15), (1, mid, 0)])
    s.circle(c, c, 112, fill=glow)

    def shard(a, r0, r1, half):
        ux, uy = math.cos(a), math.sin(a)
        m = (r0 + r1) * 0.45
        return poly([(c + r0 * ux, c + r0 * uy), (c + m * ux - half * uy, c + m * uy + half * ux),
                     (c + r1 * ux, c + r1 * uy), (c + m * ux + half * uy, c + m * uy - half * ux)])

    long = [shard(math.radians(45 * k + 22.5), 30, 122 if k % 2 == 0 else 96, 12 if k % 2 == 0 else 9)
            for k in range(8)]
    sg = s.rad("shard", c, c, 122, [(0, WHITE), (0.4, light), (1, mid)])
    s.path(" ".join(long), fill=sg, stroke=EDGE, stroke_width=3, stroke_opacity=0.7, stroke_linejoin="round")
    half = [poly([(c, c), (c + 122 * math.cos(math.radians(45 * k + 22.5)),
                           c + 122 * math.sin(math.radians(45 * k + 22.5)))], close=False) for k in range(8)]
    s.path(" ".join(half), fill="none", stroke=WHITE, stroke_width=2.5, stroke_opacity=0.8)
    gems = [shard(math.radians(30 * k), 66, 84, 6) for k in range(12)]
    s.path(" ".join(gems), fill=WHITE, opacity=0.9)
    s.path(rounded_poly([(c + 52 * math.cos(math.radians(60 * k)), c + 52 * math.sin(math.radians(60 * k)))
                         for k in range(6)], 2), fill="none", stroke=mid, stroke_width=4, stroke_opacity=0.8)
    for k, (dist, size) in enumerate(((106, 10), (94, 6), (112, 7), (88, 5))):
        a = math.radians(5 + 90 * k)
        sparkle(s, c + dist * math.cos(a), c + dist * math.sin(a), size)
    core = s.rad("core", c, c, 38, [(0, WHITE, 1), (0.6, WHITE, 0.8), (1, WHITE, 0)])
    s.circle(c, c, 38, fill=core)
    return s



SETS = {
    "candy": (candy_note, candy_receptor, candy_hold, candy_splash, CHOCOLATE),
    "pixel": (pixel_note, pixel_receptor, pixel_hold, pixel_splash, HANDHELD),
    "crystal": (crystal_note, crystal_receptor, crystal_hold, crystal_splash, QUARTZ),
}


# Food: the duet mode's notes, 256 square, a chunky deep purple outline over a darker copy below it.

SIDE = cast.SIDE
FOOD_LINE = 14
FOOD_DEPTH = 11
SPRINKLE_ON_PINK = ("#FFF27A", "#7FF3FF", "#FFFFFF", "#8CFFA8", "#B44CFF")


def silhouette(s, shapes, rule=None):
    """Outline and depth of several shapes seen as one piece: the depth copy first, then every outline, so
    inner edges are left to the fills."""
    for d in shapes:
        s.path(d, fill=SIDE, stroke=SIDE, stroke_width=FOOD_LINE, stroke_linejoin="round", fill_rule=rule,
               transform=f"translate(0 {FOOD_DEPTH})")
    for d in shapes:
        s.path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=FOOD_LINE, stroke_linejoin="round", fill_rule=rule)


def wavy(cx, cy, r, k, amp, phase=0.0, drips=()):
    pts = []
    for i in range(72):
        a = 2 * math.pi * i / 72
        rr = r + amp * math.sin(k * a + phase)
        for at, length, width in drips:
            da = math.atan2(math.sin(a - at), math.cos(a - at))
            rr += length * max(0.0, 1 - (da / width) ** 2)
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    return cast.Shape(pts).d


def donut():
    s = Svg(256, 256)
    cx, cy = 128, 122
    dough = circle_d(cx, cy, 100) + " " + circle_d(cx, cy, 30)
    silhouette(s, [dough], rule="evenodd")
    g = s.rad("dough", cx - 30, cy - 40, 150, [(0, "#FFD79A"), (0.55, "#E59A4C"), (1, "#B4662C")])
    s.path(dough, fill=g, fill_rule="evenodd")
    drips = [(math.radians(60), 14, 0.18), (math.radians(115), 18, 0.16), (math.radians(160), 10, 0.15),
             (math.radians(20), 9, 0.14)]
    icing = wavy(cx, cy - 4, 80, 9, 4, 0.5, drips)
    hole = circle_d(cx, cy, 40)
    s.path(icing + " " + hole, fill=OUTLINE, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round",
           fill_rule="evenodd")
    ig = s.lin("icing", 0, 30, 0, 220, [(0, "#FFC4E6"), (0.5, "#FF6FBE"), (1, "#E0288A")])
    s.path(icing + " " + hole, fill=ig, fill_rule="evenodd")
    s.path(circle_d(cx, cy, 30), fill="none", stroke=OUTLINE, stroke_width=FOOD_LINE)
    by_col = {}
    for i in range(26):
        a = 2 * math.pi * i / 26 + 0.3
        r = 52 + (i * 17) % 28
        x, y = cx + r * math.cos(a), cy - 4 + r * math.sin(a)
        t = math.radians((i * 67) % 180)
        ux, uy = 6 * math.cos(t), 6 * math.sin(t)
        by_col.setdefault(SPRINKLE_ON_PINK[i % 5], []).append(f"M{n(x - ux)},{n(y - uy)} L{n(x + ux)},{n(y + uy)}")
    for col, segs in by_col.items():
        s.path(" ".join(segs), fill="none", stroke=OUTLINE, stroke_width=8, stroke_linecap="round",
               stroke_opacity=0.3)
        s.path(" ".join(segs), fill="none", stroke=col, stroke_width=5, stroke_linecap="round")
    s.path(f"M{cx - 62},{cy - 30} Q{cx - 50},{cy - 66} {cx - 10},{cy - 74}", fill="none", stroke=WHITE,
           stroke_width=9, stroke_linecap="round", stroke_opacity=0.75)
    s.circle(cx + 12, cy - 76, 4.5, fill=WHITE, opacity=0.8)
    return s


def sushi():
    s = Svg(256, 256)
    rice = cast.Shape([(44, 150), (70, 126), (128, 120), (190, 126), (214, 152), (206, 192), (128, 204),
                       (52, 192)]).d
    fish = cast.Shape([(26, 124), (60, 84), (128, 70), (196, 80), (232, 112), (214, 142), (128, 134),
                       (44, 150)]).d
    nori = rrect(108, 96, 40, 110, 8)
    silhouette(s, [rice, fish])
    rg = s.lin("rice", 0, 120, 0, 206, [(0, WHITE), (1, "#DCD4EC")])
    s.path(rice, fill=rg)
    grains = []
    for i in range(16):
        x = 64 + (i * 41) % 136
        y = 158 + (i * 23) % 36
        grains.append(ellipse_d(x, y, 7, 4))
    s.path(" ".join(grains), fill="none", stroke="#BDB3D6", stroke_width=2.5)
    fg = s.lin("fish", 0, 70, 0, 150, [(0, "#FFC29E"), (0.5, "#FF8552"), (1, "#E2532A")])
    s.path(fish, fill=fg)
    stripes = []
    for x in (62, 104, 146, 188):
        stripes.append(f"M{x - 14},{88 if x > 70 else 98} Q{x + 6},{104} {x - 6},{136}")
    s.path(" ".join(stripes), fill="none", stroke="#FFE6D8", stroke_width=8, stroke_linecap="round",
           stroke_opacity=0.85)
    s.path(nori, fill=OUTLINE, stroke=OUTLINE, stroke_width=8)
    ng = s.lin("nori", 108, 0, 148, 0, [(0, "#3C6E5C"), (0.4, "#1F4438"), (1, "#12291F")])
    s.path(nori, fill=ng)
    s.path(rrect(114, 102, 6, 98, 3), fill="#6FA88E", opacity=0.6)
    s.path("M58,98 Q100,74 150,76", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
           stroke_opacity=0.7)
    s.circle(170, 80, 4, fill=WHITE, opacity=0.8)
    return s


def burger():
    s = Svg(256, 256)
    top = cast.Shape([(34, 128, 1), (44, 82), (128, 40), (212, 82), (222, 128, 1)]).d
    patty = rrect(30, 140, 196, 42, 21)
    bottom = cast.Shape([(40, 180, 1), (216, 180, 1), (212, 206), (128, 218), (44, 206)]).d
    leaf = []
    for i in range(13):
        x = 30 + i * 16.3
        leaf.append((x, 134 if i % 2 == 0 else 148))
    lettuce = cast.Shape([(26, 128, 1)] + leaf + [(230, 128, 1)]).d
    cheese = poly([(36, 136), (220, 136), (206, 150), (190, 164), (178, 150), (120, 150), (104, 170), (90, 150),
                   (50, 150)])
    silhouette(s, [top, lettuce, patty, bottom])
    s.path(bottom, fill=s.lin("bottom", 0, 180, 0, 218, [(0, "#F8B860"), (1, "#C86E22")]))
    s.path(patty, fill=s.lin("patty", 0, 140, 0, 182, [(0, "#A45A34"), (0.5, "#7A3A1E"), (1, "#4E2210")]))
    s.path("M60,162 h30 M110,166 h40 M170,160 h30", fill="none", stroke="#C47A4A", stroke_width=5,
           stroke_linecap="round", stroke_opacity=0.7)
    s.path(cheese, fill=OUTLINE, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
    s.path(cheese, fill="#FFD23F")
    s.path(lettuce, fill=s.lin("leaf", 0, 126, 0, 150, [(0, "#9CF58C"), (1, "#2FA848")]))
    s.path(top, fill=OUTLINE, stroke=OUTLINE, stroke_width=6)
    s.path(top, fill=s.lin("bun", 0, 40, 0, 128, [(0, "#FFD38A"), (0.5, "#F4A545"), (1, "#D27B26")]))
    for x, y, a in ((84, 74, -30), (118, 60, 10), (152, 66, 40), (102, 94, -10), (138, 90, 25), (172, 94, -40),
                    (66, 104, 20), (188, 76, 60)):
        s.ellipse(x, y, 7, 4, fill="#FFF6D8", stroke="#C98A3A", stroke_width=1.5, transform=f"rotate({a} {x} {y})")
    s.path("M62,92 Q80,60 122,52", fill="none", stroke=WHITE, stroke_width=8, stroke_linecap="round",
           stroke_opacity=0.7)
    s.circle(140, 50, 4, fill=WHITE, opacity=0.8)
    return s


FOOD = {"donut": donut, "sushi": sushi, "burger": burger}


def default_note(lane):
    """The default set's note (tools/art/gameplay.py), for its shop picture."""
    s = Svg(160, 160)
    light, mid, dark = gameplay.COLOURS[lane]
    gameplay.arrow_body(s, lane, "fill", light, mid, dark)
    gameplay.gem(s, lane, "gem", WHITE if lane == "left" else light, mid)
    return s


def make_set(name, out):
    note, receptor, hold, splash, opponent = SETS[name]
    os.makedirs(out, exist_ok=True)
    for lane in LANES:
        note(lane).save(f"{out}/note_{lane}.svg")
        note(lane, opponent=True).save(f"{out}/note_{lane}_opponent.svg")
        for state, suffix in (("idle", ""), ("pressed", "_pressed"), ("confirm", "_confirm")):
            receptor(lane, state).save(f"{out}/receptor_{lane}{suffix}.svg")
        hold(lane).save(f"{out}/hold_{lane}.svg")
        hold(lane, pressed=True).save(f"{out}/hold_{lane}_pressed.svg")
        hold(lane, end=True).save(f"{out}/hold_end_{lane}.svg")
        hold(lane, pressed=True, end=True).save(f"{out}/hold_end_{lane}_pressed.svg")
        splash(lane).save(f"{out}/splash_{lane}.svg")
    hold("left", palette=opponent).save(f"{out}/hold_opponent.svg")
    hold("left", end=True, palette=opponent).save(f"{out}/hold_end_opponent.svg")


def embed(dst, src, prefix, transform):
    """src's shapes into dst under a transform, its gradient ids prefixed so several pictures can share."""
    body = "\n".join(src.body)
    defs = list(src.defs)
    for gid in sorted(src._ids, key=len, reverse=True):
        body = body.replace(f"url(#{gid})", f"url(#{prefix}{gid})")
        defs = [d.replace(f'id="{gid}"', f'id="{prefix}{gid}"') for d in defs]
    dst.defs.extend(defs)
    dst.body.append(f'<g transform="{transform}">')
    dst.body.append(body)
    dst.body.append("</g>")


def shop(note):
    """256 square: the four lanes' notes two by two, as the shop's card shows them."""
    s = Svg(256, 256)
    spots = {"left": (8, 8), "up": (130, 8), "down": (8, 130), "right": (130, 130)}
    for lane in LANES:
        x, y = spots[lane]
        embed(s, note(lane), lane[0], f"translate({x} {y}) scale(0.74)")
    return s


def make(out):
    for name in SETS:
        make_set(name, f"{out}/arrow/{name}")
        shop(SETS[name][0]).save(f"{out}/arrow/{name}/shop.svg")
    os.makedirs(f"{out}/arrow/default", exist_ok=True)
    shop(default_note).save(f"{out}/arrow/default/shop.svg")
    os.makedirs(f"{out}/food", exist_ok=True)
    for name, draw in FOOD.items():
        draw().save(f"{out}/food/{name}.svg")


if __name__ == "__main__":
    here = os.path.dirname(os.path.abspath(__file__))
    make(sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "..", "assets", "art", "skins"))
