"""Writes every SVG under assets/art/. Usage: make.py [arrows|ui|logo|bg|gameplay|duet|settings|shop]..."""
import os, sys
sys.path.insert(0, os.path.dirname(__file__))
import arrows
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art")
for d in ("loading", "ui", "arrows"):
    os.makedirs(f"{OUT}/{d}", exist_ok=True)
what = sys.argv[1:] or ["arrows", "ui", "logo", "bg", "gameplay", "duet", "settings", "shop"]
if "arrows" in what:
    for lane in ("left", "down", "up", "right"):
        arrows.arrow(lane, f"{OUT}/arrows/arrow_{lane}.svg")
    arrows.receptor(f"{OUT}/arrows/receptor.svg")
if "ui" in what:
    import ui; ui.make(OUT)
if "logo" in what:
    import logo; logo.make(f"{OUT}/loading/logo.svg")
if "bg" in what:
    import background; background.make(f"{OUT}/loading/background.svg")
if "gameplay" in what:
    import gameplay; gameplay.make(f"{OUT}/gameplay")
if "duet" in what:
    import duet; duet.make(OUT)
if "settings" in what:
    import settings; settings.make(OUT)
if "shop" in what:
    import shop; shop.make(f"{OUT}/shop")
