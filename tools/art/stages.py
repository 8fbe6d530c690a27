"""The stages the songs are played on: layered backgrounds, back to front sky, back, mid, floor, front, each
its own SVG under assets/art/stages/<stage>/, placed with parallax by assets/data/stages.json (written here
too, so the pictures and their placement never disagree).

Usage: stages.py [STAGE...] (default: all). Writes assets/art/stages/ and assets/data/stages.json.

World units, y up; the stage camera rests at (0, 0) showing y -5..5 and x -2.8..2.8 (9:16), -3.75..3.75 on
3:4 tablets, and swings up to 0.8 sideways. A layer of parallax p slides p * 0.8 across the screen, so its
width covers the widest screen plus that slide. The singers stand with their feet at y -1.7 on a floor
whose back edge is y -1.2 and front edge y -3.5; notes fall over the whole width from y 3.3 down to the
receptors at y -3.2, so everything there is kept dark and calm, with the light pooled behind the singers.
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(__file__))
import svg
from svg import Svg, n, poly, rrect, circle_d, ellipse_d, xform

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")
S = 100  # SVG units per world unit

FLOOR_Y, FRONT_Y = -1.2, -3.5
FEET = ((-1.35, -1.7), (1.35, -1.7))

# (name, width, height, centre x, centre y, parallax, sortingOrder); the characters draw at 10..30
LAYERS = {
    "sky": (8.0, 10.4, 0.0, 0.0, 0.1, -50),
    "back": (9.2, 6.6, 0.0, 1.6, 0.4, -40),
    "mid": (9.8, 6.8, 0.0, 1.6, 0.7, -30),
    "floor": (10.2, 4.4, 0.0, -2.8, 1.0, -20),
    "front": (10.6, 1.8, 0.0, -4.1, 1.15, 50),
}


class Layer(Svg):
    """An SVG for one layer, drawn in world units: X, Y turn world coordinates into its pixels."""

    def __init__(self, kind):
        w, h, cx, cy, p, order = LAYERS[kind]
        super().__init__(round(w * S), round(h * S))
        self.kind, self.wu, self.hu, self.cx, self.cy, self.parallax, self.order = kind, w, h, cx, cy, p, order
        self.left, self.right = cx - w / 2, cx + w / 2
        self.top, self.bottom = cy + h / 2, cy - h / 2

    def X(self, x):
        return (x - self.left) * S

    def Y(self, y):
        return (self.top - y) * S

    def P(self, x, y):
        return self.X(x), self.Y(y)

    def pts(self, world_pts):
        return [self.P(x, y) for x, y in world_pts]

    # Shapes in world units.
    def wrect(self, x0, y0, x1, y1, **kw):
        """Rectangle between two world corners."""
        self.rect(self.X(min(x0, x1)), self.Y(max(y0, y1)), abs(x1 - x0) * S, abs(y1 - y0) * S, **kw)

    def wrrect_d(self, x0, y0, x1, y1, r):
        return rrect(self.X(min(x0, x1)), self.Y(max(y0, y1)), abs(x1 - x0) * S, abs(y1 - y0) * S, r * S)

    def wpoly_d(self, world_pts, close=True):
        return poly(self.pts(world_pts), close)

    def wcircle_d(self, x, y, r):
        return circle_d(self.X(x), self.Y(y), r * S)

    def wellipse_d(self, x, y, rx, ry):
        return ellipse_d(self.X(x), self.Y(y), rx * S, ry * S)

    def glow(self, gid, x, y, rx, ry, col, op, mid=0.45):
        g = self.rad(gid, 0, 0, 1, [(0, col, op), (0.5, col, op * mid), (1, col, 0)],
                     extra=f' gradientTransform="translate({n(self.X(x))} {n(self.Y(y))}) scale({n(rx * S)} {n(ry * S)})"')
        self.ellipse(self.X(x), self.Y(y), rx * S, ry * S, fill=g)

    def vgrad(self, gid, y0, y1, stops):
        """Vertical gradient from world height y0 (offset 0) to y1 (offset 1)."""
        return self.lin(gid, 0, self.Y(y0), 0, self.Y(y1), stops)

    def neon(self, d, col, core, w, op=1.0):
        """A neon tube along d: a core of width w over halos of 2.5, 5 and 10 times it (world units)."""
        for k, o in ((10, 0.05), (5, 0.1), (2.5, 0.5)):
            self.path(d, fill="none", stroke=col, stroke_width=w * k * S, stroke_opacity=o * op,
                      stroke_linecap="round", stroke_linejoin="round")
        self.path(d, fill="none", stroke=core, stroke_width=w * S, stroke_opacity=op,
                  stroke_linecap="round", stroke_linejoin="round")

    def save_to(self, folder):
        path = os.path.join(folder, f"{self.kind}.svg")
        self.save(path)
        return path


# ---------------------------------------------------------------------------------------------------------
# Shared pieces


def merged(layer, buckets, **kw):
    for (col, op), ds in sorted(buckets.items()):
        layer.path(" ".join(ds), fill=col, opacity=op, **kw)


def stars(layer, rnd, count, y0, y1, calm=None, cols=("#FFFFFF", "#E8D8FF", "#FFF3C4", "#CFF6FF")):
    """Faint dots, merged by colour; `calm` is a world box (x0, y0, x1, y1) where most are left out."""
    buckets = {}
    for _ in range(count):
        x, y = rnd.uniform(layer.left, layer.right), rnd.uniform(y0, y1)
        if calm and calm[0] < x < calm[2] and calm[1] < y < calm[3] and rnd.random() < 0.7:
            continue
        r = rnd.choice([0.012, 0.016, 0.02, 0.025])
        key = (rnd.choice(cols), rnd.choice([0.3, 0.45, 0.7]))
        buckets.setdefault(key, []).append(layer.wcircle_d(x, y, r))
    merged(layer, buckets)


def sparkle_d(layer, x, y, r):
    x, y, r = layer.X(x), layer.Y(y), r * S
    k = r * 0.2
    return (f"M{n(x)},{n(y - r)} Q{n(x + k)},{n(y - k)} {n(x + r)},{n(y)} Q{n(x + k)},{n(y + k)} {n(x)},{n(y + r)} "
            f"Q{n(x - k)},{n(y + k)} {n(x - r)},{n(y)} Q{n(x - k)},{n(y - k)} {n(x)},{n(y - r)} Z")


def twinkles(layer, spots, op=0.8):
    for x, y, r, c in spots:
        layer.circle(layer.X(x), layer.Y(y), r * 1.4 * S, fill=c, opacity=0.1 * op)
        layer.path(sparkle_d(layer, x, y, r), fill=c, opacity=op)


def floor_boards(layer, back, front, lines, line_op, vp_y=1.6, step=0.62, rows=6, edge=None):
    """The stage floor from the back edge to the front edge, boards converging on (0, vp_y)."""
    g = layer.vgrad("floor", FLOOR_Y, FRONT_Y, [(0, back), (1, front)])
    layer.wrect(layer.left, FLOOR_Y, layer.right, FRONT_Y, fill=g)
    k = (FLOOR_Y - vp_y) / (FRONT_Y - vp_y)
    ds = []
    i = 0
    while i * step * k < layer.right + 1:
        for sgn in ((1,) if i == 0 else (1, -1)):
            xf = sgn * i * step
            ds.append(layer.wpoly_d([(xf * k, FLOOR_Y), (xf, FRONT_Y)], close=False))
        i += 1
    for j in range(1, rows + 1):
        z = 1 / (1 + j * 0.42)
        t = (1 - z) / (1 - 1 / (1 + (rows + 1) * 0.42))
        y = FLOOR_Y + (FRONT_Y - FLOOR_Y) * t
        ds.append(layer.wpoly_d([(layer.left, y), (layer.right, y)], close=False))
    layer.path(" ".join(ds), fill="none", stroke=lines, stroke_width=0.022 * S, stroke_opacity=line_op)
    # the back edge catches the light
    if edge:
        layer.wrect(layer.left, FLOOR_Y + 0.02, layer.right, FLOOR_Y - 0.02, fill=edge, opacity=0.55)


def spot_pools(layer, cols, op=0.5):
    for i, ((x, y), col) in enumerate(zip(FEET, cols)):
        layer.glow(f"pool{i}", x, y - 0.05, 1.1, 0.32, col, op)
        layer.glow(f"poolc{i}", x, y - 0.05, 0.6, 0.16, "#FFFFFF", op * 0.35)


def front_edge(layer, strip, glow, top_col="#12062E"):
    """The stage's front lip at FRONT_Y with a lit strip, and the dark pit below it."""
    layer.wrect(layer.left, FRONT_Y, layer.right, FRONT_Y - 0.3, fill=top_col)
    for w, o, c in ((0.12, 0.12, glow), (0.06, 0.3, glow), (0.025, 0.9, strip)):
        layer.wrect(layer.left, FRONT_Y + w / 2, layer.right, FRONT_Y - w / 2, fill=c, opacity=o)
    pit = layer.vgrad("pit", FRONT_Y - 0.3, layer.bottom, [(0, "#1A0A3C"), (0.4, "#0E0428"), (1, "#06010F")])
    layer.wrect(layer.left, FRONT_Y - 0.3, layer.right, layer.bottom, fill=pit)


def crowd(layer, rows, seed, sticks=True):
    """Rows of audience silhouettes; rows = [(base y, colour, rim colour, rim opacity)] back to front."""
    for row, (base, col, rim, op) in enumerate(rows):
        r2 = random.Random(seed + row)
        body, rims, arms, glows = [], [], [], []
        x = layer.left - 0.2 + row * 0.17
        while x < layer.right + 0.3:
            big = 1 + 0.25 * row
            hr = r2.uniform(0.14, 0.17) * big
            hy = base - r2.uniform(0, 0.12)
            body.append(layer.wellipse_d(x, hy - hr - 0.3 * big, 0.31 * big, 0.29 * big))
            body.append(layer.wcircle_d(x, hy, hr))
            rims.append(f"M{n(layer.X(x - hr * 0.8))},{n(layer.Y(hy + hr * 0.45))} "
                        f"A{n(hr * S)},{n(hr * S)} 0 0,1 {n(layer.X(x + hr * 0.8))},{n(layer.Y(hy + hr * 0.45))}")
            if sticks and row == 0 and r2.random() < 0.22:
                ax = x + r2.choice([-1, 1]) * 0.15
                tx, ty = ax + r2.uniform(-0.12, 0.12), hy + r2.uniform(0.45, 0.6)
                arms.append(layer.wpoly_d([(ax, hy - 0.25), (tx, ty)], close=False))
                a = r2.uniform(-0.5, 0.5)
                glows.append((r2.choice(["#FF3EA5", "#3FDDFF", "#FFD23F", "#2EE06A"]),
                              layer.wpoly_d([(tx, ty), (tx + 0.2 * math.sin(a), ty + 0.2 * math.cos(a))], close=False)))
            x += r2.uniform(0.36, 0.46) * big
        layer.wrect(layer.left, base - 0.45, layer.right, layer.bottom, fill=col)
        layer.path(" ".join(body), fill=col)
        layer.path(" ".join(rims), fill="none", stroke=rim, stroke_width=0.016 * S, stroke_opacity=op,
                   stroke_linecap="round")
        if arms:
            layer.path(" ".join(arms), fill="none", stroke=col, stroke_width=0.1 * S, stroke_linecap="round")
            for c, d in glows:
                layer.path(d, fill="none", stroke=c, stroke_width=0.13 * S, stroke_opacity=0.2, stroke_linecap="round")
                layer.path(d, fill="none", stroke=c, stroke_width=0.05 * S, stroke_opacity=0.9, stroke_linecap="round")


def beam(layer, gid, x0, y0, x1, y1, spread, col, op):
    g = layer.lin(gid, layer.X(x0), layer.Y(y0), layer.X(x1), layer.Y(y1),
                  [(0, col, op), (0.55, col, op * 0.3), (1, col, 0)])
    ang = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(ang), math.cos(ang)
    layer.path(layer.wpoly_d([(x0 + nx * 0.06, y0 + ny * 0.06), (x1 + nx * spread, y1 + ny * spread),
                              (x1 - nx * spread, y1 - ny * spread), (x0 - nx * 0.06, y0 - ny * 0.06)]), fill=g)


