"""The skin shop's and the offers' art: the backdrop, the header, the tabs, the tiles (free coins, locked,
owned, equipped, selected), the padlock and tick, the unlock burst, the preview stage, the offers' ribbon and
disc, and the home button's icon. Usage: python3 tools/art/shop.py (writes assets/art/shop/)."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from svg import *

OUTLINE = "#2B0B4A"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "shop")


def star_d(cx, cy, ro, ri, points=5, turn=-90):
    pts = []
    for i in range(points * 2):
        r = ro if i % 2 == 0 else ri
        a = math.radians(turn + i * 180 / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def background(path):
    """A deep violet wall with soft spotlights and a floor of tiles: a boutique after hours."""
    s = Svg(1080, 2340)
    g = s.lin("bg", 0, 0, 0, 2340, [(0, "#2A0D5E"), (0.55, "#4A1796"), (1, "#1B0840")])
    s.rect(0, 0, 1080, 2340, fill=g)
    for (cx, cy, r, col) in ((200, 700, 520, "#FF4FA3"), (900, 1100, 560, "#3FD0FF"), (540, 1800, 700, "#8C5BFF")):
        s.circle(cx, cy, r, fill=s.rad(f"spot{cx}", cx, cy, r, [(0, col, 0.35), (1, col, 0)]))
    for i in range(14):
        x = i * 90 - 40
        s.path(f"M{x},2340 L{540 + (x - 540) * 0.35},1900", stroke="#FFFFFF", stroke_width=3, opacity=0.06)
    for (x, y, r) in ((120, 420, 10), (960, 380, 8), (880, 860, 12), (160, 1240, 9), (980, 1600, 10)):
        s.path(star_d(x, y, r * 2, r * 0.7, 4), fill="#FFF6C8", opacity=0.55)
    s.save(path)


def header(path):
    s = Svg(1080, 260)
    s.rect(0, 0, 1080, 252, fill=OUTLINE)
    g = s.lin("hd", 0, 0, 0, 240, [(0, "#7A3BE8"), (1, "#4A1FA8")])
    s.path("M0,0 L1080,0 L1080,220 Q540,262 0,220 Z", fill=g, stroke=OUTLINE, stroke_width=6)
    s.path("M0,0 L1080,0 L1080,80 Q540,110 0,80 Z", fill="#FFFFFF", opacity=0.1)
    for x in range(40, 1080, 120):
        s.circle(x, 226 - 0.0001 * (x - 540) ** 2, 8, fill="#FFE27A", stroke=OUTLINE, stroke_width=3)
    s.save(path)


def tab(path, on):
    s = Svg(240, 120)
    top, bottom = ("#FF7AC0", "#C8247A") if on else ("#5A3FA0", "#3A2670")
    s.rect(6, 14, 228, 100, rx=40, fill=OUTLINE)
    g = s.lin("tab", 0, 6, 0, 110, [(0, top), (1, bottom)])
    s.rect(6, 6, 228, 100, rx=40, fill=g, stroke=OUTLINE, stroke_width=6)
    s.rect(22, 14, 196, 34, rx=17, fill="#FFFFFF", opacity=0.22 if on else 0.1)
    if on:
        s.rect(2, 2, 236, 108, rx=44, fill="none", stroke="#FFF27A", stroke_width=4)
    s.save(path)


def tile(path, top, bottom, rim, glow=False):
    s = Svg(280, 280)
    s.rect(8, 16, 264, 256, rx=44, fill=OUTLINE)
    g = s.lin("tile", 0, 8, 0, 270, [(0, top), (1, bottom)])
    s.rect(8, 8, 264, 256, rx=44, fill=g, stroke=OUTLINE, stroke_width=6)
    s.circle(140, 120, 96, fill=s.rad("halo", 140, 120, 96, [(0, "#FFFFFF", 0.22), (1, "#FFFFFF", 0)]))
    s.rect(22, 18, 236, 56, rx=26, fill="#FFFFFF", opacity=0.14)
    s.rect(20, 196, 240, 56, rx=24, fill=OUTLINE, opacity=0.35)
    s.rect(12, 12, 256, 248, rx=40, fill="none", stroke=rim, stroke_width=5 if glow else 3)
    s.save(path)


def tile_select(path):
    s = Svg(300, 300)
    s.rect(6, 6, 288, 288, rx=52, fill="none", stroke="#FFF27A", stroke_width=10)
    for (x, y) in ((22, 22), (278, 22), (22, 278), (278, 278)):
        s.path(star_d(x, y, 18, 6, 4), fill="#FFFFFF")
    s.save(path)


def lock(path):
    s = Svg(100, 100)
    s.path("M30,48 L30,34 C30,14 70,14 70,34 L70,48", fill="none", stroke=OUTLINE, stroke_width=16,
           stroke_linecap="round")
    s.path("M30,48 L30,34 C30,14 70,14 70,34 L70,48", fill="none", stroke="#D8D2F0", stroke_width=8,
           stroke_linecap="round")
    g = s.lin("lk", 0, 44, 0, 94, [(0, "#FFD34A"), (1, "#F08A1C")])
    s.rect(16, 44, 68, 50, rx=12, fill=g, stroke=OUTLINE, stroke_width=6)
    s.circle(50, 64, 7, fill=OUTLINE)
    s.rect(47, 66, 6, 14, rx=3, fill=OUTLINE)
    s.save(path)


def tick(path):
    s = Svg(100, 100)
    s.circle(50, 54, 44, fill=OUTLINE)
    g = s.lin("tk", 0, 6, 0, 94, [(0, "#9BFFB8"), (1, "#1FB85A")])
    s.circle(50, 50, 40, fill=g)
    s.path("M28,51 L44,67 L74,35", fill="none", stroke="#FFFFFF", stroke_width=11, stroke_linecap="round",
           stroke_linejoin="round")
    s.save(path)


def burst(path):
    s = Svg(360, 360)
    s.circle(180, 180, 170, fill=s.rad("bg", 180, 180, 170, [(0, "#FFF6C8", 0.9), (0.5, "#FFD34A", 0.4),
                                                              (1, "#FF4FA3", 0)]))
    for i in range(12):
        a = math.radians(i * 30)
        x, y = 180 + 140 * math.cos(a), 180 + 140 * math.sin(a)
        s.path(star_d(x, y, 22 if i % 2 else 14, 6, 4, turn=i * 30), fill="#FFFFFF")
    s.save(path)


def stage(path):
    """The preview's stage: a round plinth under a beam, the skin standing in the light."""
    s = Svg(900, 600)
    s.path("M330,0 L570,0 L820,520 L80,520 Z", fill=s.lin("beam", 0, 0, 0, 520, [(0, "#FFFFFF", 0.28),
                                                                            (1, "#FFFFFF", 0)]))
    s.ellipse(450, 520, 360, 70, fill=OUTLINE)
    g = s.lin("plinth", 0, 440, 0, 580, [(0, "#FF7AC0"), (1, "#7A1FD0")])
    s.ellipse(450, 505, 350, 64, fill=g, stroke=OUTLINE, stroke_width=6)
    s.ellipse(450, 492, 300, 40, fill="#FFFFFF", opacity=0.16)
    for x in (150, 300, 450, 600, 750):
        s.circle(x, 548 - 0.00023 * (x - 450) ** 2 * 100 / 100, 7, fill="#FFE27A", stroke=OUTLINE, stroke_width=3)
    s.save(path)


