"""The settings panel's knobs, the rating prompt's stars and lights, the home corner's two icons."""
import math
from svg import *
from ui import OUTLINE, star_path


def _star(path, top, bot, rim):
    s = Svg(128, 128)
    star = star_path(64, 68, 58, 26)
    s.path(star, fill=OUTLINE, stroke=OUTLINE, stroke_width=12, stroke_linejoin="round", transform="translate(0 4)")
    s.path(star, fill=OUTLINE, stroke=OUTLINE, stroke_width=10, stroke_linejoin="round")
    g = s.lin("star", 0, 10, 0, 120, [(0, top), (1, bot)])
    s.path(star, fill=g)
    s.path(star_path(64, 68, 48, 21), fill="none", stroke=rim, stroke_width=3, stroke_opacity=0.6)
    s.ellipse(46, 46, 10, 5, fill="#FFFFFF", opacity=0.55, transform="rotate(-35 46 46)")
    s.save(path)


def _track(path):
    # The groove the knob slides in: dark, rounded, with a thin light rim.
    s = Svg(220, 96)
    s.path(rrect(2, 6, 216, 88, 44), fill="#0A0320", fill_opacity=0.5)
    s.path(rrect(2, 2, 216, 86, 43), fill="#1B0B3F")
    s.path(rrect(5, 5, 210, 80, 40), fill="none", stroke="#B58CFF", stroke_width=4, stroke_opacity=0.7)
    s.save(path)


def _knob(path, top, bot, glyph):
    s = Svg(96, 96)
    s.circle(48, 50, 44, fill=OUTLINE)
    g = s.lin("knob", 0, 8, 0, 88, [(0, top), (1, bot)])
    s.circle(48, 46, 38, fill=g)
    s.path(glyph, fill="none", stroke="#FFFFFF", stroke_width=9, stroke_linecap="round", stroke_linejoin="round")
    s.ellipse(34, 28, 10, 5, fill="#FFFFFF", opacity=0.55, transform="rotate(-35 34 28)")
    s.save(path)


def _gear(path):
    s = Svg(128, 128)
    pts = []
    for i in range(16):
        r = 54 if (i // 2) % 2 == 0 else 42
        a = math.radians(i * 22.5 + 11.25)
        pts.append((64 + r * math.cos(a), 64 + r * math.sin(a)))
    d = rounded_poly(pts, 4)
    s.path(d, fill=OUTLINE, stroke=OUTLINE, stroke_width=10, stroke_linejoin="round", transform="translate(0 3)")
    g = s.lin("gear", 0, 10, 0, 118, [(0, "#F2EAFF"), (1, "#B9A2F0")])
    s.path(d, fill=g)
    s.circle(64, 64, 18, fill=OUTLINE)
    s.circle(64, 64, 12, fill="#6F4BD8")
    s.save(path)


def _lamp(path):
    # A round stage light seen from the front; the game tints it.
    s = Svg(128, 128)
    s.circle(64, 64, 60, fill="#FFFFFF", opacity=0.18)
    s.circle(64, 64, 42, fill="#FFFFFF", opacity=0.45)
    s.circle(64, 64, 26, fill="#FFFFFF")
    s.save(path)


def _beam(path):
    # A soft beam, pointing down from its top centre; the game swings it.
    s = Svg(160, 600)
    g = s.lin("beam", 0, 0, 0, 600, [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0.0)])
    s.path("M70,0 L90,0 L160,600 L0,600 Z", fill=g)
    s.save(path)


def make(out):
    _star(f"{out}/ui/star_gray.svg", "#8C7CB0", "#5D4D84", "#D8CCF5")
    _star(f"{out}/ui/star_yellow.svg", "#FFF27A", "#FFB020", "#FFFBD0")
    _track(f"{out}/ui/toggle_track.svg")
    _knob(f"{out}/ui/knob_on.svg", "#7BF7A4", "#23C25E", "M30,48 L43,61 L66,34")
    _knob(f"{out}/ui/knob_off.svg", "#FF8BD0", "#FF2F93", "M34,34 L62,62 M62,34 L34,62")
    _gear(f"{out}/ui/icon_setting.svg")
    _star(f"{out}/ui/icon_rate.svg", "#FFF27A", "#FFC53D", "#FFFBD0")
    _lamp(f"{out}/ui/led_lamp.svg")
    _beam(f"{out}/ui/led_beam.svg")