def pixel_confetti(layer, rnd, count, x0, x1, y0, y1, calm, op=0.7, size=0.07):
    cols = ["#FF3EA5", "#FFD23F", "#3FDDFF", "#2EE06A", "#B44CFF"]
    buckets = {}
    placed = 0
    while placed < count:
        x, y = rnd.uniform(x0, x1), rnd.uniform(y0, y1)
        if calm[0] < x < calm[2] and calm[1] < y < calm[3]:
            continue
        s = size * rnd.choice([0.7, 1, 1, 1.4])
        c = rnd.choice(cols)
        if rnd.random() < 0.3:  # a pixel pair, as if it were two squares of a sprite
            pts = [(x, y), (x + 2 * s, y), (x + 2 * s, y + s), (x, y + s)]
        else:
            pts = [(x, y), (x + s, y), (x + s, y + s), (x, y + s)]
        buckets.setdefault((c, op), []).append(layer.wpoly_d(pts))
        placed += 1
    merged(layer, buckets)


# ---------------------------------------------------------------------------------------------------------
# Midnight Arcade (DJ Volt): a dark hall lined with glowing cabinets, neon signs, a DJ booth in a giant
# joystick, pixel confetti.


def cabinet(layer, x, base, w, h, screen, marquee, op=1.0, body="#1C0F44", side="#0E0628"):
    """An arcade cabinet seen from the front, standing on `base`; screen and marquee colours glow."""
    t = base + h
    d_body = layer.wpoly_d([(x - w / 2, base), (x + w / 2, base), (x + w / 2, t - 0.1 * h), (x + w * 0.42, t),
                            (x - w * 0.42, t), (x - w / 2, t - 0.1 * h)])
    layer.path(d_body, fill=body, opacity=op)
    layer.path(d_body, fill="none", stroke=side, stroke_width=0.03 * S, opacity=op)
    # marquee
    my0, my1 = t - 0.2 * h, t - 0.04 * h
    layer.path(layer.wrrect_d(x - w * 0.38, my0, x + w * 0.38, my1, 0.02), fill=marquee, opacity=0.55 * op)
    layer.path(layer.wrrect_d(x - w * 0.3, my0 + 0.03 * h, x + w * 0.3, my1 - 0.03 * h, 0.01), fill="#FFFFFF",
               opacity=0.25 * op)
    # screen, leaning back in its bezel
    sy0, sy1 = base + 0.46 * h, t - 0.26 * h
    layer.path(layer.wrrect_d(x - w * 0.4, sy0 - 0.02, x + w * 0.4, sy1 + 0.02, 0.03), fill="#07031C", opacity=op)
    g = layer.vgrad(f"scr{x:.2f}_{base:.2f}", sy1, sy0, [(0, screen, 0.75 * op), (1, screen, 0.3 * op)])
    layer.path(layer.wrrect_d(x - w * 0.33, sy0 + 0.03, x + w * 0.33, sy1 - 0.03, 0.03), fill=g)
    layer.wrect(x - w * 0.33, sy1 - 0.08, x + w * 0.33, sy1 - 0.1, fill="#FFFFFF", opacity=0.18 * op)
    # control deck
    cy = base + 0.4 * h
    layer.path(layer.wpoly_d([(x - w * 0.52, cy - 0.06), (x + w * 0.52, cy - 0.06), (x + w * 0.46, cy + 0.05),
                              (x - w * 0.46, cy + 0.05)]), fill="#2E1B66", opacity=op)
    layer.path(layer.wcircle_d(x - w * 0.2, cy + 0.07, 0.035 * w) + " " + layer.wcircle_d(x + w * 0.12, cy, 0.03 * w) +
               " " + layer.wcircle_d(x + w * 0.26, cy, 0.03 * w), fill=marquee, opacity=0.8 * op)
    # coin door
    layer.path(layer.wrrect_d(x - w * 0.14, base + 0.1 * h, x + w * 0.14, base + 0.2 * h, 0.01), fill="#0E0628",
               opacity=op)
    layer.wrect(x - w * 0.03, base + 0.13 * h, x + w * 0.03, base + 0.17 * h, fill="#FF3D5A", opacity=0.7 * op)


def arcade(folder):
    rnd = random.Random(11)
    out = []

    sky = Layer("sky")
    g = sky.vgrad("wall", 5.2, -1.6, [(0, "#06021A"), (0.45, "#110734"), (0.85, "#22105A"), (1, "#2E1470")])
    sky.wrect(sky.left, sky.top, sky.right, sky.bottom, fill=g)
    # a perspective ceiling grid under the HUD and a floor-level haze
    ds = []
    for i in range(-9, 10):
        ds.append(sky.wpoly_d([(i * 0.3, 3.3), (i * 0.9, 5.2)], close=False))
    for y in (3.45, 3.75, 4.2, 4.9):
        ds.append(sky.wpoly_d([(sky.left, y), (sky.right, y)], close=False))
    sky.path(" ".join(ds), fill="none", stroke="#8B3DFF", stroke_width=0.02 * S, stroke_opacity=0.22)
    sky.glow("haze", 0, -0.6, 4.4, 1.6, "#B44CFF", 0.3)
    sky.glow("halo", 0, 0.6, 2.4, 2.2, "#3FDDFF", 0.16)
    stars(sky, rnd, 60, -0.5, 3.2, calm=(-2.0, -0.5, 2.0, 2.6), cols=("#7FF3FF", "#FF7AD0", "#FFF27A"))
    out.append(sky.save_to(folder))

    back = Layer("back")
    # a giant wall screen behind the booth showing a dim pixel equaliser: the lit area behind the singers
    sx0, sx1, sy0, sy1 = -2.1, 2.1, -0.2, 2.9
    back.path(back.wrrect_d(sx0 - 0.12, sy0 - 0.12, sx1 + 0.12, sy1 + 0.12, 0.12), fill="#0B0522")
    back.path(back.wrrect_d(sx0 - 0.12, sy0 - 0.12, sx1 + 0.12, sy1 + 0.12, 0.12), fill="none", stroke="#5A3AB0",
              stroke_width=0.035 * S)
    scr = back.vgrad("screen", sy1, sy0, [(0, "#170A44"), (1, "#2A1070")])
    back.path(back.wrrect_d(sx0, sy0, sx1, sy1, 0.06), fill=scr)
    back.glow("screenglow", 0, 1.0, 2.0, 1.6, "#FF3EA5", 0.22)
    cell = 0.16
    heights = [3, 5, 7, 6, 9, 11, 8, 12, 10, 13, 9, 11, 7, 8, 10, 6, 5, 7, 4, 3, 5, 4, 2, 3]
    cols_by_row = ["#2EE06A", "#2EE06A", "#2EE06A", "#2EE06A", "#FFD23F", "#FFD23F", "#FFD23F", "#FF8A3D",
                   "#FF8A3D", "#FF3EA5", "#FF3EA5", "#FF3EA5", "#B44CFF", "#B44CFF"]
    buckets = {}
    ncol = int((sx1 - sx0 - 0.2) / (cell + 0.02))
    x_start = (sx0 + sx1) / 2 - ncol * (cell + 0.02) / 2
    for i in range(ncol):
        hgt = heights[i % len(heights)]
        for j in range(min(hgt, int((sy1 - sy0 - 0.3) / (cell + 0.02)))):
            x = x_start + i * (cell + 0.02)
            y = sy0 + 0.12 + j * (cell + 0.02)
            buckets.setdefault((cols_by_row[j], 0.2), []).append(back.wpoly_d([(x, y), (x + cell, y), (x + cell, y + cell), (x, y + cell)]))
    merged(back, buckets)
    back.wrect(sx0 + 0.05, sy1 - 0.3, sx1 - 0.05, sy1 - 0.34, fill="#FFFFFF", opacity=0.06)
    # rows of cabinets along the back wall, both sides of the screen
    for x in (-4.2, -3.5, -2.8, 2.8, 3.5, 4.2):
        cabinet(back, x, FLOOR_Y - 0.05, 0.64, 1.6, rnd.choice(["#3FDDFF", "#2EE06A", "#B44CFF"]),
                rnd.choice(["#FF3EA5", "#FFD23F", "#3FDDFF"]), op=0.7)
    # wall neon: a bolt on the left, a pixel heart on the right, a line across the top
    bolt = [(x + 0.4, y) for x, y in [(-2.45, 3.3), (-2.8, 2.65), (-2.57, 2.65), (-2.77, 2.1), (-2.33, 2.82), (-2.57, 2.82)]]
    back.neon(back.wpoly_d(bolt), "#FFD23F", "#FFF4C2", 0.03, 0.7)
    hx, hy, k = 2.05, 2.75, 0.3
    heart = (f"M{n(back.X(hx))},{n(back.Y(hy - k))} C{n(back.X(hx - 0.2 * k))},{n(back.Y(hy - 0.8 * k))} "
             f"{n(back.X(hx - 1.05 * k))},{n(back.Y(hy - 0.2 * k))} {n(back.X(hx - 1.0 * k))},{n(back.Y(hy + 0.35 * k))} "
             f"C{n(back.X(hx - 0.95 * k))},{n(back.Y(hy + 0.85 * k))} {n(back.X(hx - 0.3 * k))},{n(back.Y(hy + 0.95 * k))} "
             f"{n(back.X(hx))},{n(back.Y(hy + 0.45 * k))} C{n(back.X(hx + 0.3 * k))},{n(back.Y(hy + 0.95 * k))} "
             f"{n(back.X(hx + 0.95 * k))},{n(back.Y(hy + 0.85 * k))} {n(back.X(hx + 1.0 * k))},{n(back.Y(hy + 0.35 * k))} "
             f"C{n(back.X(hx + 1.05 * k))},{n(back.Y(hy - 0.2 * k))} {n(back.X(hx + 0.2 * k))},{n(back.Y(hy - 0.8 * k))} "
             f"{n(back.X(hx))},{n(back.Y(hy - k))} Z")
    back.neon(heart, "#FF3EA5", "#FFE3F3", 0.03, 0.7)
    back.neon(back.wpoly_d([(back.left, 3.55), (back.right, 3.55)], close=False), "#3FDDFF", "#E0FBFF", 0.02, 0.45)
    out.append(back.save_to(folder))

    mid = Layer("mid")
    # the DJ booth: a deck across the middle, behind the girl's speaker
    mid.path(mid.wrrect_d(-1.9, FLOOR_Y - 0.05, 1.9, -0.35, 0.08), fill="#1C0F44")
    mid.path(mid.wrrect_d(-1.9, -0.35, 1.9, -0.2, 0.05), fill="#3A2490")
    for i in range(9):
        x = -1.6 + i * 0.4
        mid.wrect(x, -0.55, x + 0.24, -0.9, fill=["#3FDDFF", "#FF3EA5", "#FFD23F"][i % 3], opacity=0.35)
    mid.neon(mid.wpoly_d([(-1.9, -0.28), (1.9, -0.28)], close=False), "#FF3EA5", "#FFE3F3", 0.02, 0.7)
    # big cabinets framing the stage, and the booth's giant joystick beside the player
    cabinet(mid, -2.9, FLOOR_Y - 0.1, 1.1, 2.5, "#3FDDFF", "#FF3EA5", op=0.9, body="#221250")
    cabinet(mid, 3.4, FLOOR_Y - 0.1, 1.1, 2.5, "#2EE06A", "#FFD23F", op=0.9, body="#221250")
    jx = 2.55
    mid.path(mid.wrrect_d(jx - 0.55, FLOOR_Y - 0.1, jx + 0.55, -0.45, 0.1), fill="#2A1660")
    mid.path(mid.wrrect_d(jx - 0.55, -0.45, jx + 0.55, -0.28, 0.08), fill="#4A2DA8")
    mid.neon(mid.wpoly_d([(jx - 0.45, -0.7), (jx + 0.45, -0.7)], close=False), "#3FDDFF", "#E0FBFF", 0.015, 0.6)
    mid.path(mid.wpoly_d([(jx - 0.07, -0.32), (jx + 0.07, -0.32), (jx + 0.2, 0.85), (jx + 0.08, 0.85)]), fill="#5A4696")
    ball = mid.rad("ball", mid.X(jx - 0.02), mid.Y(1.35), 0.6 * S, [(0, "#D05AA8"), (0.55, "#8A1E66"), (1, "#3E0834")])
    mid.circle(mid.X(jx + 0.14), mid.Y(1.12), 0.42 * S, fill=ball)
    mid.ellipse(mid.X(jx - 0.02), mid.Y(1.32), 0.14 * S, 0.08 * S, fill="#FFFFFF", opacity=0.35)
    for bx, by, c in ((-2.3, -0.55, "#3FDDFF"), (-1.95, -0.42, "#FFD23F")):
        mid.ellipse(mid.X(bx), mid.Y(by - 0.06), 0.2 * S, 0.08 * S, fill="#0E0628")
        mid.ellipse(mid.X(bx), mid.Y(by), 0.19 * S, 0.075 * S, fill=c, opacity=0.7)
    pixel_confetti(mid, rnd, 46, mid.left + 0.2, mid.right - 0.2, 1.8, 4.6, calm=(-2.2, 0, 2.2, 3.3), op=0.55)
    out.append(mid.save_to(folder))

    floor = Layer("floor")
    floor_boards(floor, "#1A0B44", "#2E1470", "#7A52D6", 0.3, step=0.55, edge="#FF7AD0")
    # a checker of dim tiles in the boards' squares
    spot_pools(floor, ("#FF7AD0", "#7FF3FF"), 0.45)
    floor.glow("booth", 0, FLOOR_Y - 0.25, 2.4, 0.4, "#B44CFF", 0.35)
    front_edge(floor, "#BFF7FF", "#3FDDFF")
    out.append(floor.save_to(folder))

    front = Layer("front")
    crowd(front, [(-3.7, "#1D0A42", "#FF7AD0", 0.45), (-4.05, "#0E0428", "#7FF3FF", 0.35),
                  (-4.5, "#06010F", "#FF7AD0", 0.25)], seed=21)
    out.append(front.save_to(folder))
    return out



