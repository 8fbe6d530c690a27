from svg import *
import math, random

W, H = 1440, 2340
CX = 720
FLOOR_BACK, FLOOR_FRONT = 1480, 1840
RING_Y = 930
VP_Y = 1000


def glow_ellipse(s, gid, cx, cy, rx, ry, col, op):
    g = s.rad(gid, 0, 0, 1, [(0, col, op), (0.5, col, op * 0.45), (1, col, 0)],
              extra=f' gradientTransform="translate({n(cx)} {n(cy)}) scale({n(rx)} {n(ry)})"')
    s.ellipse(cx, cy, rx, ry, fill=g)


def sparkle(s, x, y, r, col, op=1.0):
    k = r * 0.2
    d = (f"M{n(x)},{n(y - r)} Q{n(x + k)},{n(y - k)} {n(x + r)},{n(y)} Q{n(x + k)},{n(y + k)} {n(x)},{n(y + r)} "
         f"Q{n(x - k)},{n(y + k)} {n(x - r)},{n(y)} Q{n(x - k)},{n(y - k)} {n(x)},{n(y - r)} Z")
    s.path(d, fill=col, opacity=op)


NOTE8 = ("M30,0 L44,-4 C46,10 58,14 66,24 C74,34 72,48 64,56 C66,44 58,34 44,32 L44,74 "
         "C44,88 32,98 18,98 C6,98 -2,90 0,80 C2,68 14,62 30,64 Z")
NOTE16 = ("M20,10 L96,-8 L96,70 C96,84 84,92 72,92 C60,92 54,84 56,76 C58,66 70,60 82,62 L82,20 L34,31 "
          "L34,82 C34,96 22,104 10,104 C-2,104 -8,96 -6,88 C-4,78 8,72 20,74 Z")


def note(s, kind, x, y, scale, rot, col, op=1.0):
    t = f"translate({n(x)} {n(y)}) rotate({n(rot)}) scale({scale:g})"
    d = NOTE8 if kind == 8 else NOTE16
    s.path(d, transform=t, fill=col, opacity=op * 0.25, stroke=col, stroke_width=18, stroke_linejoin="round")
    s.path(d, transform=t, fill=col, opacity=op)


def speaker(s, x, y, w, h, woofers, tweeter, accent, mirror=False):
    s.path(rrect(x + 10, y + 12, w, h, 14), fill="#05010F", opacity=0.6)
    s.path(rrect(x, y, w, h, 14), fill="#140A2E")
    face = s.lin(f"spk{x}_{y}", 0, y, 0, y + h, [(0, "#2C1F52"), (1, "#1A1038")])
    s.path(rrect(x + 10, y + 10, w - 20, h - 20, 8), fill=face)
    s.path(rrect(x + 10, y + 10, w - 20, h - 20, 8), fill="none", stroke="#4D3A86", stroke_width=3)
    cx = x + w / 2
    if tweeter:
        ty = y + 48
        s.path(rrect(cx - 60, ty - 22, 120, 44, 20), fill="#0B0620")
        s.path(rrect(cx - 48, ty - 12, 96, 24, 12), fill="#3B2C66")
        s.ellipse(cx, ty, 30, 6, fill=accent, opacity=0.55)
    n_w = len(woofers)
    for i, (wy, r) in enumerate(woofers):
        wy = y + wy
        s.circle(cx, wy, r + 10, fill="#0B0620")
        s.circle(cx, wy, r + 10, fill="none", stroke=accent, stroke_width=3, stroke_opacity=0.55)
        s.circle(cx, wy, r, fill="#221744")
        cone = s.rad(f"cone{x}_{wy}", cx - r * 0.25, wy - r * 0.3, r * 1.1, [(0, "#4A3A7C"), (1, "#120A28")])
        s.circle(cx, wy, r * 0.82, fill=cone)
        s.circle(cx, wy, r * 0.3, fill="#0B0620")
        s.circle(cx - r * 0.08, wy - r * 0.1, r * 0.16, fill="#5E4C96")
        s.path(f"M{n(cx - r * 0.55)},{n(wy - r * 0.45)} Q{n(cx - r * 0.2)},{n(wy - r * 0.75)} {n(cx + r * 0.2)},{n(wy - r * 0.68)}",
               fill="none", stroke="#FFFFFF", stroke_width=4, stroke_linecap="round", stroke_opacity=0.25)
    for k in range(4):
        bx = x + 22 if k % 2 == 0 else x + w - 22
        by = y + 22 if k < 2 else y + h - 22
        s.circle(bx, by, 5, fill="#5A4696")


