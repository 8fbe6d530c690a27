"""The daily screens' art: the lucky wheel, the gift days, the quest rows and gift boxes, the home icons.
Usage: python3 tools/art/daily.py (writes assets/art/daily/)."""
import math, os, sys
sys.path.insert(0, os.path.dirname(__file__))
from svg import *

OUTLINE = "#2B0B4A"
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "daily")

# Slot colours going round the wheel, clockwise from the top; 8 slots.
WEDGES = ["#FF4FA3", "#FFC93A", "#3FD0FF", "#8C5BFF", "#FF4FA3", "#FFC93A", "#3FD0FF", "#8C5BFF"]


WEDGE_W, WEDGE_H = 340, 436  # one slice, its tip at the bottom middle: the wheel's centre


def wedge(path, colour):
    """One slot's slice, pointing up from the wheel's centre; the wheel turns eight of them."""
    s = Svg(WEDGE_W, WEDGE_H)
    cx, cy = WEDGE_W / 2, WEDGE_H - 4
    a0, a1 = math.radians(-90 - 22.5), math.radians(-90 + 22.5)
    s.path(wedge_d(cx, cy, 428, a0, a1), fill=colour, stroke=OUTLINE, stroke_width=6, stroke_linejoin="round")
    # A lighter inner band gives each slice some depth.
    s.path(wedge_d(cx, cy, 200, a0, a1), fill="#FFFFFF", opacity=0.18)
    s.save(path)


def wheel(path):
    """The wheel's frame, which stays still: the rim, the dark well the slices turn in, the studs."""
    s = Svg(1000, 1000)
    c = 500
    s.circle(c, c + 12, 492, fill=OUTLINE)
    rim = s.lin("rim", 0, 0, 0, 1000, [(0, "#FFE27A"), (0.5, "#F7A531"), (1, "#C5631B")])
    s.circle(c, c, 488, fill=rim)
    s.circle(c, c, 440, fill=OUTLINE)
    # Studs on the rim that the pointer clicks over, one per slot edge.
    for i in range(8):
        a = math.radians(-90 - 22.5 + 45 * i)
        x, y = c + 464 * math.cos(a), c + 464 * math.sin(a)
        s.circle(x, y + 3, 15, fill=OUTLINE)
        s.circle(x, y, 13, fill="#FFF6C8")
    s.save(path)


def wedge_d(cx, cy, r, a0, a1, steps=16):
    """A pie slice as a polygon: the arc in straight steps of under 3 degrees."""
    pts = [(cx, cy)]
    for k in range(steps + 1):
        a = a0 + (a1 - a0) * k / steps
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def hub(path):
    s = Svg(240, 240)
    s.circle(120, 126, 112, fill=OUTLINE)
    g = s.lin("hub", 0, 10, 0, 230, [(0, "#FFF0A0"), (0.5, "#FFC93A"), (1, "#E8871E")])
    s.circle(120, 120, 104, fill=g)
    s.circle(120, 120, 76, fill="#FF2F93", stroke=OUTLINE, stroke_width=6)
    s.path(star_d(120, 120, 50, 22), fill="#FFF6C8")
    s.path("M52,86 C64,58 88,42 118,38", fill="none", stroke="#FFFFFF", stroke_width=10, stroke_linecap="round",
           stroke_opacity=0.7)
    s.save(path)


def star_d(cx, cy, ro, ri, points=5):
    pts = []
    for k in range(points * 2):
        r = ro if k % 2 == 0 else ri
        a = math.radians(-90 + 180 * k / points)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts)


def pointer(path):
    s = Svg(160, 200)
    d = "M80,192 L18,58 C10,24 40,6 80,6 C120,6 150,24 142,58 Z"
    s.path(d, fill=OUTLINE, transform="translate(0 6)")
    g = s.lin("ptr", 0, 0, 0, 200, [(0, "#FF8BD0"), (1, "#D3146E")])
    s.path(d, fill=g, stroke=OUTLINE, stroke_width=8, stroke_linejoin="round")
    s.circle(80, 58, 24, fill="#FFF6C8", stroke=OUTLINE, stroke_width=6)
    s.save(path)


def card(path, top, bottom, glow=False):
    s = Svg(300, 360)
    if glow:
        s.raw('<rect x="4" y="4" width="292" height="352" rx="44" fill="none" stroke="#FFF27A" stroke-width="8"/>')
    s.rect(16, 24, 268, 324, rx=36, fill=OUTLINE)
    g = s.lin("card", 0, 16, 0, 340, [(0, top), (1, bottom)])
    s.rect(16, 16, 268, 322, rx=36, fill=g, stroke=OUTLINE, stroke_width=6)
    s.rect(34, 30, 232, 60, rx=26, fill="#FFFFFF", opacity=0.18)
    s.save(path)


def check(path):
    s = Svg(160, 160)
    s.circle(80, 86, 72, fill=OUTLINE)
    g = s.lin("chk", 0, 10, 0, 150, [(0, "#9BFFB8"), (1, "#1FB85A")])
    s.circle(80, 80, 66, fill=g)
    s.path("M42,82 L70,110 L120,52", fill="none", stroke="#FFFFFF", stroke_width=18, stroke_linecap="round",
           stroke_linejoin="round")
    s.save(path)