# ---------------------------------------------------------------------------------------------------------
# Midnight Rooftop (Nana Thunder, Mimi Nocturne, Kiki Kickflip): a city roof at night under a giant moon,
# a water tower, amplifiers stacked like chimneys, string lights, the skyline and lightning in the clouds.


def windows(layer, rnd, x0, x1, y0, y1, lit, cols, w=0.07, h=0.09, gap=(0.06, 0.08)):
    buckets = {}
    y = y0 + 0.12
    while y + h < y1 - 0.08:
        x = x0 + 0.08
        while x + w < x1 - 0.06:
            if rnd.random() < lit:
                buckets.setdefault((rnd.choice(cols), rnd.choice([0.35, 0.55, 0.8])), []).append(
                    layer.wpoly_d([(x, y), (x + w, y), (x + w, y + h), (x, y + h)]))
            x += w + gap[0]
        y += h + gap[1]
    return buckets


def skyline(layer, rnd, base, heights, col, win_cols, lit, x0=None, x1=None, roof=None):
    """Buildings side by side from x0 to x1: (width, height) pairs repeating; windows merged by colour."""
    x = layer.left - 0.1 if x0 is None else x0
    x1 = layer.right + 0.1 if x1 is None else x1
    ds, buckets = [], {}
    i = 0
    while x < x1:
        w, h = heights[i % len(heights)]
        w *= rnd.uniform(0.85, 1.15)
        h *= rnd.uniform(0.9, 1.1)
        top = base + h
        pts = [(x, base), (x + w, base), (x + w, top), (x, top)]
        if i % 3 == 1:  # a stepped crown
            pts = [(x, base), (x + w, base), (x + w, top), (x + w * 0.8, top), (x + w * 0.8, top + 0.18),
                   (x + w * 0.2, top + 0.18), (x + w * 0.2, top), (x, top)]
        ds.append(layer.wpoly_d(pts))
        if i % 4 == 2:  # an antenna
            ds.append(layer.wpoly_d([(x + w * 0.48, top), (x + w * 0.52, top), (x + w * 0.51, top + 0.45),
                                     (x + w * 0.49, top + 0.45)]))
            if roof:
                layer.circle(layer.X(x + w * 0.5), layer.Y(top + 0.47), 0.06 * S, fill=roof, opacity=0.25)
                layer.circle(layer.X(x + w * 0.5), layer.Y(top + 0.47), 0.025 * S, fill=roof, opacity=0.9)
        for k, v in windows(layer, rnd, x, x + w, base, top, lit, win_cols).items():
            buckets.setdefault(k, []).extend(v)
        x += w + rnd.uniform(0.0, 0.08)
        i += 1
    layer.path(" ".join(ds), fill=col)
    merged(layer, buckets)


def speaker_box(layer, x, y, w, h, accent, gid):
    """An amplifier cabinet with one woofer, bottom-left corner at (x, y)."""
    layer.path(layer.wrrect_d(x, y, x + w, y + h, 0.05), fill="#140A2E")
    face = layer.vgrad(gid, y + h, y, [(0, "#2C1F52"), (1, "#1A1038")])
    layer.path(layer.wrrect_d(x + 0.05, y + 0.05, x + w - 0.05, y + h - 0.05, 0.03), fill=face)
    layer.path(layer.wrrect_d(x + 0.05, y + 0.05, x + w - 0.05, y + h - 0.05, 0.03), fill="none", stroke="#4D3A86",
               stroke_width=0.015 * S)
    cx, cy, r = x + w / 2, y + h / 2, min(w, h) * 0.32
    layer.circle(layer.X(cx), layer.Y(cy), (r + 0.05) * S, fill="#0B0620")
    layer.circle(layer.X(cx), layer.Y(cy), (r + 0.05) * S, fill="none", stroke=accent, stroke_width=0.015 * S,
                 stroke_opacity=0.5)
    cone = layer.rad(gid + "c", layer.X(cx - r * 0.25), layer.Y(cy + r * 0.3), r * 1.1 * S,
                     [(0, "#4A3A7C"), (1, "#120A28")])
    layer.circle(layer.X(cx), layer.Y(cy), r * 0.85 * S, fill=cone)
    layer.circle(layer.X(cx), layer.Y(cy), r * 0.3 * S, fill="#0B0620")


def string_lights(layer, x0, y0, x1, y1, sag, count, cols, op=0.85):
    """A wire hung between two points with bulbs along it."""
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2 - sag
    layer.path(f"M{n(layer.X(x0))},{n(layer.Y(y0))} Q{n(layer.X(mx))},{n(layer.Y(my - sag))} "
               f"{n(layer.X(x1))},{n(layer.Y(y1))}", fill="none", stroke="#0E0628", stroke_width=0.018 * S)
    halos, bulbs = {}, {}
    for i in range(1, count):
        t = i / count
        x = (1 - t) ** 2 * x0 + 2 * (1 - t) * t * mx + t * t * x1
        y = (1 - t) ** 2 * y0 + 2 * (1 - t) * t * (my - sag) + t * t * y1
        c = cols[i % len(cols)]
        halos.setdefault((c, 0.18 * op), []).append(layer.wcircle_d(x, y - 0.05, 0.09))
        bulbs.setdefault((c, op), []).append(layer.wellipse_d(x, y - 0.05, 0.03, 0.04))
    merged(layer, halos)
    merged(layer, bulbs)