def offer_ribbon(path):
    """Rays behind an offer, with a "deal" star at the corner."""
    s = Svg(760, 640)
    # Rays inside the card's circle, so no corner of the box shows.
    for i in range(16):
        a0, a1 = math.radians(i * 22.5), math.radians(i * 22.5 + 11)
        pts = [(380, 320), (380 + 310 * math.cos(a0), 320 + 310 * math.sin(a0)),
               (380 + 310 * math.cos(a1), 320 + 310 * math.sin(a1))]
        s.path(poly(pts), fill="#FFE27A" if i % 2 else "#FF7AC0", opacity=0.22)
    s.circle(380, 320, 310, fill=s.rad("fade", 380, 320, 310, [(0.6, "#3A1A80", 0), (1, "#3A1A80", 0.9)]))
    s.circle(380, 320, 230, fill=s.rad("glow", 380, 320, 230, [(0, "#FFFFFF", 0.35), (1, "#FFFFFF", 0)]))
    # The deal's badge: a burst with a coin on it.
    s.path(star_d(640, 110, 90, 66, 12), fill="#FF4FA3", stroke=OUTLINE, stroke_width=6)
    s.path(star_d(640, 110, 72, 54, 12), fill="#FF7AC0")
    s.circle(640, 114, 40, fill=OUTLINE)
    s.circle(640, 110, 38, fill=s.lin("coin", 0, 72, 0, 148, [(0, "#FFE27A"), (1, "#F7A531")]))
    s.path("M630,88 L656,82 L656,124 C656,132 648,136 642,134 C636,132 634,126 638,122 C642,118 648,118 650,120 "
           "L650,96 L636,99 Z", fill=OUTLINE)
    s.save(path)