def gift(path, lid_colour, box_colour, open_=False):
    s = Svg(240, 240)
    s.rect(34, 104, 172, 120, rx=14, fill=OUTLINE, transform="translate(0 6)")
    g = s.lin("box", 0, 100, 0, 226, [(0, box_colour), (1, "#7A1FD0")])
    s.rect(34, 104, 172, 120, rx=14, fill=g, stroke=OUTLINE, stroke_width=6)
    s.rect(104, 104, 32, 120, fill="#FFE27A", stroke=OUTLINE, stroke_width=4)
    lid_y = 54 if open_ else 76
    rot = ' transform="rotate(-14 40 100)"' if open_ else ""
    s.raw(f'<g{rot}>')
    s.rect(22, lid_y, 196, 44, rx=12, fill=lid_colour, stroke=OUTLINE, stroke_width=6)
    s.rect(102, lid_y, 36, 44, fill="#FFE27A", stroke=OUTLINE, stroke_width=4)
    s.path(f"M120,{lid_y} C96,{lid_y - 46} 62,{lid_y - 30} 84,{lid_y - 4} Z", fill="#FFE27A", stroke=OUTLINE,
           stroke_width=5)
    s.path(f"M120,{lid_y} C144,{lid_y - 46} 178,{lid_y - 30} 156,{lid_y - 4} Z", fill="#FFE27A", stroke=OUTLINE,
           stroke_width=5)
    s.raw("</g>")
    if open_:
        for (x, y, r) in ((60, 40, 8), (182, 30, 10), (200, 78, 6), (120, 18, 7)):
            s.path(star_d(x, y, r * 2, r * 0.8, 4), fill="#FFF6C8")
    s.save(path)


def quest_row(path):
    s = Svg(940, 200)
    s.rect(6, 14, 928, 180, rx=40, fill=OUTLINE)
    g = s.lin("row", 0, 6, 0, 190, [(0, "#5A2FB8"), (1, "#3A1A80")])
    s.rect(6, 6, 928, 180, rx=40, fill=g, stroke=OUTLINE, stroke_width=6)
    s.rect(26, 18, 888, 46, rx=22, fill="#FFFFFF", opacity=0.1)
    s.save(path)


def bar(path, colours):
    s = Svg(800, 60)
    g = s.lin("bar", 0, 0, 0, 60, [(0, colours[0]), (1, colours[1])])
    s.rect(4, 4, 792, 52, rx=26, fill=g, stroke=OUTLINE, stroke_width=6)
    s.save(path)


def icon_wheel(path):
    s = Svg(160, 160)
    s.circle(80, 84, 72, fill=OUTLINE)
    for i, colour in enumerate(WEDGES):
        a0, a1 = math.radians(-90 - 22.5 + 45 * i), math.radians(-90 + 22.5 + 45 * i)
        s.path(wedge_d(80, 80, 64, a0, a1, 8), fill=colour, stroke=OUTLINE, stroke_width=3)
    s.circle(80, 80, 18, fill="#FFC93A", stroke=OUTLINE, stroke_width=5)
    s.path("M80,2 L66,26 L94,26 Z", fill="#FF2F93", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    s.save(path)


def icon_quest(path):
    s = Svg(160, 160)
    s.rect(26, 18, 108, 132, rx=16, fill=OUTLINE, transform="translate(0 5)")
    s.rect(26, 18, 108, 132, rx=16, fill="#FFF6E0", stroke=OUTLINE, stroke_width=6)
    s.rect(56, 8, 48, 24, rx=8, fill="#8C5BFF", stroke=OUTLINE, stroke_width=5)
    for k, y in enumerate((56, 88, 120)):
        s.path(f"M42,{y} L52,{y + 10} L66,{y - 8}", fill="none", stroke="#1FB85A" if k < 2 else "#C9B8E8",
               stroke_width=8, stroke_linecap="round", stroke_linejoin="round")
        s.rect(76, y - 4, 44, 10, rx=5, fill="#8C5BFF" if k < 2 else "#C9B8E8")
    s.save(path)


def icon_song(path):
    s = Svg(160, 160)
    s.circle(80, 84, 72, fill=OUTLINE)
    g = s.lin("song", 0, 10, 0, 150, [(0, "#FF8BD0"), (1, "#8C5BFF")])
    s.circle(80, 80, 66, fill=g)
    note = "M66,36 L108,28 L108,98 C108,110 96,118 86,116 C76,114 72,104 78,96 C84,88 96,88 100,92 L100,46 L74,51 L74,108 C74,120 62,128 52,126 C42,124 38,114 44,106 C50,98 62,98 66,102 Z"
    s.path(note, fill="#FFF6C8", stroke=OUTLINE, stroke_width=4, stroke_linejoin="round")
    s.save(path)


def make(out=OUT):
    os.makedirs(out, exist_ok=True)
    wheel(f"{out}/wheel.svg")
    for name, colour in (("pink", WEDGES[0]), ("gold", WEDGES[1]), ("blue", WEDGES[2]), ("violet", WEDGES[3])):
        wedge(f"{out}/wheel_slice_{name}.svg", colour)
    hub(f"{out}/wheel_hub.svg")
    pointer(f"{out}/wheel_pointer.svg")
    card(f"{out}/gift_day.svg", "#7A4BE0", "#4A2199")
    card(f"{out}/gift_day_today.svg", "#FF7AC0", "#C8247A", glow=True)
    card(f"{out}/gift_day_taken.svg", "#5C4B86", "#3A2F5A")
    check(f"{out}/check.svg")
    gift(f"{out}/box_locked.svg", "#B9A4E8", "#8C6FD0")
    gift(f"{out}/box_ready.svg", "#FF4FA3", "#C13BFF", open_=True)
    quest_row(f"{out}/quest_row.svg")
    bar(f"{out}/quest_bar.svg", ("#2A1660", "#3B2A6B"))
    bar(f"{out}/quest_bar_fill.svg", ("#FFE27A", "#F7A531"))
    icon_wheel(f"{out}/icon_wheel.svg")
    icon_quest(f"{out}/icon_quest.svg")
    icon_song(f"{out}/icon_song.svg")
    gift(f"{out}/icon_gift.svg", "#FF4FA3", "#C13BFF")


if __name__ == "__main__":
    make()