def rooftop(folder):
    rnd = random.Random(5)
    out = []

    sky = Layer("sky")
    g = sky.vgrad("sky", 5.2, -1.4, [(0, "#07031C"), (0.35, "#120836"), (0.7, "#26105C"), (0.92, "#4A1A7E"),
                                      (1, "#6A2090")])
    sky.wrect(sky.left, sky.top, sky.right, sky.bottom, fill=g)
    sky.glow("horizon", 0, -1.0, 4.6, 1.6, "#FF3EA5", 0.3)
    stars(sky, rnd, 110, 0.0, 5.2, calm=(-1.2, 1.2, 1.7, 4.0))
    twinkles(sky, [(-3.2, 3.9, 0.07, "#FFFFFF"), (2.9, 4.3, 0.06, "#CFF6FF"), (1.6, 3.2, 0.05, "#FFF3C4"),
                   (-2.6, 1.6, 0.045, "#FFFFFF"), (3.2, 1.9, 0.05, "#FFFFFF")], 0.75)
    # the giant moon, low behind the opponent's side, soft so the notes in front of it still read
    mx, my, mr = 0.25, 2.6, 1.15
    for r, op in ((2.4, 0.05), (1.9, 0.08), (1.6, 0.12)):
        sky.circle(sky.X(mx), sky.Y(my), r * S, fill="#E8D0FF", opacity=op)
    moon = sky.lin("moon", sky.X(mx - mr), sky.Y(my + mr), sky.X(mx + mr), sky.Y(my - mr),
                   [(0, "#EADCF8"), (0.55, "#C6B0E8"), (1, "#8E76C0")])
    sky.circle(sky.X(mx), sky.Y(my), mr * S, fill=moon)
    craters = " ".join(sky.wellipse_d(mx + dx, my + dy, r, r * 0.85) for dx, dy, r in
                       ((-0.45, 0.4, 0.26), (0.35, 0.6, 0.14), (0.5, -0.2, 0.3), (-0.2, -0.55, 0.18),
                        (0.05, 0.1, 0.1), (-0.75, -0.15, 0.12)))
    sky.path(craters, fill="#9C84C8", opacity=0.45)
    sky.path(f"M{n(sky.X(mx - mr * 0.75))},{n(sky.Y(my + mr * 0.35))} A{n(mr * 0.85 * S)},{n(mr * 0.85 * S)} 0 0,1 "
             f"{n(sky.X(mx + mr * 0.1))},{n(sky.Y(my + mr * 0.82))}", fill="none", stroke="#FFFFFF",
             stroke_width=0.06 * S, stroke_opacity=0.35, stroke_linecap="round")
    # storm clouds across the moon's foot and to the right, with a lightning fork inside them
    def cloud(cx, cy, w, col, op):
        ds = [sky.wellipse_d(cx + dx * w, cy + dy * w, rx * w, ry * w) for dx, dy, rx, ry in
              ((-0.5, 0, 0.5, 0.22), (0, 0.12, 0.45, 0.3), (0.5, 0.02, 0.48, 0.22), (0.15, -0.08, 0.8, 0.15))]
        sky.path(" ".join(ds), fill=col, opacity=op)
    cloud(-0.6, 1.75, 1.7, "#2A1262", 0.9)
    cloud(2.5, 3.15, 1.4, "#2A1262", 0.85)
    bolt = [(2.55, 2.95), (2.33, 2.55), (2.49, 2.52), (2.25, 2.05), (2.39, 2.02), (2.2, 1.65)]
    sky.neon(sky.wpoly_d(bolt, close=False), "#B8F6FF", "#F0FCFF", 0.018, 0.55)
    sky.neon(sky.wpoly_d([(2.33, 2.55), (2.13, 2.4)], close=False), "#B8F6FF", "#F0FCFF", 0.012, 0.4)
    cloud(1.2, 1.5, 1.6, "#3A1A7A", 0.85)
    cloud(2.7, 2.95, 1.2, "#3A1A7A", 0.8)
    out.append(sky.save_to(folder))

    back = Layer("back")
    skyline(back, rnd, FLOOR_Y - 0.3, [(0.7, 1.7), (0.5, 1.1), (0.9, 2.3), (0.6, 1.4), (0.8, 1.0)], "#22104E",
            ["#8B6AD0", "#FF7AD0"], 0.25, roof="#FF3D5A")
    skyline(back, rnd, FLOOR_Y - 0.3, [(0.9, 0.9), (0.6, 1.3), (1.0, 0.7), (0.7, 1.5)], "#160838",
            ["#FFD23F", "#FFF27A", "#7FF3FF"], 0.22)
    back.glow("cityhaze", 0, FLOOR_Y + 0.2, 4.8, 0.7, "#FF3EA5", 0.22)
    out.append(back.save_to(folder))

    mid = Layer("mid")
    # water tower, left
    tx = -2.55
    legs = [(tx - 0.55, FLOOR_Y - 0.05), (tx - 0.38, 0.6), (tx - 0.3, 0.6), (tx - 0.45, FLOOR_Y - 0.05)]
    mid.path(mid.wpoly_d(legs) + " " + mid.wpoly_d([(x + 2 * (tx - x), y) for x, y in legs]) + " " +
             mid.wpoly_d([(tx - 0.04, FLOOR_Y - 0.05), (tx + 0.04, FLOOR_Y - 0.05), (tx + 0.04, 0.6), (tx - 0.04, 0.6)]),
             fill="#1A0B3E")
    mid.path(mid.wpoly_d([(tx - 0.5, -0.55), (tx + 0.5, 0.2), (tx + 0.48, 0.27), (tx - 0.48, -0.48)], close=True) + " " +
             mid.wpoly_d([(tx + 0.5, -0.55), (tx - 0.5, 0.2), (tx - 0.48, 0.27), (tx + 0.48, -0.48)], close=True),
             fill="#1A0B3E")
    mid.path(mid.wrrect_d(tx - 0.62, 0.55, tx + 0.62, 0.68, 0.03), fill="#2A1660")
    tank = mid.lin("tank", mid.X(tx - 0.55), 0, mid.X(tx + 0.55), 0,
                   [(0, "#2C1860"), (0.3, "#4A2E8E"), (0.55, "#3A2274"), (1, "#1C0B44")])
    mid.path(mid.wrrect_d(tx - 0.55, 0.66, tx + 0.55, 1.9, 0.06), fill=tank)
    mid.path(" ".join(mid.wpoly_d([(tx - 0.55, y), (tx + 0.55, y)], close=False) for y in (0.95, 1.3, 1.65)),
             fill="none", stroke="#160838", stroke_width=0.03 * S)
    mid.path(mid.wpoly_d([(tx - 0.66, 1.88), (tx + 0.66, 1.88), (tx, 2.45)]), fill="#24104F")
    mid.path(mid.wpoly_d([(tx - 0.66, 1.88), (tx, 2.45), (tx - 0.1, 2.45), (tx - 0.72, 1.9)]), fill="#6A4AB8",
             opacity=0.5)
    mid.wrect(tx - 0.015, 2.45, tx + 0.015, 2.75, fill="#24104F")
    mid.circle(mid.X(tx), mid.Y(2.78), 0.07 * S, fill="#FF3D5A", opacity=0.25)
    mid.circle(mid.X(tx), mid.Y(2.78), 0.03 * S, fill="#FF8FA0")
    # moonlight on the tank's left rim
    mid.path(mid.wrrect_d(tx - 0.5, 0.72, tx - 0.42, 1.84, 0.04), fill="#C9B4F0", opacity=0.35)
    # amplifiers stacked like chimneys, right
    for i, (x, y, w, h, c) in enumerate(((2.15, FLOOR_Y - 0.05, 1.0, 0.85, "#FF3EA5"),
                                         (2.25, FLOOR_Y + 0.8, 0.8, 0.75, "#3FDDFF"),
                                         (2.33, FLOOR_Y + 1.55, 0.64, 0.6, "#FF3EA5"))):
        speaker_box(mid, x, y, w, h, c, f"amp{i}")
    mid.wrect(2.5, FLOOR_Y + 2.15, 2.62, FLOOR_Y + 2.5, fill="#140A2E")
    # string lights from the tower across to the amps, high and thin over the lanes
    string_lights(mid, tx + 0.55, 1.5, 2.6, 1.0, 0.3, 16, ["#FFD23F", "#FF7AD0", "#7FF3FF"], 0.7)
    out.append(mid.save_to(folder))

    floor = Layer("floor")
    # parapet along the back of the roof
    floor.wrect(floor.left, FLOOR_Y + 0.5, floor.right, FLOOR_Y, fill="#2A1462")
    floor.wrect(floor.left, FLOOR_Y + 0.55, floor.right, FLOOR_Y + 0.45, fill="#4A2E8E")
    floor.wrect(floor.left, FLOOR_Y + 0.55, floor.right, FLOOR_Y + 0.52, fill="#9A7AE0", opacity=0.45)
    bricks = []
    for row in range(3):
        y = FLOOR_Y + 0.12 + row * 0.13
        bricks.append(floor.wpoly_d([(floor.left, y), (floor.right, y)], close=False))
        x = floor.left + (0.2 if row % 2 else 0)
        while x < floor.right:
            bricks.append(floor.wpoly_d([(x, y - 0.12), (x, y)], close=False))
            x += 0.42
    floor.path(" ".join(bricks), fill="none", stroke="#1A0B3E", stroke_width=0.015 * S, stroke_opacity=0.8)
    floor_boards(floor, "#1F0D48", "#33186E", "#6A4AB8", 0.22, step=0.7, rows=5)
    spot_pools(floor, ("#FFC27A", "#C98BFF"), 0.4)
    floor.glow("moonfloor", -0.6, FLOOR_Y - 0.3, 2.6, 0.4, "#D2BDEE", 0.2)
    # the roof's front edge and the building's face below it
    floor.wrect(floor.left, FRONT_Y, floor.right, FRONT_Y - 0.22, fill="#3A2274")
    floor.wrect(floor.left, FRONT_Y, floor.right, FRONT_Y - 0.04, fill="#9A7AE0", opacity=0.5)
    face = floor.vgrad("face", FRONT_Y - 0.22, floor.bottom, [(0, "#1C0B44"), (1, "#07021A")])
    floor.wrect(floor.left, FRONT_Y - 0.22, floor.right, floor.bottom, fill=face)
    out.append(floor.save_to(folder))

    front = Layer("front")
    # the roof's safety rail along the near edge, caught by the moon on its top bar
    posts = " ".join(front.wrrect_d(x - 0.035, front.bottom, x + 0.035, -3.62, 0.02)
                     for x in [front.left + 0.25 + i * 0.9 for i in range(int(front.wu / 0.9) + 1)])
    front.path(posts, fill="#0E0428")
    for y, w in ((-3.62, 0.07), (-4.05, 0.05)):
        front.path(front.wrrect_d(front.left, y - w / 2, front.right, y + w / 2, w / 2), fill="#0E0428")
    front.wrect(front.left, -3.595, front.right, -3.61, fill="#9A7AE0", opacity=0.45)
    # vents and a satellite dish at the near corners of the roof
    front.path(front.wrrect_d(-3.9, -3.75, -2.35, -5.0, 0.06), fill="#0E0428")
    front.path(front.wrrect_d(-3.85, -3.72, -2.4, -3.62, 0.03), fill="#2A1660")
    front.path(" ".join(front.wpoly_d([(x, -3.85), (x, -4.9)], close=False) for x in (-3.6, -3.35, -3.1, -2.85, -2.6)),
               fill="none", stroke="#1D0A42", stroke_width=0.05 * S)
    front.path(front.wrrect_d(2.55, -3.95, 3.05, -5.0, 0.04), fill="#0E0428")
    front.path(f"M{n(front.X(2.2))},{n(front.Y(-3.55))} A{n(0.55 * S)},{n(0.3 * S)} 0 0,0 {n(front.X(3.3))},{n(front.Y(-3.75))} Z",
               fill="#1D0A42")
    front.path(front.wpoly_d([(2.75, -3.7), (2.55, -3.35)], close=False), fill="none", stroke="#1D0A42",
               stroke_width=0.04 * S)
    front.circle(front.X(2.55), front.Y(-3.33), 0.04 * S, fill="#FF3D5A", opacity=0.8)
    front.path(f"M{n(front.X(2.25))},{n(front.Y(-3.57))} A{n(0.52 * S)},{n(0.28 * S)} 0 0,0 {n(front.X(3.25))},{n(front.Y(-3.76))}",
               fill="none", stroke="#7A52D6", stroke_width=0.02 * S, stroke_opacity=0.5)
    out.append(front.save_to(folder))
    return out


# ---------------------------------------------------------------------------------------------------------
# Harbour Deck (Admiral Bellow): the deck of a ship moored at night, a mast hung with lanterns, the sea with a
# lighthouse sweeping its beam, boats and crates.


def lantern(layer, x, y, r, op=1.0):
    """A hanging ship's lantern centred at (x, y): a warm glass with a cap and a ring."""
    layer.circle(layer.X(x), layer.Y(y), r * 3.2 * S, fill="#FFB84A", opacity=0.08 * op)
    layer.circle(layer.X(x), layer.Y(y), r * 1.9 * S, fill="#FFC86A", opacity=0.16 * op)
    layer.path(layer.wrrect_d(x - r * 0.7, y - r, x + r * 0.7, y + r, r * 0.4), fill="#FFD27A", opacity=0.9 * op)
    layer.path(layer.wrrect_d(x - r * 0.35, y - r * 0.6, x + r * 0.35, y + r * 0.6, r * 0.3), fill="#FFF4C2",
               opacity=0.9 * op)
    layer.path(layer.wpoly_d([(x - r * 0.9, y + r), (x + r * 0.9, y + r), (x + r * 0.5, y + r * 1.4),
                              (x - r * 0.5, y + r * 1.4)]), fill="#2A1236")
    layer.wrect(x - r * 0.8, y - r, x + r * 0.8, y - r * 1.25, fill="#2A1236")
    layer.path(layer.wpoly_d([(x - r * 0.7, y - r), (x - r * 0.7, y + r)], close=False) + " " +
               layer.wpoly_d([(x + r * 0.7, y - r), (x + r * 0.7, y + r)], close=False),
               fill="none", stroke="#2A1236", stroke_width=r * 0.2 * S)


