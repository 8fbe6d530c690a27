from svg import *

# Left-pointing note, centred in a 160 box: head tip at x 14, shaft to x 146.
ARROW = [(14, 80), (76, 18), (88, 30), (88, 56), (146, 56), (146, 104), (88, 104), (88, 130), (76, 142)]
RADII = [10, 8, 6, 5, 9, 9, 5, 6, 8]

LANES = {
    "left":  ("#C66BFF", "#A23CF5", "#6A17C2"),
    "down":  ("#7FF3FF", "#19CFF5", "#0A86C2"),
    "up":    ("#8CFFA8", "#2EE06A", "#139A47"),
    "right": ("#FF8FA0", "#FF3D5A", "#C0153A"),
}
ROT = {"left": 0, "down": 270, "up": 90, "right": 180}
EDGE = "#1E0838"


def arrow_layers(s, pts, light, mid, dark, gid, white="#FFFFFF"):
    d = rounded_poly(pts, RADII)
    s.path(d, fill=EDGE, stroke=EDGE, stroke_width=24, stroke_linejoin="round")
    s.path(d, fill=white, stroke=white, stroke_width=12, stroke_linejoin="round")
    g = s.rad(gid, 80, 80, 70, [(0, light), (0.5, mid), (1, dark)])
    s.path(d, fill=g)
    s.path(rounded_poly(inset(pts, 7), [r * 0.6 for r in RADII]), fill="none", stroke=white,
           stroke_width=3, stroke_opacity=0.45, stroke_linejoin="round")
    # soft highlight toward the tip, symmetric about the arrow's axis so rotation keeps it honest
    s.path(rounded_poly(inset(pts, 16)[:3] + [(inset(pts, 16)[3][0], 80)] + inset(pts, 16)[6:], 4),
           fill=white, opacity=0.18)


def arrow(lane, path):
    s = Svg(160, 160)
    light, mid, dark = LANES[lane]
    rot = ROT[lane]
    if rot:
        s.open(transform=f"rotate({rot} 80 80)")
    arrow_layers(s, ARROW, light, mid, dark, "fill")
    if rot:
        s.close()
    s.save(path)


def receptor(path):
    s = Svg(160, 160)
    d = rounded_poly(ARROW, RADII)
    s.path(d, fill=EDGE, fill_opacity=0.55, stroke=EDGE, stroke_opacity=0.55, stroke_width=24, stroke_linejoin="round")
    s.path(d, fill="none", stroke="#C9C2DA", stroke_width=12, stroke_linejoin="round")
    s.path(d, fill="#3A3352", fill_opacity=0.6)
    s.path(rounded_poly(inset(ARROW, 10), [r * 0.5 for r in RADII]), fill="none", stroke="#8E87A3",
           stroke_width=4, stroke_linejoin="round")
    s.save(path)
