"""The opponents: a portrait pair (icon, icon_die) and a full body for each.
Usage: bosses.py [codename...]  |  bosses.py --variants OUTDIR [codename...] (recolours, for review)"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cast import *  # noqa: E402,F401

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "art", "bosses")

# Portraits are 256 square; bodies 600x900 with the head drawn from the portrait's own shapes.
PORTRAIT = 256
BODY_W, BODY_H = 600, 900


CAST = {}


def boss(code):
    def reg(mod):
        CAST[code] = mod
        return mod
    return reg


def portrait(mod, hurt, path):
    sc = Scene(PORTRAIT, PORTRAIT, outer=9, inner=5, shadow=(0, 6))
    mod.bust(sc, hurt)
    mod.head(sc, hurt)
    if hasattr(mod, "front"):
        mod.front(sc, hurt)
    sc.save(path)


def body(mod, path):
    sc = Scene(BODY_W, BODY_H, outer=12, inner=6, shadow=(0, 9))
    sc.add(ell(BODY_W / 2, 866, 170, 20), "#0A0320", opacity=0.5, back=True)
    mod.body(sc)
    sc.save(path)


def make(out=OUT, which=None):
    import importlib
    for code in which or ORDER:
        mod = importlib.import_module(f"boss_{code.lower()}")
        d = os.path.join(out, code)
        os.makedirs(d, exist_ok=True)
        portrait(mod, False, os.path.join(d, "icon.svg"))
        portrait(mod, True, os.path.join(d, "icon_die.svg"))
        body(mod, os.path.join(d, "body.svg"))


def variants(out, which=None):
    """Renders every recolour of the cast into out/<code>_<variant>/ for review."""
    import importlib
    for code in which or ORDER:
        mod = importlib.import_module(f"boss_{code.lower()}")
        for name, swap in getattr(mod, "VARIANTS", {}).items():
            keep = {k: getattr(mod, k) for k in swap}
            for k, v in swap.items():
                setattr(mod, k, v)
            d = os.path.join(out, f"{code}_{name.replace(' ', '')}")
            os.makedirs(d, exist_ok=True)
            portrait(mod, False, os.path.join(d, "icon.svg"))
            portrait(mod, True, os.path.join(d, "icon_die.svg"))
            body(mod, os.path.join(d, "body.svg"))
            for k, v in keep.items():
                setattr(mod, k, v)


ORDER = ["DjVolt", "NanaThunder", "AdmiralBellow", "MimiNocturne", "Flicker", "RicoVelour", "KikiKickflip", "MadameFortissimo"]

if __name__ == "__main__":
    args = sys.argv[1:]
    if args[:1] == ["--variants"]:
        variants(args[1], args[2:] or None)
    else:
        make(which=args or None)