def ship(folder):
    rnd = random.Random(17)
    out = []

    sky = Layer("sky")
    g = sky.vgrad("sky", 5.2, -1.0, [(0, "#050720"), (0.4, "#0E1244"), (0.75, "#1E1A60"), (1, "#3A2080")])
    sky.wrect(sky.left, sky.top, sky.right, sky.bottom, fill=g)
    sky.glow("dusk", 0, -0.4, 4.6, 1.4, "#B44CFF", 0.3)
    stars(sky, rnd, 130, -0.2, 5.2, calm=(-1.8, 0.4, 1.8, 3.2), cols=("#FFFFFF", "#CFF6FF", "#FFF3C4"))
    twinkles(sky, [(-3.0, 3.8, 0.07, "#FFFFFF"), (2.6, 4.0, 0.06, "#FFF3C4"), (-1.9, 2.9, 0.05, "#CFF6FF"),
                   (2.1, 2.2, 0.045, "#FFFFFF"), (3.3, 1.2, 0.05, "#FFFFFF")], 0.7)
    # a crescent moon up right
    mx, my = 2.2, 3.55
    sky.glow("moonhalo", mx, my, 1.0, 1.0, "#FFE9A8", 0.16)
    moon = sky.lin("moon", sky.X(mx - 0.4), sky.Y(my + 0.4), sky.X(mx + 0.4), sky.Y(my - 0.4),
                   [(0, "#FFF6D6"), (1, "#FFD56B")])
    r0, r1 = 0.38, 0.32
    sky.path(f"M{n(sky.X(mx - 0.05))},{n(sky.Y(my + r0))} A{n(r0 * S)},{n(r0 * S)} 0 1,0 {n(sky.X(mx + r0))},{n(sky.Y(my - 0.09))} "
             f"A{n(r1 * S)},{n(r1 * S)} 0 1,1 {n(sky.X(mx - 0.05))},{n(sky.Y(my + r0))} Z", fill=moon, opacity=0.9)
    out.append(sky.save_to(folder))

    back = Layer("back")
    horizon = -0.35
    # the far shore: hills, a town's lights and the lighthouse on its point
    back.path(back.wpoly_d([(back.left, horizon), (back.left, horizon + 0.35), (-3.4, horizon + 0.5), (-2.4, horizon + 0.3),
                            (-1.0, horizon + 0.18), (0.8, horizon + 0.25), (2.2, horizon + 0.42), (3.4, horizon + 0.3),
                            (back.right, horizon + 0.38), (back.right, horizon)]), fill="#140C3C")
    town = {}
    for _ in range(70):
        x = rnd.uniform(-1.2, back.right)
        y = horizon + rnd.uniform(0.03, 0.2)
        town.setdefault((rnd.choice(["#FFD23F", "#FFF27A", "#FF7AD0"]), rnd.choice([0.4, 0.7])), []).append(
            back.wcircle_d(x, y, rnd.choice([0.012, 0.018])))
    merged(back, town)
    lx, ly = -2.2, horizon + 0.4
    beam(back, "lh1", lx, ly + 1.2, lx + 5.5, ly + 2.6, 0.9, "#FFF4C2", 0.22)
    beam(back, "lh2", lx, ly + 1.2, lx - 2.5, ly + 1.9, 0.5, "#FFF4C2", 0.16)
    back.path(back.wpoly_d([(lx - 0.2, ly), (lx + 0.2, ly), (lx + 0.12, ly + 1.05), (lx - 0.12, ly + 1.05)]), fill="#2A1C5C")
    back.path(" ".join(back.wpoly_d([(lx - 0.2 + 0.08 * t, ly + 0.35 * t + 0.15), (lx + 0.2 - 0.08 * t, ly + 0.35 * t + 0.15),
                                     (lx + 0.2 - 0.08 * (t + 0.4), ly + 0.35 * t + 0.3), (lx - 0.2 + 0.08 * (t + 0.4), ly + 0.35 * t + 0.3)])
                       for t in (0, 1, 2)), fill="#FF3D5A", opacity=0.5)
    back.wrect(lx - 0.16, ly + 1.05, lx + 0.16, ly + 1.12, fill="#2A1C5C")
    back.circle(back.X(lx), back.Y(ly + 1.2), 0.35 * S, fill="#FFF4C2", opacity=0.15)
    back.path(back.wrrect_d(lx - 0.1, ly + 1.12, lx + 0.1, ly + 1.32, 0.03), fill="#FFF4C2", opacity=0.95)
    back.path(back.wpoly_d([(lx - 0.14, ly + 1.32), (lx + 0.14, ly + 1.32), (lx, ly + 1.48)]), fill="#2A1C5C")
    # the sea, with the moon's glitter and long swells
    sea = back.vgrad("sea", horizon, back.bottom, [(0, "#2A2270"), (0.35, "#1A1650"), (1, "#0C0A30")])
    back.wrect(back.left, horizon, back.right, back.bottom, fill=sea)
    swell = []
    for j in range(7):
        y = horizon - 0.08 - j * j * 0.025 - j * 0.04
        x = back.left + rnd.uniform(0, 0.5)
        while x < back.right:
            w = rnd.uniform(0.3, 0.9)
            swell.append(back.wpoly_d([(x, y), (x + w, y)], close=False))
            x += w + rnd.uniform(0.2, 0.7)
    back.path(" ".join(swell), fill="none", stroke="#6A5AC8", stroke_width=0.018 * S, stroke_opacity=0.45,
              stroke_linecap="round")
    glitter = []
    for j in range(9):
        y = horizon - 0.05 - j * 0.09
        w = 0.12 + j * 0.05
        glitter.append(back.wpoly_d([(2.2 - w + rnd.uniform(-0.1, 0.1), y), (2.2 + w + rnd.uniform(-0.1, 0.1), y)],
                                    close=False))
    back.path(" ".join(glitter), fill="none", stroke="#FFE9A8", stroke_width=0.025 * S, stroke_opacity=0.4,
              stroke_linecap="round")
    # two boats at anchor with their mast lights
    for bx, sc in ((-1.6, 0.6), (1.1, 0.45)):
        y = horizon - 0.12
        back.path(back.wpoly_d([(bx - 0.5 * sc, y + 0.12 * sc), (bx + 0.55 * sc, y + 0.12 * sc), (bx + 0.4 * sc, y - 0.05 * sc),
                                (bx - 0.38 * sc, y - 0.05 * sc)]), fill="#0A0828")
        back.wrect(bx - 0.01, y + 0.12 * sc, bx + 0.01, y + 1.0 * sc, fill="#0A0828")
        back.path(back.wpoly_d([(bx + 0.02, y + 0.95 * sc), (bx + 0.4 * sc, y + 0.2 * sc), (bx + 0.02, y + 0.2 * sc)]),
                  fill="#1E1A56")
        back.circle(back.X(bx), back.Y(y + 1.02 * sc), 0.05 * S, fill="#FF3D5A", opacity=0.3)
        back.circle(back.X(bx), back.Y(y + 1.02 * sc), 0.02 * S, fill="#FF8FA0")
    out.append(back.save_to(folder))

    mid = Layer("mid")
    # the mast behind the girl, with its yard, a furled sail and rigging down to the rails
    top = mid.top
    rig = []
    for x in (-3.4, -2.6, 2.6, 3.4):
        rig.append(mid.wpoly_d([(0, 3.3), (x, FLOOR_Y + 0.4)], close=False))
    rig.append(mid.wpoly_d([(-2.2, 2.95), (-3.0, FLOOR_Y + 0.4)], close=False))
    rig.append(mid.wpoly_d([(2.2, 2.95), (3.0, FLOOR_Y + 0.4)], close=False))
    mid.path(" ".join(rig), fill="none", stroke="#120A30", stroke_width=0.025 * S)
    mast = mid.lin("mast", mid.X(-0.12), 0, mid.X(0.12), 0, [(0, "#3A1C44"), (0.4, "#5A2E5A"), (1, "#26102E")])
    mid.path(mid.wpoly_d([(-0.13, FLOOR_Y), (0.13, FLOOR_Y), (0.09, top), (-0.09, top)]), fill=mast)
    mid.path(mid.wrrect_d(-2.4, 2.9, 2.4, 3.02, 0.05), fill="#3A1C44")
    sail = mid.vgrad("sail", 3.05, 2.6, [(0, "#D8C8E8"), (1, "#8A78A8")])
    furl = [f"M{n(mid.X(-2.3))},{n(mid.Y(2.92))}"]
    for i in range(8):
        xa, xb = -2.3 + i * 0.575, -2.3 + (i + 1) * 0.575
        dip = 2.62 if 0 < i < 7 else 2.7
        furl.append(f"Q{n(mid.X((xa + xb) / 2))},{n(mid.Y(dip - 0.12))} {n(mid.X(xb))},{n(mid.Y(2.82 if i < 7 else 2.92))}")
    mid.path(" ".join(furl) + " Z", fill=sail, opacity=0.6)
    mid.path(" ".join(mid.wpoly_d([(x, 2.9), (x + 0.05, 2.7)], close=False) for x in (-1.7, -0.6, 0.6, 1.7)),
             fill="none", stroke="#3A1C44", stroke_width=0.03 * S)
    mid.path(mid.wrrect_d(-0.25, 1.6, 0.25, 1.75, 0.03), fill="#3A1C44")
    # lanterns on strings from the yard down to the rails, and one on the mast
    string_lights(mid, -2.3, 2.9, -3.6, FLOOR_Y + 0.9, 0.12, 7, ["#FFD27A"], 0.75)
    string_lights(mid, 2.3, 2.9, 3.6, FLOOR_Y + 0.9, 0.12, 7, ["#FFD27A"], 0.75)
    string_lights(mid, -2.3, 2.95, 2.3, 2.95, 0.25, 18, ["#FFD27A", "#FFB84A"], 0.7)
    lantern(mid, -0.0, 1.45, 0.1, 0.9)
    # crates and a barrel on the left, a bell on a post on the right
    for x0, y0, w, h in ((-3.45, FLOOR_Y - 0.1, 0.75, 0.7), (-2.8, FLOOR_Y - 0.1, 0.6, 0.55), (-3.25, FLOOR_Y + 0.6, 0.6, 0.55)):
        mid.path(mid.wrrect_d(x0, y0, x0 + w, y0 + h, 0.03), fill="#4A2648")
        mid.path(mid.wrrect_d(x0 + 0.05, y0 + 0.05, x0 + w - 0.05, y0 + h - 0.05, 0.02), fill="none", stroke="#2A1230",
                 stroke_width=0.03 * S)
        mid.path(mid.wpoly_d([(x0 + 0.06, y0 + 0.06), (x0 + w - 0.06, y0 + h - 0.06)], close=False), fill="none",
                 stroke="#2A1230", stroke_width=0.035 * S)
        mid.wrect(x0, y0 + h, x0 + w, y0 + h - 0.03, fill="#B07AA0", opacity=0.35)
    bar = mid.lin("barrel", mid.X(2.35), 0, mid.X(3.05), 0, [(0, "#3A1C44"), (0.35, "#6A3A5E"), (1, "#2A1236")])
    mid.path(mid.wrrect_d(2.35, FLOOR_Y - 0.1, 3.05, FLOOR_Y + 0.8, 0.2), fill=bar)
    mid.path(" ".join(mid.wpoly_d([(2.36, y), (3.04, y)], close=False) for y in (FLOOR_Y + 0.1, FLOOR_Y + 0.6)),
             fill="none", stroke="#1A0A24", stroke_width=0.04 * S)
    mid.wrect(3.2, FLOOR_Y - 0.1, 3.3, FLOOR_Y + 1.6, fill="#2A1236")
    mid.wrect(3.0, FLOOR_Y + 1.55, 3.3, FLOOR_Y + 1.62, fill="#2A1236")
    bell = mid.lin("bell", mid.X(2.9), 0, mid.X(3.15), 0, [(0, "#FFF27A"), (0.5, "#FFC93A"), (1, "#B06A1E")])
    mid.path(mid.wpoly_d([(2.97, FLOOR_Y + 1.5), (3.09, FLOOR_Y + 1.5), (3.15, FLOOR_Y + 1.22), (2.91, FLOOR_Y + 1.22)]),
             fill=bell, opacity=0.8)
    out.append(mid.save_to(folder))

    floor = Layer("floor")
    # the ship's rail along the back of the deck, with the sea beyond
    floor.wrect(floor.left, FLOOR_Y + 0.55, floor.right, FLOOR_Y + 0.47, fill="#5A2E5A")
    floor.wrect(floor.left, FLOOR_Y + 0.55, floor.right, FLOOR_Y + 0.52, fill="#C890B8", opacity=0.4)
    floor.path(" ".join(floor.wrrect_d(x - 0.04, FLOOR_Y, x + 0.04, FLOOR_Y + 0.48, 0.03)
                        for x in [floor.left + 0.2 + i * 0.3 for i in range(int(floor.wu / 0.3))]), fill="#3A1C44")
    floor.wrect(floor.left, FLOOR_Y + 0.08, floor.right, FLOOR_Y, fill="#3A1C44")
    g = floor.vgrad("deck", FLOOR_Y, FRONT_Y, [(0, "#2E1438"), (1, "#4E2652")])
    floor.wrect(floor.left, FLOOR_Y, floor.right, FRONT_Y, fill=g)
    k = (FLOOR_Y - 1.6) / (FRONT_Y - 1.6)
    ds = []
    for i in range(-12, 13):
        xf = i * 0.42
        ds.append(floor.wpoly_d([(xf * k, FLOOR_Y), (xf, FRONT_Y)], close=False))
    floor.path(" ".join(ds), fill="none", stroke="#1E0A26", stroke_width=0.025 * S, stroke_opacity=0.8)
    joints = []
    for j in range(1, 6):
        t = (1 - 1 / (1 + j * 0.5)) / (1 - 1 / (1 + 6 * 0.5))
        y = FLOOR_Y + (FRONT_Y - FLOOR_Y) * t
        for i in range(-12, 12):
            if (i + j) % 3:
                continue
            xa = (i * 0.42) * (k + (1 - k) * t)
            xb = ((i + 1) * 0.42) * (k + (1 - k) * t)
            joints.append(floor.wpoly_d([(xa, y), (xb, y)], close=False))
    floor.path(" ".join(joints), fill="none", stroke="#1E0A26", stroke_width=0.02 * S, stroke_opacity=0.7)
    floor.glow("sheen", 0, FLOOR_Y - 0.5, 3.5, 0.5, "#FFB84A", 0.14)
    spot_pools(floor, ("#FFC27A", "#FFD27A"), 0.42)
    # the deck's front edge with a rope along it, then the dark water below
    floor.wrect(floor.left, FRONT_Y, floor.right, FRONT_Y - 0.25, fill="#2A1236")
    floor.wrect(floor.left, FRONT_Y, floor.right, FRONT_Y - 0.04, fill="#C890B8", opacity=0.4)
    rope = []
    x = floor.left
    while x < floor.right:
        rope.append(floor.wpoly_d([(x, FRONT_Y - 0.18), (x + 0.08, FRONT_Y - 0.08)], close=False))
        x += 0.08
    floor.path(" ".join(rope), fill="none", stroke="#B08A6A", stroke_width=0.025 * S, stroke_opacity=0.5)
    water = floor.vgrad("water", FRONT_Y - 0.25, floor.bottom, [(0, "#14103E"), (1, "#05041A")])
    floor.wrect(floor.left, FRONT_Y - 0.25, floor.right, floor.bottom, fill=water)
    out.append(floor.save_to(folder))

    front = Layer("front")
    # a coil of rope on the left, a capstan's top on the right, and the gunwale between them
    front.wrect(front.left, -3.8, front.right, -3.95, fill="#1E0A26")
    front.wrect(front.left, -3.8, front.right, -3.83, fill="#C890B8", opacity=0.3)
    front.path(" ".join(front.wrrect_d(x - 0.05, -3.95, x + 0.05, front.bottom, 0.03)
                        for x in [front.left + 0.3 + i * 0.55 for i in range(int(front.wu / 0.55))]), fill="#160820")
    for r in (0.55, 0.42, 0.3, 0.18):
        front.path(front.wellipse_d(-2.75, -4.1, r, r * 0.42), fill="none", stroke="#3A2430", stroke_width=0.1 * S)
        front.path(front.wellipse_d(-2.75, -4.08, r, r * 0.42), fill="none", stroke="#8A6A5A", stroke_width=0.03 * S,
                   stroke_opacity=0.5)
    front.path(front.wrrect_d(2.6, -3.65, 3.5, front.bottom, 0.15), fill="#1E0A26")
    front.path(front.wellipse_d(3.05, -3.65, 0.45, 0.12), fill="#3A1C44")
    front.wrect(2.62, -3.9, 3.48, -3.97, fill="#C890B8", opacity=0.3)
    out.append(front.save_to(folder))
    return out