def offer_disc(path):
    """A vinyl record with a glowing label: the offered song."""
    s = Svg(440, 440)
    s.circle(220, 228, 210, fill=OUTLINE)
    s.circle(220, 220, 206, fill=s.rad("vinyl", 220, 220, 206, [(0, "#3A2A5A"), (1, "#120A24")]))
    for r in range(80, 200, 16):
        s.circle(220, 220, r, fill="none", stroke="#FFFFFF", stroke_width=2, opacity=0.08)
    s.path("M90,120 A170,170 0 0 1 200,52", fill="none", stroke="#FFFFFF", stroke_width=10, opacity=0.2,
           stroke_linecap="round")
    g = s.lin("label", 0, 150, 0, 290, [(0, "#FFD34A"), (1, "#FF4FA3")])
    s.circle(220, 220, 72, fill=g, stroke=OUTLINE, stroke_width=5)
    s.circle(220, 220, 12, fill=OUTLINE)
    s.save(path)


def icon_shop(path):
    """The home button: a shopping bag with a star."""
    s = Svg(160, 160)
    s.circle(80, 84, 72, fill=OUTLINE)
    s.circle(80, 80, 66, fill=s.lin("ring", 0, 10, 0, 150, [(0, "#FFD34A"), (1, "#F08A1C")]))
    s.path("M60,62 L60,50 C60,30 100,30 100,50 L100,62", fill="none", stroke=OUTLINE, stroke_width=8,
           stroke_linecap="round")
    g = s.lin("bag", 0, 58, 0, 124, [(0, "#FF7AC0"), (1, "#C8247A")])
    s.path("M40,60 L120,60 L112,124 L48,124 Z", fill=g, stroke=OUTLINE, stroke_width=5, stroke_linejoin="round")
    s.path(star_d(80, 92, 20, 9), fill="#FFF6C8", stroke=OUTLINE, stroke_width=3)
    s.save(path)


def tab_icon(path, kind):
    s = Svg(100, 100)
    if kind == "boy":
        s.circle(50, 58, 30, fill="#FFD9B0", stroke=OUTLINE, stroke_width=5)
        s.path("M18,50 C18,18 82,18 82,50 L92,54 L18,54 Z", fill="#3FD0FF", stroke=OUTLINE, stroke_width=5,
               stroke_linejoin="round")
    elif kind == "girl":
        s.path("M16,80 C10,30 90,30 84,80 Z", fill="#FF4FA3", stroke=OUTLINE, stroke_width=5)
        s.circle(50, 56, 26, fill="#FFD9B0", stroke=OUTLINE, stroke_width=5)
        s.path("M26,48 C30,22 70,22 74,48 C60,38 40,38 26,48 Z", fill="#FF4FA3", stroke=OUTLINE, stroke_width=4)
    elif kind == "arrow":
        s.path("M50,10 L88,50 L64,50 L64,90 L36,90 L36,50 L12,50 Z", fill="#9BFFB8", stroke=OUTLINE,
               stroke_width=6, stroke_linejoin="round")
    else:
        s.circle(50, 54, 36, fill="#F7A531", stroke=OUTLINE, stroke_width=6)
        s.circle(50, 54, 14, fill="#2A0D5E", stroke=OUTLINE, stroke_width=4)
        s.path("M24,40 C34,26 66,26 76,40", fill="none", stroke="#FF7AC0", stroke_width=10, stroke_linecap="round")
    s.save(path)


def make(out=OUT):
    os.makedirs(out, exist_ok=True)
    background(f"{out}/background.svg")
    header(f"{out}/header.svg")
    tab(f"{out}/tab_on.svg", True)
    tab(f"{out}/tab_off.svg", False)
    tile(f"{out}/tile_coin.svg", "#FFD34A", "#E0761C", "#FFF6C8")
    tile(f"{out}/tile_locked.svg", "#4A3A78", "#2A1E4E", "#6A5AA0")
    tile(f"{out}/tile_owned.svg", "#8C5BFF", "#4A1FA8", "#C8B0FF")
    tile(f"{out}/tile_equipped.svg", "#3FE08A", "#128A4A", "#B8FFD0", glow=True)
    tile_select(f"{out}/tile_select.svg")
    lock(f"{out}/lock.svg")
    tick(f"{out}/tick.svg")
    burst(f"{out}/burst.svg")
    stage(f"{out}/stage.svg")
    offer_ribbon(f"{out}/offer_ribbon.svg")
    offer_disc(f"{out}/offer_disc.svg")
    icon_shop(f"{out}/icon_shop.svg")
    for kind in ("boy", "girl", "arrow", "food"):
        tab_icon(f"{out}/tab_icon_{kind}.svg", kind)


if __name__ == "__main__":
    make()
