"""The duet mode's art: its stage, the progress bar's stars, the song discs of its list and the home
button's icon. Usage: duet.py OUT_DIR (writes OUT_DIR/duet/ and OUT_DIR/ui/icon_duet.svg)."""
import os
import sys

sys.path.insert(0, os.path.dirname(__file__))
from svg import Svg  # noqa: E402
from ui import OUTLINE, star_path  # noqa: E402

# Each duet song's disc: its label's two colours.
DISCS = {
    "midnight-arcade": ("#FF3EA5", "#7A2BFF"),
    "thunder-run": ("#FFB21F", "#E0301E"),
    "velvet-lagoon": ("#2EE0B4", "#1C7BD9"),
    "lantern-hollow": ("#B58CFF", "#3A2A7A"),
    "neon-whiskers": ("#FF7AD0", "#3FDDFF"),
    "crimson-curtain": ("#FF4B5C", "#7A0F2E"),
    "full-steam-swing": ("#FFD23F", "#2A8CFF"),
    "bubblegum-halfpipe": ("#FF9BD8", "#2EE06A"),
}


def background(path):
    # Night sky over a stage split in two spotlights: pink for the girl on the left, cyan for the boy.
    s = Svg(1440, 2340)
    sky = s.lin("sky", 0, 0, 0, 2340, [(0, "#07031C"), (0.45, "#160A40"), (0.8, "#2A1160"), (1, "#3B1670")])
    s.rect(0, 0, 1440, 2340, fill=sky)
    for i in range(70):
        x = (i * 397) % 1440
        y = (i * 211) % 1500
        r = 2 + (i % 3)
        s.circle(x, y, r, fill="#FFFFFF", opacity=0.25 + 0.1 * (i % 4))
    for cx, colour, gid in ((430, "#FF3EA5", "spotL"), (1010, "#3FDDFF", "spotR")):
        beam = s.lin(gid, 0, 900, 0, 2200, [(0, colour, 0.0), (1, colour, 0.3)])
        s.path(f"M{cx - 90},900 L{cx + 90},900 L{cx + 330},2200 L{cx - 330},2200 Z", fill=beam)
        pool = s.rad(gid + "Pool", cx, 2150, 1, [(0, colour, 0.45), (1, colour, 0)],
                     extra=f' gradientTransform="translate({cx} 2150) scale(360 90) translate({-cx} -2150)"')
        s.ellipse(cx, 2150, 360, 90, fill=pool)
    floor = s.lin("floor", 0, 2060, 0, 2340, [(0, "#1A0A3C"), (1, "#0B0420")])
    s.rect(0, 2060, 1440, 280, fill=floor)
    s.rect(0, 2056, 1440, 8, fill="#B58CFF", opacity=0.55)
    s.save(path)


def star(path, gold):
    s = Svg(160, 160)
    shape = star_path(80, 84, 70, 32)
    s.path(shape, fill=OUTLINE, stroke=OUTLINE, stroke_width=16, stroke_linejoin="round", transform="translate(0 5)")
    s.path(shape, fill=OUTLINE, stroke=OUTLINE, stroke_width=16, stroke_linejoin="round")
    if gold:
        g = s.lin("gold", 0, 14, 0, 150, [(0, "#FFF6A0"), (0.55, "#FFD23F"), (1, "#F29A1F")])
        s.path(shape, fill=g)
        s.path(star_path(80, 78, 40, 18), fill="#FFFFFF", opacity=0.35)
    else:
        g = s.lin("gray", 0, 14, 0, 150, [(0, "#8C7BB0"), (1, "#4E3F78")])
        s.path(shape, fill=g)
        s.path(star_path(80, 78, 40, 18), fill="#FFFFFF", opacity=0.08)
    s.save(path)


def disc(path, outer, inner):
    # A record with a two-colour label and a note: the song's picture, which spins during its preview.
    s = Svg(256, 256)
    s.circle(128, 132, 122, fill=OUTLINE)
    vinyl = s.rad("vinyl", 128, 128, 120, [(0, "#3A2A5A"), (0.7, "#1A1030"), (1, "#0C0618")])
    s.circle(128, 128, 116, fill=vinyl)
    for r in (96, 82, 68):
        s.circle(128, 128, r, fill="none", stroke="#FFFFFF", stroke_width=2, stroke_opacity=0.12)
    label = s.lin("label", 0, 76, 0, 180, [(0, outer), (1, inner)])
    s.circle(128, 128, 50, fill=label)
    # The label's half-moon tells the spin apart.
    s.path("M78,128 A50,50 0 0 1 178,128 Z", fill="#FFFFFF", opacity=0.18)
    s.circle(128, 128, 9, fill=OUTLINE)
    s.path("M70,60 C90,40 130,30 160,38", fill="none", stroke="#FFFFFF", stroke_width=8, stroke_linecap="round",
           stroke_opacity=0.35)
    s.save(path)


def icon_duet(path):
    # Two microphones leaning together under a heart: a song for two.
    s = Svg(128, 128)
    for dx, rot, colour in ((-20, -18, "#FF7AD0"), (20, 18, "#3FDDFF")):
        cx = 64 + dx
        s.open(transform=f"rotate({rot} {cx} 96)")
        s.rect(cx - 7, 60, 14, 50, rx=7, fill=OUTLINE)
        s.rect(cx - 4, 62, 8, 44, rx=4, fill="#E9D6FF")
        s.circle(cx, 50, 20, fill=OUTLINE)
        s.circle(cx, 50, 15, fill=colour)
        s.circle(cx - 5, 45, 4, fill="#FFFFFF", opacity=0.7)
        s.close()
    heart = "M64,34 C58,22 40,22 40,36 C40,46 52,52 64,62 C76,52 88,46 88,36 C88,22 70,22 64,34 Z"
    s.path(heart, fill=OUTLINE, stroke=OUTLINE, stroke_width=10, stroke_linejoin="round", transform="translate(0 -16)")
    g = s.lin("heart", 0, 4, 0, 48, [(0, "#FFF27A"), (1, "#FFC53D")])
    s.path(heart, fill=g, transform="translate(0 -16)")
    s.save(path)


def make(out):
    os.makedirs(f"{out}/duet", exist_ok=True)
    background(f"{out}/duet/background.svg")
    star(f"{out}/duet/star_gold.svg", True)
    star(f"{out}/duet/star_gray.svg", False)
    for name, (outer, inner) in DISCS.items():
        disc(f"{out}/duet/disc_{name}.svg", outer, inner)
    icon_duet(f"{out}/ui/icon_duet.svg")


if __name__ == "__main__":
    make(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                                               "assets", "art"))