# ---------------------------------------------------------------------------------------------------------
# Velvet Lounge (Rico Velour, Madame Fortissimo): a jazz lounge's stage with a grand red curtain tied back,
# a gilded band shell behind the singers, a chandelier, spotlights, and cabaret tables with little lamps.


def drape(layer, gid, side, x_edge, x_in_top, x_tie, y_tie, x_in_floor, y_top, y_floor, folds):
    """A curtain panel hanging from y_top at the screen's edge, gathered at a tie-back: side -1 left, 1 right."""
    d = (f"M{n(layer.X(x_edge))},{n(layer.Y(y_top))} L{n(layer.X(x_in_top))},{n(layer.Y(y_top))} "
         f"C{n(layer.X(x_in_top))},{n(layer.Y(y_tie + 1.2))} {n(layer.X(x_tie - side * 0.25))},{n(layer.Y(y_tie + 0.4))} "
         f"{n(layer.X(x_tie))},{n(layer.Y(y_tie))} "
         f"C{n(layer.X(x_tie - side * 0.1))},{n(layer.Y(y_tie - 0.6))} {n(layer.X(x_in_floor))},{n(layer.Y(y_floor + 0.4))} "
         f"{n(layer.X(x_in_floor))},{n(layer.Y(y_floor))} L{n(layer.X(x_edge))},{n(layer.Y(y_floor))} Z")
    x0, x1 = sorted((x_edge, x_in_top))
    stops = []
    for i in range(folds + 1):
        t = i / folds
        stops.append((round(t, 3), ["#3A0618", "#6A1030", "#8E1C3E", "#50081F"][i % 4]))
    g = layer.lin(gid, layer.X(x0), 0, layer.X(x1), 0, stops)
    layer.path(d, fill=g)
    layer.path(d, fill="none", stroke="#2A0414", stroke_width=0.03 * S)
    # a soft light on the inner edge, from the stage lights
    shade = layer.lin(gid + "s", layer.X(x_tie), 0, layer.X(x_tie + side * 1.2), 0,
                      [(0, "#FF9AAA", 0.14), (1, "#FF9AAA", 0)])
    layer.path(d, fill=shade)
    # the gold rope tie-back
    layer.path(layer.wellipse_d(x_tie + side * 0.3, y_tie, 0.42, 0.09), fill="#D9861E")
    layer.path(layer.wellipse_d(x_tie + side * 0.3, y_tie + 0.02, 0.4, 0.05), fill="#FFC93A")
    layer.path(layer.wpoly_d([(x_tie + side * 0.05, y_tie), (x_tie - side * 0.02, y_tie - 0.35), (x_tie + side * 0.12, y_tie - 0.35)]),
               fill="#FFC93A")


def lounge(folder):
    rnd = random.Random(23)
    out = []

    sky = Layer("sky")
    g = sky.vgrad("wall", 5.2, -1.4, [(0, "#0E0318"), (0.4, "#1E0630"), (0.8, "#34103F"), (1, "#4A1650")])
    sky.wrect(sky.left, sky.top, sky.right, sky.bottom, fill=g)
    # a faint deco sunburst behind the shell
    rays = []
    for k in range(24):
        a0, a1 = math.radians(k * 15 - 3.5), math.radians(k * 15 + 3.5)
        rays.append(sky.wpoly_d([(0, -1.2), (7 * math.cos(a0), -1.2 + 7 * math.sin(a0)),
                                 (7 * math.cos(a1), -1.2 + 7 * math.sin(a1))]))
    rayfill = sky.rad("rays", sky.X(0), sky.Y(-1.2), 6 * S, [(0, "#FFC93A", 0.12), (0.6, "#FFC93A", 0.05), (1, "#FFC93A", 0)])
    sky.path(" ".join(rays), fill=rayfill)
    sky.glow("warm", 0, 0.0, 3.0, 2.4, "#FF5A7A", 0.25)
    out.append(sky.save_to(folder))

    back = Layer("back")
    # the gilded band shell: concentric arches round the singers
    cy = FLOOR_Y - 0.1
    for i, (r, col, op) in enumerate(((3.1, "#2A0A34", 1), (2.75, "#3A0E44", 1), (2.4, "#4A1452", 1), (2.05, "#5A1A5E", 1))):
        back.path(f"M{n(back.X(-r))},{n(back.Y(cy))} A{n(r * S)},{n(r * 1.05 * S)} 0 0,1 {n(back.X(r))},{n(back.Y(cy))} Z",
                  fill=col, opacity=op)
        back.path(f"M{n(back.X(-r))},{n(back.Y(cy))} A{n(r * S)},{n(r * 1.05 * S)} 0 0,1 {n(back.X(r))},{n(back.Y(cy))}",
                  fill="none", stroke="#FFC93A", stroke_width=0.025 * S, stroke_opacity=0.35 + 0.1 * i)
    back.glow("shell", 0, cy + 0.6, 2.0, 1.8, "#FF8A6A", 0.35)
    # bulbs around the outer arch
    halos, bulbs = [], []
    for k in range(1, 22):
        a = math.pi * k / 22
        x, y = 3.1 * math.cos(a), cy + 3.1 * 1.05 * math.sin(a)
        halos.append(back.wcircle_d(x, y, 0.07))
        bulbs.append(back.wcircle_d(x, y, 0.028))
    back.path(" ".join(halos), fill="#FFD23F", opacity=0.2)
    back.path(" ".join(bulbs), fill="#FFF4C2", opacity=0.85)
    # a chandelier high in the middle, under the score
    chx, chy = 0, 3.0
    back.wrect(chx - 0.012, chy + 0.2, chx + 0.012, back.top, fill="#3A1A20")
    arms, candles, flames, drops = [], [], [], []
    for k in (-2, -1, 1, 2):
        x = chx + k * 0.2
        y = chy + 0.1 + (0.08 if abs(k) == 2 else 0)
        arms.append(f"M{n(back.X(chx))},{n(back.Y(chy - 0.05))} Q{n(back.X(x))},{n(back.Y(chy - 0.15))} {n(back.X(x))},{n(back.Y(y))}")
        candles.append(back.wrrect_d(x - 0.025, y, x + 0.025, y + 0.1, 0.01))
        flames.append(back.wellipse_d(x, y + 0.14, 0.025, 0.04))
        drops.append(back.wpoly_d([(x - 0.015, chy - 0.1), (x + 0.015, chy - 0.1), (x, chy - 0.22 + abs(k) * 0.02)]))
    back.path(" ".join(arms), fill="none", stroke="#D9861E", stroke_width=0.025 * S)
    back.path(back.wellipse_d(chx, chy - 0.05, 0.12, 0.07) + " " + back.wellipse_d(chx, chy + 0.1, 0.07, 0.1), fill="#D9861E")
    back.path(back.wellipse_d(chx - 0.03, chy - 0.03, 0.05, 0.03), fill="#FFF27A", opacity=0.7)
    back.path(" ".join(candles), fill="#FFF4E0", opacity=0.85)
    back.path(" ".join(flames), fill="#FFD23F")
    back.path(" ".join(drops) + " " + back.wpoly_d([(chx - 0.02, chy - 0.12), (chx + 0.02, chy - 0.12), (chx, chy - 0.3)]),
              fill="#FFF4C2", opacity=0.6)
    back.glow("chandelier", chx, chy + 0.05, 0.8, 0.45, "#FFE9A8", 0.22)
    out.append(back.save_to(folder))

    mid = Layer("mid")
    # spotlight beams from the top corners onto the two singers
    beam(mid, "spotL", -2.9, 4.6, FEET[0][0], FEET[0][1] + 0.3, 0.75, "#FFE0B0", 0.16)
    beam(mid, "spotR", 2.9, 4.6, FEET[1][0], FEET[1][1] + 0.3, 0.75, "#FFD0E8", 0.16)
    drape(mid, "drL", -1, mid.left, -2.0, -2.75, 0.1, -2.45, mid.top, FLOOR_Y - 0.15, 9)
    drape(mid, "drR", 1, mid.right, 2.0, 2.75, 0.1, 2.45, mid.top, FLOOR_Y - 0.15, 9)
    # the valance: a row of swags with a gold fringe
    val = mid.vgrad("val", mid.top, 3.5, [(0, "#3A0618"), (0.6, "#7E1838"), (1, "#5A0C26")])
    swags = [f"M{n(mid.X(mid.left))},{n(mid.Y(mid.top))} L{n(mid.X(mid.left))},{n(mid.Y(3.7))}"]
    x, w = mid.left, 1.4
    while x < mid.right:
        swags.append(f"Q{n(mid.X(x + w / 2))},{n(mid.Y(3.2))} {n(mid.X(x + w))},{n(mid.Y(3.7))}")
        x += w
    swags.append(f"L{n(mid.X(x))},{n(mid.Y(mid.top))} Z")
    mid.path(" ".join(swags), fill=val)
    fringe = [f"M{n(mid.X(mid.left))},{n(mid.Y(3.7))}"]
    x = mid.left
    while x < mid.right:
        fringe.append(f"Q{n(mid.X(x + w / 2))},{n(mid.Y(3.2))} {n(mid.X(x + w))},{n(mid.Y(3.7))}")
        x += w
    mid.path(" ".join(fringe), fill="none", stroke="#FFC93A", stroke_width=0.05 * S, stroke_opacity=0.8)
    mid.path(" ".join(fringe), fill="none", stroke="#D9861E", stroke_width=0.1 * S, stroke_opacity=0.25)
    out.append(mid.save_to(folder))

    floor = Layer("floor")
    g = floor.vgrad("boards", FLOOR_Y, FRONT_Y, [(0, "#240A2A"), (1, "#40143C")])
    floor.wrect(floor.left, FLOOR_Y, floor.right, FRONT_Y, fill=g)
    k = (FLOOR_Y - 1.6) / (FRONT_Y - 1.6)
    floor.path(" ".join(floor.wpoly_d([(i * 0.36 * k, FLOOR_Y), (i * 0.36, FRONT_Y)], close=False) for i in range(-15, 16)),
               fill="none", stroke="#12040F", stroke_width=0.018 * S, stroke_opacity=0.6)
    # the polished boards mirror the shell's warm light
    floor.glow("mirror", 0, FLOOR_Y - 0.35, 3.0, 0.45, "#FF8A6A", 0.25)
    floor.wrect(floor.left, FLOOR_Y + 0.03, floor.right, FLOOR_Y - 0.03, fill="#FFC93A", opacity=0.4)
    spot_pools(floor, ("#FFE0B0", "#FFD0E8"), 0.5)
    # the stage lip with its footlights
    floor.wrect(floor.left, FRONT_Y, floor.right, FRONT_Y - 0.28, fill="#1A0618")
    floor.wrect(floor.left, FRONT_Y, floor.right, FRONT_Y - 0.04, fill="#FFC93A", opacity=0.55)
    lights = [floor.wellipse_d(floor.left + 0.25 + i * 0.5, FRONT_Y - 0.14, 0.1, 0.05) for i in range(int(floor.wu / 0.5))]
    floor.path(" ".join(lights), fill="#FFF4C2", opacity=0.9)
    floor.path(" ".join(floor.wellipse_d(floor.left + 0.25 + i * 0.5, FRONT_Y - 0.05, 0.22, 0.1) for i in range(int(floor.wu / 0.5))),
               fill="#FFD23F", opacity=0.15)
    pit = floor.vgrad("pit", FRONT_Y - 0.28, floor.bottom, [(0, "#1A0620"), (1, "#06010C")])
    floor.wrect(floor.left, FRONT_Y - 0.28, floor.right, floor.bottom, fill=pit)
    out.append(floor.save_to(folder))

    front = Layer("front")
    crowd(front, [(-3.85, "#1C0620", "#FFB0C0", 0.35), (-4.35, "#0C0210", "#FFD27A", 0.25)], seed=31, sticks=False)
    # cabaret tables with little lamps between the heads
    for x in (-3.4, -1.2, 1.1, 3.3):
        front.glow(f"lamp{x}", x, -4.1, 0.45, 0.3, "#FFB84A", 0.35)
        front.path(front.wpoly_d([(x - 0.09, -4.05), (x + 0.09, -4.05), (x + 0.05, -3.9), (x - 0.05, -3.9)]), fill="#FFD27A",
                   opacity=0.9)
        front.path(front.wellipse_d(x, -4.15, 0.45, 0.08), fill="#0C0210")
        front.wrect(x - 0.02, -4.05, x + 0.02, -4.15, fill="#3A1A20")
    out.append(front.save_to(folder))
    return out