def make(path):
    import svg
    svg.PREC = 0
    rnd = random.Random(7)
    s = Svg(W, H)

    sky = s.lin("sky", 0, 0, 0, FLOOR_BACK + 40, [(0, "#07031C"), (0.32, "#120836"), (0.62, "#26105C"),
                                                    (0.9, "#4A1A7E"), (1, "#6A2090")])
    s.rect(0, 0, W, H, fill=sky)
    glow_ellipse(s, "horizon", CX, FLOOR_BACK, 1000, 420, "#FF3EA5", 0.45)
    glow_ellipse(s, "halo", CX, RING_Y, 620, 560, "#8B3DFF", 0.35)

    # stars: many faint dots, a few bright twinklers; thinner near the logo so it stays calm
    buckets = {}
    for i in range(110):
        x, y = round(rnd.uniform(0, W)), round(rnd.uniform(0, 1400))
        near_logo = 260 < x < 1180 and 700 < y < 1130
        if near_logo and rnd.random() < 0.75:
            continue
        r = rnd.choice([1.5, 2, 2.5, 3, 3.5])
        key = (rnd.choice(["#FFFFFF", "#E8D8FF", "#FFF3C4", "#CFF6FF"]), rnd.choice([0.4, 0.65, 0.95]))
        buckets.setdefault(key, []).append(circle_d(x, y, r))
    for (c, op), ds in sorted(buckets.items()):
        s.path(" ".join(ds), fill=c, opacity=op)
    for x, y, r, c in ((250, 520, 16, "#FFFFFF"), (1230, 700, 12, "#CFF6FF"), (420, 400, 10, "#FFF3C4"),
                       (980, 600, 9, "#FFFFFF"), (160, 1130, 12, "#FFF3C4"), (1300, 1240, 10, "#FFFFFF"),
                       (610, 470, 8, "#CFF6FF"), (1090, 350, 11, "#FFFFFF")):
        s.circle(x, y, r * 1.3, fill=c, opacity=0.12)
        sparkle(s, x, y, r, c, 0.95)

    # crescent moon, upper right, inside every crop
    mx, my = 1165, 560
    for r, op in ((150, 0.05), (110, 0.08), (84, 0.12)):
        s.circle(mx, my, r, fill="#FFE9A8", opacity=op)
    moon = s.lin("moon", mx - 60, my - 60, mx + 60, my + 60, [(0, "#FFF6D6"), (1, "#FFD56B")])
    s.path(f"M{mx - 8},{my - 64} A64,64 0 1,0 {mx + 60},{my + 14} A54,54 0 1,1 {mx - 8},{my - 64} Z", fill=moon)
    s.circle(mx - 30, my + 20, 7, fill="#F2C45A", opacity=0.6)
    s.circle(mx - 6, my + 40, 4.5, fill="#F2C45A", opacity=0.6)

    # soft rays behind the logo
    rays = []
    for k in range(18):
        a0 = math.radians(k * 20 - 4)
        a1 = math.radians(k * 20 + 4)
        rays.append(f"M{CX},{RING_Y} L{n(CX + 760 * math.cos(a0))},{n(RING_Y + 760 * math.sin(a0))} "
                    f"L{n(CX + 760 * math.cos(a1))},{n(RING_Y + 760 * math.sin(a1))} Z")
    rayfill = s.rad("rays", CX, RING_Y, 760, [(0, "#D9BFFF", 0.1), (0.6, "#D9BFFF", 0.05), (1, "#D9BFFF", 0)])
    s.path(" ".join(rays), fill=rayfill)

    # neon ring set piece behind the stage
    rcx, rcy = CX, RING_Y
    for r, col, widths in ((560, "#FF3EA5", (44, 22, 10, 4)), (500, "#3FDDFF", (30, 14, 6, 3))):
        for wdt, op in zip(widths, (0.07, 0.14, 0.85, 1.0)):
            c = "#FFE3F3" if wdt == widths[-1] and col == "#FF3EA5" else ("#E0FBFF" if wdt == widths[-1] else col)
            s.circle(rcx, rcy, r, fill="none", stroke=c, stroke_width=wdt, stroke_opacity=op)
    halo_d, bulb_d = [], []
    for k in range(40):
        a = math.radians(k * 9)
        bx, by = rcx + 530 * math.cos(a), rcy + 530 * math.sin(a)
        if by > FLOOR_BACK:
            continue
        halo_d.append(circle_d(bx, by, 7))
        bulb_d.append(circle_d(bx, by, 3.5))
    s.path(" ".join(halo_d), fill="#FFD23F", opacity=0.25)
    s.path(" ".join(bulb_d), fill="#FFF4C2")

    # truss towers at the sides and the top truss
    def truss_h(y, x0, x1, hgt):
        s.rect(x0, y, x1 - x0, hgt, fill="#0E0726")
        s.rect(x0, y, x1 - x0, 9, fill="#3A2D66")
        s.rect(x0, y + hgt - 9, x1 - x0, 9, fill="#3A2D66")
        zig = []
        x = x0
        up = True
        while x < x1:
            zig.append(f"{n(x)},{n(y + (5 if up else hgt - 5))}")
            x += hgt
            up = not up
        s.path("M" + " L".join(zig), fill="none", stroke="#4A3A80", stroke_width=5)
        s.rect(x0, y + 2, x1 - x0, 2, fill="#8A74D0", opacity=0.6)

    def truss_v(x, y0, y1, wdt):
        s.rect(x, y0, wdt, y1 - y0, fill="#0E0726")
        s.rect(x, y0, 9, y1 - y0, fill="#3A2D66")
        s.rect(x + wdt - 9, y0, 9, y1 - y0, fill="#3A2D66")
        zig = []
        y = y0
        left = True
        while y < y1:
            zig.append(f"{n(x + (5 if left else wdt - 5))},{n(y)}")
            y += wdt
            left = not left
        s.path("M" + " L".join(zig), fill="none", stroke="#4A3A80", stroke_width=5)

    truss_v(70, 300, FLOOR_BACK + 40, 56)
    truss_v(W - 126, 300, FLOOR_BACK + 40, 56)

    # spotlight beams: from the cans on the truss to the two singers' marks and across the crowd
    lights = [(330, 312, 470, 1700, "#FF3EA5"), (540, 312, 980, 1720, "#3FDDFF"), (900, 312, 460, 1720, "#FFD23F"),
              (1110, 312, 990, 1700, "#B44CFF"), (200, 312, 120, 1760, "#3FDDFF"), (1240, 312, 1330, 1760, "#FF3EA5")]
    for i, (lx, ly, tx, ty, col) in enumerate(lights):
        spread = 190 if i < 4 else 150
        g = s.lin(f"beam{i}", lx, ly, tx, ty, [(0, col, 0.5), (0.5, col, 0.16), (1, col, 0.03)])
        ang = math.atan2(ty - ly, tx - lx)
        nx, ny = -math.sin(ang), math.cos(ang)
        pts = [(lx + nx * 16, ly + ny * 16), (tx + nx * spread, ty + ny * spread),
               (tx - nx * spread, ty - ny * spread), (lx - nx * 16, ly - ny * 16)]
        s.path(poly(pts), fill=g)
        core = s.lin(f"core{i}", lx, ly, tx, ty, [(0, "#FFFFFF", 0.35), (0.6, col, 0.05), (1, col, 0)])
        pts = [(lx + nx * 6, ly + ny * 6), (tx + nx * spread * 0.35, ty + ny * spread * 0.35),
               (tx - nx * spread * 0.35, ty - ny * spread * 0.35), (lx - nx * 6, ly - ny * 6)]
        s.path(poly(pts), fill=core)

    truss_h(258, 0, W, 58)
    for i, (lx, ly, tx, ty, col) in enumerate(lights):
        ang = math.degrees(math.atan2(ty - ly, tx - lx)) - 90
        t = f"translate({lx} {ly}) rotate({n(ang)})"
        s.rect(-8, -14, 16, 18, fill="#2A2050", transform=t)
        s.path(rrect(-24, 0, 48, 42, 10), fill="#1B1236", stroke="#4D3A86", stroke_width=3, transform=t)
        s.ellipse(0, 44, 22, 8, fill=col, transform=t)
        s.ellipse(0, 44, 12, 4, fill="#FFFFFF", transform=t)
        s.circle(lx, ly + 4, 46, fill=col, opacity=0.12)

    # stage floor with perspective boards
    floor = s.lin("floor", 0, FLOOR_BACK, 0, FLOOR_FRONT, [(0, "#1C0B46"), (1, "#35177A")])
    s.rect(0, FLOOR_BACK, W, FLOOR_FRONT - FLOOR_BACK, fill=floor)
    s.rect(0, FLOOR_BACK - 4, W, 8, fill="#FF7AD0", opacity=0.6)
    s.rect(0, FLOOR_BACK - 1, W, 2, fill="#FFE3F3")
    lines = []
    k = (FLOOR_BACK - VP_Y) / (FLOOR_FRONT - VP_Y)
    for i in range(-16, 17):
        xf = CX + i * 110
        xb = CX + (xf - CX) * k
        lines.append(f"M{n(xb)},{FLOOR_BACK} L{n(xf)},{FLOOR_FRONT}")
    for j in range(1, 8):
        z = 1 / (1 + j * 0.42)
        y = FLOOR_BACK + (FLOOR_FRONT - FLOOR_BACK) * (1 - z) / (1 - 1 / (1 + 7 * 0.42))
        lines.append(f"M0,{n(y)} L{W},{n(y)}")
    s.path(" ".join(lines), fill="none", stroke="#7A52D6", stroke_width=2.5, stroke_opacity=0.35)
    glow_ellipse(s, "ringrefl", CX, 1600, 560, 90, "#FF3EA5", 0.3)
    glow_ellipse(s, "spotL", 465, 1700, 230, 70, "#FF7AD0", 0.6)
    glow_ellipse(s, "spotR", 985, 1710, 230, 70, "#7FF3FF", 0.55)
    glow_ellipse(s, "spotY", 465, 1712, 170, 50, "#FFE27A", 0.35)
    glow_ellipse(s, "spotP", 985, 1700, 170, 50, "#C98BFF", 0.35)

    # speaker stacks at both sides (partly outside the 1080 crop on purpose)
    speaker(s, 18, 1530, 300, 290, [(150, 92)], False, "#FF3EA5")
    speaker(s, 38, 1230, 260, 300, [(178, 80)], True, "#3FDDFF")
    speaker(s, W - 318, 1530, 300, 290, [(150, 92)], False, "#3FDDFF")
    speaker(s, W - 298, 1230, 260, 300, [(178, 80)], True, "#FF3EA5")

    # stage front edge with a neon strip
    s.rect(0, FLOOR_FRONT, W, 60, fill="#12062E")
    for wdt, op, c in ((26, 0.12, "#3FDDFF"), (12, 0.3, "#3FDDFF"), (5, 1, "#BFF7FF")):
        s.rect(0, FLOOR_FRONT - wdt / 2, W, wdt, fill=c, opacity=op)
    for half in (0, 1):
        s.path(" ".join(circle_d(24 + i * 48, FLOOR_FRONT + 32, 5) for i in range(half, 30, 2)),
               fill="#FFD23F", opacity=0.9 if half else 0.45)

    # confetti and notes around the edges, kept out of the logo and bar areas
    cols = ["#FF3EA5", "#FFD23F", "#3FDDFF", "#2EE06A", "#B44CFF", "#FFFFFF"]
    placed = 0
    conf = {}
    while placed < 46:
        x, y = rnd.uniform(150, 1290), rnd.uniform(340, 1450)
        if 250 < x < 1190 and 660 < y < 1180:
            continue
        if 250 < x < 1190 and y > 1180 and rnd.random() < 0.6:
            continue
        c = rnd.choice(cols)
        a = rnd.uniform(0, 180)
        wv, hv = rnd.choice([(18, 8), (14, 14), (22, 7), (10, 10)])
        if rnd.random() < 0.35:
            conf.setdefault(c, []).append(circle_d(round(x), round(y), round(wv / 2.5)))
        else:
            corners = xform([(-wv / 2, -hv / 2), (wv / 2, -hv / 2), (wv / 2, hv / 2), (-wv / 2, hv / 2)], x, y, 1, a)
            conf.setdefault(c, []).append(poly(corners))
        placed += 1
    for c, ds in conf.items():
        s.path(" ".join(ds), fill=c, opacity=0.85)
    for kind, x, y, sc, rot, c in ((8, 300, 500, 0.8, -14, "#FF5FC0"), (16, 820, 430, 0.55, 10, "#3FDDFF"),
                                   (8, 600, 560, 0.5, 8, "#FFFFFF"), (16, 300, 1290, 0.65, -10, "#2EE06A"),
                                   (8, 1080, 1250, 0.7, 16, "#FFD23F"), (8, 520, 1390, 0.45, -20, "#B44CFF"),
                                   (16, 930, 1400, 0.45, 14, "#FF5FC0"), (8, 110, 880, 0.7, -10, "#3FDDFF"),
                                   (16, 1300, 800, 0.6, 12, "#FF5FC0")):
        note(s, kind, x, y, sc, rot, c, 0.9)

    pit = s.lin("pit", 0, FLOOR_FRONT + 60, 0, H, [(0, "#2A0E55"), (0.3, "#14062E"), (1, "#07021A")])
    s.rect(0, FLOOR_FRONT + 60, W, H - FLOOR_FRONT - 60, fill=pit)
    glow_ellipse(s, "pitglow", CX, FLOOR_FRONT + 70, 900, 120, "#FF3EA5", 0.25)

    # crowd: rows of silhouettes with stage light catching the tops of heads
    for row, (base, col, rim, op, seed) in enumerate(((1960, "#1D0A42", "#FF7AD0", 0.5, 3), (2050, "#0E0428", "#7FF3FF", 0.4, 5),
                                                           (2170, "#06010F", "#FF7AD0", 0.3, 9))):
        r2 = random.Random(seed)
        body, rims, arms, sticks = [], [], [], []
        x = -30 + row * 34
        while x < W + 40:
            big = 1 + 0.3 * (row == 2)
            hr = round(r2.uniform(27, 34) * big)
            hy = base - round(r2.uniform(0, 26))
            body.append(ellipse_d(x, hy + hr + round(62 * big), round(62 * big), round(58 * big)))
            body.append(circle_d(x, hy, hr))
            rims.append(f"M{n(x - hr * 0.8)},{n(hy - hr * 0.45)} A{n(hr)},{n(hr)} 0 0,1 {n(x + hr * 0.8)},{n(hy - hr * 0.45)}")
            side = (x < 250 or x > 1190) and row < 2
            if side and r2.random() < 0.6:
                # raised arm with a glowing light stick
                ax = x + r2.choice([-1, 1]) * 30
                tip_x, tip_y = ax + r2.uniform(-30, 30), hy - r2.uniform(90, 130)
                arms.append(f"M{n(ax)},{n(hy + 50)} L{n(tip_x)},{n(tip_y)}")
                sc = r2.choice(["#FF3EA5", "#3FDDFF", "#FFD23F", "#2EE06A"])
                a = r2.uniform(-0.5, 0.5)
                ex, ey = tip_x + 40 * math.sin(a), tip_y - 40 * math.cos(a)
                sticks.append((sc, f"M{n(tip_x)},{n(tip_y)} L{n(ex)},{n(ey)}"))
            x += round(r2.uniform(70, 92) * big)
        s.rect(0, base + 40, W, H - base - 40, fill=col)
        s.path(" ".join(body), fill=col)
        s.path(" ".join(rims), fill="none", stroke=rim, stroke_width=3, stroke_opacity=op, stroke_linecap="round")
        if arms:
            s.path(" ".join(arms), fill="none", stroke=col, stroke_width=20, stroke_linecap="round")
            for sc, d in sticks:
                for wdt, o2 in ((26, 0.15), (14, 0.35)):
                    s.path(d, fill="none", stroke=sc, stroke_width=wdt, stroke_opacity=o2, stroke_linecap="round")
            s.path(" ".join(d for _, d in sticks), fill="none", stroke="#FFFFFF", stroke_width=7, stroke_linecap="round")

    # darken the very bottom so the progress bar and any text sit on calm ground
    fade = s.lin("fade", 0, 1940, 0, H, [(0, "#05010F", 0), (1, "#05010F", 0.6)])
    s.rect(0, 1940, W, H - 1940, fill=fade)
    s.save(path)
    svg.PREC = 1