# ---------------------------------------------------------------------------------------------------------
# Haunted Funfair (Flicker): a ferris wheel behind the singers, striped tents, a carousel, mint fog over the
# boardwalk and paper bats.


def bat_d(layer, x, y, w, flap=0.0):
    """A paper bat, wings spread, centred at (x, y), w wide; flap lifts the wing tips."""
    def P(px, py):
        return f"{n(layer.X(x + px * w))},{n(layer.Y(y + py * w))}"
    d = []
    for sgn in (1, -1):
        tip = 0.5 * sgn
        d.append(f"M{P(0.04 * sgn, 0.04)} Q{P(0.22 * sgn, 0.2 + flap)} {P(tip, 0.14 + flap)} "
                 f"Q{P(0.4 * sgn, 0.02)} {P(0.34 * sgn, -0.04 + flap * 0.5)} "
                 f"Q{P(0.27 * sgn, 0.04)} {P(0.2 * sgn, -0.05)} "
                 f"Q{P(0.13 * sgn, 0.02)} {P(0.05 * sgn, -0.06)} Z")
    d.append(layer.wellipse_d(x, y - 0.01 * w, 0.06 * w, 0.09 * w))
    d.append(f"M{P(-0.05, 0.05)} L{P(-0.045, 0.13)} L{P(-0.01, 0.07)} L{P(0.01, 0.07)} L{P(0.045, 0.13)} L{P(0.05, 0.05)} Z")
    return " ".join(d)


def tent(layer, gid, x, base, w, h, a, b):
    """A striped circus tent: a cone roof over a short wall, stripes in colours a and b."""
    wall = base + h * 0.35
    top = base + h
    stripes = []
    k = 6
    for i in range(k):
        if i % 2:
            continue
        x0, x1 = x - w / 2 + i * w / k, x - w / 2 + (i + 1) * w / k
        stripes.append(layer.wpoly_d([(x0, base), (x1, base), (x1, wall), (x0, wall)]))
        stripes.append(layer.wpoly_d([(x0, wall), (x1, wall), (x + (x1 - x) * 0.02, top), (x + (x0 - x) * 0.02, top)]))
    layer.path(layer.wpoly_d([(x - w / 2, base), (x + w / 2, base), (x + w / 2, wall), (x, top), (x - w / 2, wall)]), fill=a)
    layer.path(" ".join(stripes), fill=b)
    layer.path(layer.wpoly_d([(x - w * 0.12, base), (x + w * 0.12, base), (x, wall - 0.05)]), fill="#07031C")
    layer.wrect(x - 0.01, top, x + 0.01, top + 0.25, fill=a)
    layer.path(layer.wpoly_d([(x + 0.01, top + 0.25), (x + 0.18, top + 0.2), (x + 0.01, top + 0.14)]), fill=b)


def haunt(folder):
    rnd = random.Random(29)
    out = []

    sky = Layer("sky")
    g = sky.vgrad("sky", 5.2, -1.4, [(0, "#04061A"), (0.4, "#0C1236"), (0.75, "#1C1E58"), (1, "#2A3068")])
    sky.wrect(sky.left, sky.top, sky.right, sky.bottom, fill=g)
    sky.glow("fog", 0, -1.0, 4.6, 1.4, "#A8FFD6", 0.22)
    stars(sky, rnd, 100, 0.2, 5.2, calm=(-2.0, 0.0, 2.4, 3.4), cols=("#FFFFFF", "#D4FFE8", "#E8D8FF"))
    mx, my = -2.1, 3.7
    sky.glow("moonhalo", mx, my, 0.9, 0.9, "#D4FFE8", 0.14)
    moon = sky.lin("moon", sky.X(mx - 0.4), sky.Y(my + 0.4), sky.X(mx + 0.4), sky.Y(my - 0.4),
                   [(0, "#F4FFF8"), (1, "#A8FFD6")])
    sky.path(f"M{n(sky.X(mx + 0.05))},{n(sky.Y(my + 0.36))} A{n(0.36 * S)},{n(0.36 * S)} 0 1,1 {n(sky.X(mx - 0.34))},{n(sky.Y(my - 0.1))} "
             f"A{n(0.3 * S)},{n(0.3 * S)} 0 1,0 {n(sky.X(mx + 0.05))},{n(sky.Y(my + 0.36))} Z", fill=moon, opacity=0.85)
    twinkles(sky, [(2.8, 3.9, 0.06, "#D4FFE8"), (-3.2, 2.4, 0.05, "#FFFFFF"), (3.2, 1.6, 0.045, "#FFFFFF")], 0.7)
    out.append(sky.save_to(folder))

    back = Layer("back")
    # the ferris wheel behind the singers, its rim hung with mint bulbs
    wx, wy, wr = 0.3, 1.3, 2.1
    back.glow("wheelglow", wx, wy, 2.6, 2.6, "#3FD8A4", 0.16)
    back.path(back.wpoly_d([(wx - 0.9, FLOOR_Y - 0.2), (wx - 0.06, wy), (wx + 0.06, wy), (wx + 0.9, FLOOR_Y - 0.2),
                            (wx + 0.75, FLOOR_Y - 0.2), (wx, wy - 0.25), (wx - 0.75, FLOOR_Y - 0.2)]), fill="#161A48")
    spokes = []
    for k in range(12):
        a = math.radians(k * 30 + 8)
        spokes.append(back.wpoly_d([(wx, wy), (wx + wr * math.cos(a), wy + wr * math.sin(a))], close=False))
    back.path(" ".join(spokes), fill="none", stroke="#2A3070", stroke_width=0.025 * S)
    back.circle(back.X(wx), back.Y(wy), wr * S, fill="none", stroke="#2A3070", stroke_width=0.06 * S)
    back.circle(back.X(wx), back.Y(wy), wr * 0.86 * S, fill="none", stroke="#222862", stroke_width=0.03 * S)
    back.circle(back.X(wx), back.Y(wy), 0.16 * S, fill="#2A3070")
    halos, bulbs, cars = [], [], []
    for k in range(36):
        a = math.radians(k * 10 + 8)
        x, y = wx + wr * math.cos(a), wy + wr * math.sin(a)
        halos.append(back.wcircle_d(x, y, 0.07))
        bulbs.append(back.wcircle_d(x, y, 0.026))
    for k in range(12):
        a = math.radians(k * 30 + 8)
        x, y = wx + wr * math.cos(a), wy + wr * math.sin(a)
        cars.append(back.wrrect_d(x - 0.15, y - 0.34, x + 0.15, y - 0.1, 0.06))
        cars.append(back.wpoly_d([(x - 0.01, y), (x + 0.01, y), (x + 0.01, y - 0.12), (x - 0.01, y - 0.12)]))
    back.path(" ".join(cars), fill="#1C2258")
    back.path(" ".join(halos), fill="#A8FFD6", opacity=0.16)
    back.path(" ".join(bulbs), fill="#E0FFF0", opacity=0.75)
    # tents either side
    tent(back, "t1", -3.3, FLOOR_Y - 0.15, 1.5, 1.6, "#1E1A50", "#3A1E5A")
    tent(back, "t2", 3.5, FLOOR_Y - 0.15, 1.3, 1.4, "#1E1A50", "#2A3A6A")
    out.append(back.save_to(folder))

    mid = Layer("mid")
    # the carousel's roof and poles at the left, a ticket booth at the right
    cx = -2.95
    roof = mid.lin("roof", mid.X(cx - 1.0), 0, mid.X(cx + 1.0), 0, [(0, "#2A1E5A"), (0.5, "#4A2E7A"), (1, "#2A1E5A")])
    mid.path(mid.wpoly_d([(cx - 1.1, 0.75), (cx + 1.1, 0.75), (cx, 1.75)]), fill=roof)
    sc = [f"M{n(mid.X(cx - 1.1))},{n(mid.Y(0.75))}"]
    for i in range(8):
        xa = cx - 1.1 + i * 0.275
        sc.append(f"Q{n(mid.X(xa + 0.1375))},{n(mid.Y(0.5))} {n(mid.X(xa + 0.275))},{n(mid.Y(0.75))}")
    mid.path(" ".join(sc) + " Z", fill="#FF3EA5", opacity=0.45)
    mid.path(" ".join(mid.wcircle_d(cx - 1.1 + i * 0.275, 0.75, 0.03) for i in range(9)), fill="#E0FFF0", opacity=0.7)
    mid.path(" ".join(mid.wrrect_d(x - 0.03, FLOOR_Y - 0.1, x + 0.03, 0.6, 0.02) for x in (cx - 0.8, cx - 0.25, cx + 0.3, cx + 0.85)),
             fill="#8A78C8", opacity=0.6)
    for x, y in ((cx - 0.55, -0.2), (cx + 0.58, 0.05)):
        mid.path(mid.wellipse_d(x, y, 0.28, 0.14) + " " + mid.wellipse_d(x + 0.25, y + 0.15, 0.1, 0.12), fill="#3A2E6A")
    mid.path(mid.wrrect_d(cx - 1.15, FLOOR_Y - 0.1, cx + 1.15, FLOOR_Y + 0.15, 0.05), fill="#2A1E5A")
    bx = 2.85
    mid.path(mid.wrrect_d(bx - 0.5, FLOOR_Y - 0.1, bx + 0.5, 0.7, 0.05), fill="#1E1A50")
    mid.path(mid.wrrect_d(bx - 0.36, 0.0, bx + 0.36, 0.5, 0.04), fill="#0A0C2A")
    mid.path(mid.wrrect_d(bx - 0.36, 0.0, bx + 0.36, 0.5, 0.04), fill="#3FD8A4", opacity=0.18)
    stripes = " ".join(mid.wpoly_d([(bx - 0.6 + i * 0.2, 0.7), (bx - 0.4 + i * 0.2, 0.7), (bx - 0.4 + i * 0.2, 0.95),
                                    (bx - 0.6 + i * 0.2, 0.95)]) for i in range(0, 6, 2))
    mid.path(mid.wrrect_d(bx - 0.6, 0.7, bx + 0.6, 0.95, 0.04), fill="#2A3A6A")
    mid.path(stripes, fill="#3A1E5A")
    # strings of mint lanterns and paper bats
    string_lights(mid, -2.0, 1.2, 2.4, 1.5, 0.35, 14, ["#A8FFD6", "#FF7AD0"], 0.6)
    bats = " ".join(bat_d(mid, x, y, w, f) for x, y, w, f in ((-1.8, 2.9, 0.62, 0.08), (-0.8, 3.2, 0.42, -0.06),
                                                            (1.9, 2.65, 0.55, 0.0), (2.5, 3.15, 0.36, 0.07),
                                                            (0.8, 3.4, 0.32, -0.05)))
    mid.path(bats, fill="none", stroke="#6A5AC8", stroke_width=0.03 * S, stroke_opacity=0.35, stroke_linejoin="round")
    mid.path(bats, fill="#0A0620")
    out.append(mid.save_to(folder))

    floor = Layer("floor")
    floor_boards(floor, "#161A44", "#262A64", "#0A0C2A", 0.6, step=0.34, rows=0, edge="#A8FFD6")
    for i, (x, y, rx) in enumerate(((-2.6, FLOOR_Y - 0.25, 2.0), (1.8, FLOOR_Y - 0.2, 2.4), (0, -2.3, 3.4), (-1.5, -3.0, 2.6),
                                    (2.4, -3.1, 2.2))):
        floor.glow(f"fog{i}", x, y, rx, 0.28, "#A8FFD6", 0.2)
    spot_pools(floor, ("#A8FFD6", "#FF7AD0"), 0.45)
    front_edge(floor, "#E0FFF0", "#3FD8A4")
    out.append(floor.save_to(folder))

    front = Layer("front")
    # an iron fence along the front with fog banks over it
    posts = " ".join(front.wpoly_d([(x - 0.03, front.bottom), (x + 0.03, front.bottom), (x + 0.03, -3.75), (x, -3.66), (x - 0.03, -3.75)])
                     for x in [front.left + 0.15 + i * 0.25 for i in range(int(front.wu / 0.25))])
    front.path(posts, fill="#0A0A24")
    front.wrect(front.left, -3.9, front.right, -3.96, fill="#0A0A24")
    front.wrect(front.left, -4.5, front.right, -4.56, fill="#0A0A24")
    for i, (x, y, rx) in enumerate(((-3.0, -4.3, 2.2), (0.4, -4.5, 2.8), (3.4, -4.2, 2.0))):
        front.glow(f"bank{i}", x, y, rx, 0.5, "#A8FFD6", 0.16)
    front.wrect(front.left, -4.6, front.right, front.bottom, fill="#05061A", opacity=0.6)
    out.append(front.save_to(folder))
    return out


# ---------------------------------------------------------------------------------------------------------
# Thunder Stadium (Nana Thunder): a rock stage under a truss with speaker towers either side, a neon bolt
# over the band, the stands full of phone lights and a crowd with light sticks at the front.


def truss(layer, x0, y0, x1, y1, depth, op=1.0):
    """A lattice truss between two points, `depth` thick."""
    ang = math.atan2(y1 - y0, x1 - x0)
    nx, ny = -math.sin(ang) * depth / 2, math.cos(ang) * depth / 2
    length = math.hypot(x1 - x0, y1 - y0)
    ux, uy = (x1 - x0) / length, (y1 - y0) / length
    chords = [layer.wpoly_d([(x0 + nx, y0 + ny), (x1 + nx, y1 + ny)], close=False),
              layer.wpoly_d([(x0 - nx, y0 - ny), (x1 - nx, y1 - ny)], close=False)]
    zig = []
    t, up = 0.0, True
    while t <= length:
        px, py = x0 + ux * t, y0 + uy * t
        zig.append((px + (nx if up else -nx), py + (ny if up else -ny)))
        t += depth
        up = not up
    layer.path(" ".join(chords), fill="none", stroke="#3A2D66", stroke_width=0.045 * S, stroke_opacity=op)
    layer.path(layer.wpoly_d(zig, close=False), fill="none", stroke="#2A2050", stroke_width=0.025 * S, stroke_opacity=op)


def stadium(folder):
    rnd = random.Random(41)
    out = []

    sky = Layer("sky")
    g = sky.vgrad("sky", 5.2, -1.4, [(0, "#07031C"), (0.4, "#14083A"), (0.8, "#2E1064"), (1, "#4A1A7E")])
    sky.wrect(sky.left, sky.top, sky.right, sky.bottom, fill=g)
    for i, (x0, x1, col) in enumerate(((-3.5, -1.2, "#B44CFF"), (3.5, 1.4, "#3FDDFF"), (-1.6, 0.8, "#FF3EA5"),
                                       (1.8, -0.6, "#FFD23F"))):
        beam(sky, f"sweep{i}", x0, -0.6, x1, 5.2, 0.55, col, 0.16)
    stars(sky, rnd, 50, 2.5, 5.2, cols=("#FFFFFF", "#E8D8FF"))
    out.append(sky.save_to(folder))

    back = Layer("back")
    # the stands: dark tiers with phone lights, lower towards the stage
    tiers = []
    for j, (y, col) in enumerate(((0.9, "#1A0A3E"), (0.45, "#150834"), (0.0, "#10062A"))):
        tiers.append((y, col))
        d = f"M{n(back.X(back.left))},{n(back.Y(y))} Q{n(back.X(0))},{n(back.Y(y + 0.35))} {n(back.X(back.right))},{n(back.Y(y))} " \
            f"L{n(back.X(back.right))},{n(back.Y(FLOOR_Y - 0.2))} L{n(back.X(back.left))},{n(back.Y(FLOOR_Y - 0.2))} Z"
        back.path(d, fill=col)
        back.path(f"M{n(back.X(back.left))},{n(back.Y(y))} Q{n(back.X(0))},{n(back.Y(y + 0.35))} {n(back.X(back.right))},{n(back.Y(y))}",
                  fill="none", stroke="#6A4AC8", stroke_width=0.025 * S, stroke_opacity=0.45)
        phones = {}
        for _ in range(90):
            x = rnd.uniform(back.left, back.right)
            top = y + 0.35 * (1 - (x / back.right) ** 2)
            py = rnd.uniform(top - 0.4, top - 0.05)
            phones.setdefault((rnd.choice(["#FFF4C2", "#CFF6FF", "#FF7AD0"]), rnd.choice([0.3, 0.55])), []).append(
                back.wcircle_d(x, py, 0.016))
        merged(back, phones)
    out.append(back.save_to(folder))

    mid = Layer("mid")
    # the neon bolt over the band, then the truss arch and its lights
    bolt = [(-0.35, 3.05), (0.45, 3.05), (0.05, 2.45), (0.5, 2.45), (-0.45, 1.45), (-0.05, 2.15), (-0.5, 2.15)]
    mid.glow("boltglow", 0, 2.3, 1.3, 1.0, "#FFD23F", 0.18)
    mid.path(mid.wpoly_d(bolt), fill="#2A1050", opacity=0.6)
    mid.neon(mid.wpoly_d(bolt), "#FFD23F", "#FFF4C2", 0.035, 0.6)
    truss(mid, -3.55, FLOOR_Y, -3.55, 3.3, 0.28)
    truss(mid, 3.55, FLOOR_Y, 3.55, 3.3, 0.28)
    truss(mid, mid.left, 3.3, mid.right, 3.3, 0.28)
    for i, (lx, tx, col) in enumerate(((-2.4, FEET[0][0], "#FF3EA5"), (-0.9, FEET[1][0], "#3FDDFF"),
                                       (0.9, FEET[0][0], "#B44CFF"), (2.4, FEET[1][0], "#FFD23F"))):
        beam(mid, f"b{i}", lx, 3.15, tx, FEET[0][1], 0.55, col, 0.14)
    for lx in (-2.4, -0.9, 0.9, 2.4):
        mid.path(mid.wrrect_d(lx - 0.12, 3.18, lx + 0.12, 2.95, 0.05), fill="#1B1236")
        mid.path(mid.wellipse_d(lx, 2.95, 0.1, 0.035), fill="#FFFFFF", opacity=0.8)
    # speaker towers either side of the stage
    for side, x in ((-1, -2.8), (1, 2.8)):
        for i in range(4):
            speaker_box(mid, x - 0.55, FLOOR_Y - 0.1 + i * 0.78, 1.1, 0.76, "#FF3EA5" if i % 2 else "#3FDDFF",
                        f"tw{side}_{i}")
    out.append(mid.save_to(folder))

    floor = Layer("floor")
    floor_boards(floor, "#160A34", "#24104E", "#5A3AA8", 0.3, step=0.8, rows=4, edge="#FF7AD0")
    spot_pools(floor, ("#FF7AD0", "#7FF3FF"), 0.5)
    floor.glow("boltfloor", 0, FLOOR_Y - 0.3, 2.2, 0.35, "#FFD23F", 0.22)
    # hazard stripes along the lip, the monitor wedges, then the pit
    stripes = []
    x = floor.left
    while x < floor.right:
        stripes.append(floor.wpoly_d([(x, FRONT_Y + 0.1), (x + 0.12, FRONT_Y + 0.1), (x + 0.22, FRONT_Y), (x + 0.1, FRONT_Y)]))
        x += 0.24
    floor.wrect(floor.left, FRONT_Y + 0.1, floor.right, FRONT_Y, fill="#1A0A2E")
    floor.path(" ".join(stripes), fill="#FFD23F", opacity=0.35)
    front_edge(floor, "#FFE3F3", "#FF3EA5")
    out.append(floor.save_to(folder))

    front = Layer("front")
    crowd(front, [(-3.7, "#1D0A42", "#FF7AD0", 0.5), (-4.1, "#0E0428", "#7FF3FF", 0.4),
                  (-4.55, "#06010F", "#FFD23F", 0.3)], seed=43)
    out.append(front.save_to(folder))
    return out

STAGES = {"arcade": arcade, "rooftop": rooftop, "ship": ship, "lounge": lounge, "haunt": haunt, "stadium": stadium}

SONGS = {
    "arcade": ["tutorial", "midnight-arcade", "bolt-byte-rush"],
    "rooftop": ["neon-whiskers", "lilac-neon-drive", "bubblegum-halfpipe", "halfpipe-sunshine"],
    "stadium": ["thunder-run", "rocking-chair-overdrive"],
    "ship": ["full-steam-swing", "brass-anchor-shanty"],
    "lounge": ["velvet-lagoon", "velour-lounge-hour", "crimson-curtain", "crimson-beehive-waltz"],
    "haunt": ["lantern-hollow", "ghost-train-strut"],
}
DEFAULT = "arcade"


def main(argv):
    wanted = argv or list(STAGES)
    svg.PREC = 1
    for name in wanted:
        folder = os.path.join(ROOT, "art", "stages", name)
        os.makedirs(folder, exist_ok=True)
        for old in os.listdir(folder):
            if old.endswith(".svg"):
                os.remove(os.path.join(folder, old))
        for path in STAGES[name](folder):
            print(f"{os.path.relpath(path, ROOT)}: {os.path.getsize(path) // 1024} KB")
    write_catalogue()


def write_catalogue():
    stages = []
    for name in STAGES:
        layers = []
        for kind, (w, h, cx, cy, p, order) in LAYERS.items():
            if not os.path.exists(os.path.join(ROOT, "art", "stages", name, f"{kind}.svg")):
                continue
            layers.append({"name": kind, "image": f"art/stages/{name}/{kind}.svg", "size": [w, h],
                           "position": [cx, cy], "parallax": p, "sortingOrder": order})
        stages.append({"nameStage": name, "layers": layers})
    songs = {song: stage for stage, names in SONGS.items() for song in names}
    lines = ['{', f'  "defaultStage": "{DEFAULT}",', '  "listStage": [']
    for i, st in enumerate(stages):
        lines.append(f'    {{"nameStage": "{st["nameStage"]}", "layers": [')
        for j, layer in enumerate(st["layers"]):
            comma = "," if j + 1 < len(st["layers"]) else ""
            lines.append("      " + json.dumps(layer) + comma)
        lines.append("    ]}" + ("," if i + 1 < len(stages) else ""))
    lines.append("  ],")
    lines.append('  "songStage": {')
    items = list(songs.items())
    for i, (song, stage) in enumerate(items):
        lines.append(f'    "{song}": "{stage}"' + ("," if i + 1 < len(items) else ""))
    lines.append("  }")
    lines.append("}")
    with open(os.path.join(ROOT, "data", "stages.json"), "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main(sys.argv[1:])
