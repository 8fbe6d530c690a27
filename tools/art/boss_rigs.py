"""The opponents as cut-out rigs for the stage: each full-body picture of tools/art/bosses.py split into
parts (a head with a resting and a singing mouth, torso, arms, legs or base, props), bones at the joints,
one skin per recolour and the stage animations. Writes assets/rigs/bosses/<CodeName>/*.svg and
assets/rigs/bosses/<CodeName>.json.
Usage: boss_rigs.py [CodeName...]  |  boss_rigs.py --preview OUTDIR [CodeName...]  (pose sheets as SVG)

Parts are drawn in the body picture's own 600x900 frame and cut to their bounds, so the setup pose is the
picture. One body pixel is U rig units, and the feet (the picture's floor point (300, 866)) are the rig's
origin. Poses below are written in body pixels with y up and degrees counter-clockwise."""
import importlib
import json
import math
import os
import re
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from cast import *  # noqa: E402,F401,F403
from cast import Scene, Shape, Poly, ell, circ, clip, halfplane, ellipse_pts, gloss, grad3, skin  # noqa: E402
from cast import star_pts, rot_pts, scallop, minus, clip_all, OUTLINE, WHITE  # noqa: E402

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
ASSETS = os.path.join(ROOT, "assets")
OUT = os.path.join(ASSETS, "rigs", "bosses")

# 866 picture pixels from the feet to the top of the head become 3.03 units: inside the stage's 2.7..3.3,
# and about 580 px tall on a 1920 px screen.
U = 0.0035
FEET = (300.0, 866.0)
BODY_OUTER, BODY_INNER, BODY_SHADOW = 12, 6, (0, 9)


# ---- bounds of what a part draws ----------------------------------------------------------------

def _mul(a, b):
    return (a[0] * b[0] + a[2] * b[1], a[1] * b[0] + a[3] * b[1], a[0] * b[2] + a[2] * b[3],
            a[1] * b[2] + a[3] * b[3], a[0] * b[4] + a[2] * b[5] + a[4], a[1] * b[4] + a[3] * b[5] + a[5])


def _svg_tf(text):
    """The matrix of an SVG transform list (translate, scale and rotate, as the generators write them)."""
    m = (1, 0, 0, 1, 0, 0)
    for op, args in re.findall(r"(\w+)\(([^)]*)\)", text or ""):
        v = [float(a) for a in re.split(r"[ ,]+", args.strip()) if a]
        if op == "translate":
            t = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif op == "scale":
            t = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        elif op == "rotate":
            c, s = math.cos(math.radians(v[0])), math.sin(math.radians(v[0]))
            cx, cy = (v[1], v[2]) if len(v) > 2 else (0, 0)
            t = _mul(_mul((1, 0, 0, 1, cx, cy), (c, s, -s, c, 0, 0)), (1, 0, 0, 1, -cx, -cy))
        else:
            raise ValueError(op)
        m = _mul(m, t)
    return m


class PartScene(Scene):
    """A scene in the body picture's frame that keeps the bounds of everything drawn, so the part can be
    cut to them."""

    def __init__(self):
        super().__init__(600, 900, outer=BODY_OUTER, inner=BODY_INNER, shadow=BODY_SHADOW)
        self.box = [1e9, 1e9, -1e9, -1e9]

    def _note(self, shape, pad, tf, sil):
        m = (1, 0, 0, 1, 0, 0)
        for t in self.tf + ([tf] if tf else []):
            m = _mul(m, _svg_tf(t))
        k = math.sqrt(abs(m[0] * m[3] - m[1] * m[2]))
        drop = self.shadow[1] * k if sil else 0
        for x, y in shape.poly(4):
            px, py = m[0] * x + m[2] * y + m[4], m[1] * x + m[3] * y + m[5]
            b = self.box
            b[0], b[1] = min(b[0], px - pad * k), min(b[1], py - pad * k)
            b[2], b[3] = max(b[2], px + pad * k), max(b[3], py + pad * k + drop)

    def add(self, shape, fill, sil=False, line=None, lw=None, tf=None, **kw):
        w = lw if lw is not None else self.inner
        pad = (self.outer + w / 2) if sil else (w / 2 if (line or kw.get("stroke")) else 0)
        if not kw.get("back"):
            self._note(shape, pad + 1.5, tf, sil)
        super().add(shape, fill, sil=sil, line=line, lw=lw, tf=tf, **kw)

    def stroke(self, shape, color=OUTLINE, width=None, tf=None, sil=False, **kw):
        w = width or self.inner
        self._note(shape, w / 2 + (self.outer if sil else 0) + 1.5, tf, sil)
        super().stroke(shape, color, width=width, tf=tf, sil=sil, **kw)

    def render(self):
        """SVG text cut to the bounds, and the bounds (x0, y0, x1, y1) in picture pixels."""
        x0, y0 = math.floor(self.box[0]), math.floor(self.box[1])
        x1, y1 = math.ceil(self.box[2]), math.ceil(self.box[3])
        for p in self.parts:
            p["tf"] = f"translate({-x0} {-y0})" + (" " + p["tf"] if p["tf"] else "")
        self.svg.w, self.svg.h = x1 - x0, y1 - y0
        out = {}
        self.svg.save = lambda path: out.setdefault("text", self.svg.text())
        self.save(None)
        return out["text"], (x0, y0, x1, y1)


def _hull(pts):
    pts = sorted(set(pts))
    if len(pts) < 3:
        return pts
    cross = lambda o, a, b: (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])
    lo, hi = [], []
    for p in pts:
        while len(lo) >= 2 and cross(lo[-2], lo[-1], p) <= 0:
            lo.pop()
        lo.append(p)
    for p in reversed(pts):
        while len(hi) >= 2 and cross(hi[-2], hi[-1], p) <= 0:
            hi.pop()
        hi.append(p)
    return lo[:-1] + hi[:-1]


def limb(p0, p1, r0, r1=None):
    """A tapered capsule from joint p0 to p1: a limb piece that turns about its round end."""
    r1 = r0 if r1 is None else r1
    return Poly(_hull([(round(x, 2), round(y, 2)) for x, y in
                       ellipse_pts(p0[0], p0[1], r0, r0, 0, 48) + ellipse_pts(p1[0], p1[1], r1, r1, 0, 48)]))


# ---- poses --------------------------------------------------------------------------------------

def pose(**bones):
    """bone=dict(r=degrees, x=px, y=px (up), sx=, sy=) relative to the setup; missing means rest."""
    return {b: dict(v) for b, v in bones.items()}


def scaled(p, k):
    """A pose k times as strong (0 is the rest)."""
    out = {}
    for b, v in p.items():
        out[b] = {c: (v[c] * k if c in ("r", "x", "y") else 1 + (v[c] - 1) * k) for c in v}
    return out


def plus(*ps):
    """Poses added (rotations and offsets add, scales multiply)."""
    out = {}
    for p in ps:
        for b, v in p.items():
            o = out.setdefault(b, {})
            for c, val in v.items():
                if c in ("sx", "sy"):
                    o[c] = o.get(c, 1.0) * val
                else:
                    o[c] = o.get(c, 0.0) + val
    return out


def timeline(duration, keys, loop, slots=None):
    """An animation from (time, pose[, curve]) keys; every bone named anywhere gets a key at each time."""
    bones = []
    for k in keys:
        for b in k[1]:
            if b not in bones:
                bones.append(b)
    out = {"duration": duration, "loop": loop, "bones": {}}
    for b in bones:
        tr = {}
        vals = [(k[0], k[1].get(b, {}), k[2] if len(k) > 2 else "ease") for k in keys]
        if any(abs(v.get("r", 0)) > 1e-6 for _, v, _ in vals):
            tr["rotation"] = [_key(t, c, value=round(v.get("r", 0), 2)) for t, v, c in vals]
        if any(abs(v.get("x", 0)) > 1e-6 or abs(v.get("y", 0)) > 1e-6 for _, v, _ in vals):
            tr["position"] = [_key(t, c, x=round(v.get("x", 0) * U, 4), y=round(v.get("y", 0) * U, 4))
                              for t, v, c in vals]
        if any(abs(v.get("sx", 1) - 1) > 1e-6 or abs(v.get("sy", 1) - 1) > 1e-6 for _, v, _ in vals):
            tr["scale"] = [_key(t, c, x=round(v.get("sx", 1), 4), y=round(v.get("sy", 1), 4)) for t, v, c in vals]
        if tr:
            out["bones"][b] = tr
    if slots:
        out["slots"] = slots
    return out


def _key(t, curve, **v):
    k = {"time": round(t, 4)}
    k.update(v)
    if curve != "linear":
        k["curve"] = curve
    return k


SQUASH = pose(body=dict(sx=1.06, sy=0.93))
STRETCH = pose(body=dict(sx=0.96, sy=1.06))


LAG = ("head", "handB", "handF", "flame", "tail")


def sing(p, wobble=None, duration=0.6, mouth=True):
    """A sing pose: struck from a squashed 85 % wind-up, overshooting at 0.05 s and settled by 0.1 s; the
    head, hands, tail and flame follow through a beat later (overshooting at 0.1 s). Then a small wobble
    eases back into the wind-up, so the loop is seamless."""
    wobble = wobble or pose(head=dict(r=2, y=2), body=dict(sy=1.01))
    lead = {b: v for b, v in p.items() if b not in LAG}
    lag = {b: v for b, v in p.items() if b in LAG}
    start = plus(scaled(p, 0.85), scaled(SQUASH, 0.7))
    keys = [(0, start),
            (0.05, plus(scaled(lead, 1.15), scaled(lag, 0.95), STRETCH)),
            (0.1, plus(lead, scaled(lag, 1.12))),
            (0.16, plus(p, scaled(SQUASH, 0.15))),
            (0.32, plus(p, wobble)),
            (0.46, plus(p, scaled(wobble, -0.4))),
            (duration, start)]
    slots = {"head": {"attachment": [{"time": 0, "name": "head_sing"}]}} if mouth else None
    return timeline(duration, keys, True, slots)


def bop(extra=None, duration=0.5):
    """One beat of the idle: a squash on the beat, a stretch up, settle."""
    extra = extra or {}
    down = plus(SQUASH, pose(head=dict(r=-3, y=-6)), extra)
    up = plus(scaled(STRETCH, 0.6), pose(head=dict(r=1.5, y=3)), scaled(extra, -0.35))
    keys = [(0, {}), (0.06, down), (0.18, up), (0.32, scaled(down, 0.15)), (duration, {})]
    return timeline(duration, keys, False)


# ---- the rig ------------------------------------------------------------------------------------

class Boss:
    """One opponent: bones (name, parent, x, y in picture pixels), slots (name, bone, {attachment: draw})
    in draw order, and animations. Draw functions take a PartScene."""
    code = ""
    module = ""

    def __init__(self):
        self.M = importlib.import_module(self.module)

    bones = []
    slots = []

    def animations(self):
        return {}

    def reach(self, p, arm, hand, target_bone, point):
        """p with the arm bone turned so that its hand (a picture point) points at a picture point carried
        by target_bone: a hand that stays on a guitar neck or a microphone while both move."""
        at = self.world()
        parent = {b: par for b, par, _, _ in self.bones}
        cache = {}

        def w(b):
            if b == "root":
                return (1, 0, 0, 1, 0, 0)
            if b not in cache:
                v = p.get(b, {})
                px, py = at[parent[b]]
                x, y = at[b]
                local = _trs(x - px + v.get("x", 0), py - y + v.get("y", 0), v.get("r", 0), v.get("sx", 1),
                             v.get("sy", 1))
                cache[b] = _mul(w(parent[b]), local)
            return cache[b]

        def apply(m, q):
            return (m[0] * q[0] + m[2] * q[1] + m[4], m[1] * q[0] + m[3] * q[1] + m[5])

        tx, ty = at[target_bone]
        target = apply(w(target_bone), (point[0] - tx, ty - point[1]))
        pm = w(parent[arm])
        ax, ay = at[arm]
        px, py = at[parent[arm]]
        shoulder = apply(pm, (ax - px, py - ay))
        det = pm[0] * pm[3] - pm[1] * pm[2]
        dx, dy = target[0] - shoulder[0], target[1] - shoulder[1]
        lx, ly = (pm[3] * dx - pm[2] * dy) / det, (-pm[1] * dx + pm[0] * dy) / det
        v0 = (hand[0] - ax, ay - hand[1])
        r = math.degrees(math.atan2(ly, lx) - math.atan2(v0[1], v0[0]))
        r = (r + 180) % 360 - 180
        out = {b: dict(v) for b, v in p.items()}
        out.setdefault(arm, {})["r"] = round(r, 2)
        return out

    def rig_bones(self):
        """The boss's bones after "ground", which carries the floor shadow (it shrinks when the boss leaves the
        floor)."""
        return [("ground", "root", FEET[0], FEET[1])] + list(self.bones)

    # where every bone sits in the picture
    def world(self):
        at = {"root": FEET}
        for name, parent, x, y in self.rig_bones():
            at[name] = (x, y)
        return at


def _attachment(path, box, joint):
    x0, y0, x1, y1 = box
    w, h = x1 - x0, y1 - y0
    a = {"image": path, "width": round(w * U, 4), "height": round(h * U, 4)}
    px, py = (joint[0] - x0) / w, (y1 - joint[1]) / h
    if 0 <= px <= 1 and 0 <= py <= 1:
        a.update(pivotX=round(px, 4), pivotY=round(py, 4))
    else:
        a.update(x=round(((x0 + x1) / 2 - joint[0]) * U, 4), y=round((joint[1] - (y0 + y1) / 2) * U, 4))
    return a


def _draw(fn):
    sc = PartScene()
    fn(sc)
    return sc.render()


def _clear(folder):
    """Drops the part files of an earlier run, so renamed parts leave nothing behind."""
    for base, _, files in os.walk(folder, topdown=False):
        for f in files:
            if f.endswith(".svg"):
                os.remove(os.path.join(base, f))
        if base != folder and not os.listdir(base):
            os.rmdir(base)


def build(boss, write=True):
    """The rig JSON of one boss (and its part files when write)."""
    at = boss.world()
    code = boss.code
    if write:
        _clear(os.path.join(OUT, code))
        os.makedirs(os.path.join(OUT, code), exist_ok=True)
    bones = [{"name": "root"}]
    for name, parent, x, y in boss.rig_bones():
        b = {"name": name, "parent": parent}
        px, py = at[parent]
        if abs(x - px) > 1e-9:
            b["x"] = round((x - px) * U, 4)
        if abs(py - y) > 1e-9:
            b["y"] = round((py - y) * U, 4)
        bones.append(b)
    texts, slots = {}, []
    for name, bone, atts in boss.slots:
        s = {"name": name, "bone": bone, "attachment": next(iter(atts)), "attachments": {}}
        for att, fn in atts.items():
            text, box = _draw(fn)
            texts[att] = (text, box, bone)
            rel = f"rigs/bosses/{code}/{att}.svg"
            if write:
                with open(os.path.join(ASSETS, rel), "w") as f:
                    f.write(text)
            s["attachments"][att] = _attachment(rel, box, at[bone])
        slots.append(s)
    skins = {"default": {}}
    slot_of = {att: name for name, _, atts in boss.slots for att in atts}
    for variant, swap in getattr(boss.M, "VARIANTS", {}).items():
        vname = variant.replace(" ", "")
        keep = {k: getattr(boss.M, k) for k in swap}
        for k, v in swap.items():
            setattr(boss.M, k, v)
        skin_ = {}
        try:
            for name, bone, atts in boss.slots:
                for att, fn in atts.items():
                    text, box = _draw(fn)
                    if text == texts[att][0]:
                        continue
                    rel = f"rigs/bosses/{code}/{vname}/{att}.svg"
                    if write:
                        os.makedirs(os.path.join(OUT, code, vname), exist_ok=True)
                        with open(os.path.join(ASSETS, rel), "w") as f:
                            f.write(text)
                    skin_.setdefault(slot_of[att], {"attachments": {}})["attachments"][att] = \
                        _attachment(rel, box, at[bone])
        finally:
            for k, v in keep.items():
                setattr(boss.M, k, v)
        skins[vname] = skin_
    rig = {"bones": bones, "slots": slots, "skins": skins, "animations": boss.animations()}
    return rig, texts


def dump(rig):
    """One bone, slot or key list per line: small diffs, still readable."""
    def short(v):
        return json.dumps(v, separators=(", ", ": "))
    lines = ["{", '  "bones": [']
    lines.append(",\n".join("    " + short(b) for b in rig["bones"]))
    lines.append("  ],")
    lines.append('  "slots": [')
    lines.append(",\n".join("    " + short(s) for s in rig["slots"]))
    lines.append("  ],")
    lines.append('  "skins": {')
    lines.append(",\n".join(f"    {json.dumps(k)}: " + short(v) for k, v in rig["skins"].items()))
    lines.append("  },")
    lines.append('  "animations": {')
    anims = []
    for name, a in rig["animations"].items():
        head = f'    {json.dumps(name)}: {{"duration": {a["duration"]}, "loop": {json.dumps(a["loop"])},'
        body = ['      "bones": {']
        body.append(",\n".join(f"        {json.dumps(b)}: " + short(t) for b, t in a["bones"].items()))
        body.append("      }" + ("," if "slots" in a else ""))
        if "slots" in a:
            body.append('      "slots": ' + short(a["slots"]))
        anims.append(head + "\n" + "\n".join(body) + "\n    }")
    lines.append(",\n".join(anims))
    lines.append("  }")
    lines.append("}")
    return "\n".join(lines) + "\n"


# ---- preview: the rig posed as the game poses it ------------------------------------------------

def _sample(keys, t, fields, default):
    if not keys:
        return default
    i = -1
    for j, k in enumerate(keys):
        if k["time"] <= t:
            i = j
    if i < 0:
        return tuple(keys[0].get(f, d) for f, d in zip(fields, default))
    a = keys[i]
    va = tuple(a.get(f, d) for f, d in zip(fields, default))
    if i + 1 >= len(keys):
        return va
    b = keys[i + 1]
    span = b["time"] - a["time"]
    if span <= 0:
        return va
    f = min(1, max(0, (t - a["time"]) / span))
    curve = a.get("curve", "linear")
    if curve == "stepped":
        f = 0 if f < 1 else 1
    elif curve == "ease":
        f = f * f * (3 - 2 * f)
    vb = tuple(b.get(fl, d) for fl, d in zip(fields, default))
    return tuple(x + (y - x) * f for x, y in zip(va, vb))


def _trs(x, y, deg, sx, sy):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    return (c * sx, s * sx, -s * sy, c * sy, x, y)


def _image_size(image):
    with open(os.path.join(ASSETS, image)) as f:
        m = re.search(r'<svg[^>]* width="([\d.]+)" height="([\d.]+)"', f.read())
    return float(m.group(1)), float(m.group(2))


def posed(rig, anim, t, skin_name="default"):
    """(image path, matrix from image pixels to rig units) for every visible slot, in draw order."""
    a = rig["animations"].get(anim) if anim else None
    world = {}
    for b in rig["bones"]:
        x, y, r, sx, sy = b.get("x", 0), b.get("y", 0), b.get("rotation", 0), b.get("scaleX", 1), b.get("scaleY", 1)
        tr = a["bones"].get(b["name"], {}) if a else {}
        dx, dy = _sample(tr.get("position", []), t, ("x", "y"), (0, 0))
        dr, = _sample(tr.get("rotation", []), t, ("value",), (0,))
        ksx, ksy = _sample(tr.get("scale", []), t, ("x", "y"), (1, 1))
        local = _trs(x + dx, y + dy, r + dr, sx * ksx, sy * ksy)
        world[b["name"]] = _mul(world[b["parent"]], local) if b.get("parent") else local
    skin_ = rig["skins"].get(skin_name, {})
    out = []
    for s in rig["slots"]:
        att = s.get("attachment", "")
        if a and s["name"] in a.get("slots", {}):
            keys = a["slots"][s["name"]].get("attachment", [])
            for k in keys:
                if k["time"] <= t:
                    att = k["name"]
        if not att:
            continue
        base = dict(s["attachments"][att])
        base.update(skin_.get(s["name"], {}).get("attachments", {}).get(att, {}))
        w, h = base["width"], base["height"]
        lo = (-base.get("pivotX", 0.5) * w, -base.get("pivotY", 0.5) * h)
        m = _mul(world[s["bone"]], _trs(base.get("x", 0), base.get("y", 0), base.get("rotation", 0), 1, 1))
        # image pixel (u, v) -> local (lo.x + u * w / W, lo.y + h - v * h / H)
        W, H = _image_size(base["image"])
        img = (w / W, 0, 0, -h / H, lo[0], lo[1] + h)
        out.append((base["image"], _mul(m, img)))
    return out


def compose(rig, frames, path, cell=(700, 1000), scale=1 / U, label=True, background=True):
    """frames: list of (animation, time, skin). A sheet of posed figures, side by side."""
    W, H = cell
    body = []
    defs_n = [0]

    def embed(image, m):
        with open(os.path.join(ASSETS, image)) as f:
            text = f.read()
        defs_n[0] += 1
        p = f"p{defs_n[0]}_"
        text = re.sub(r'id="([^"]+)"', lambda g: f'id="{p}{g.group(1)}"', text)
        text = re.sub(r"url\(#([^)]+)\)", lambda g: f"url(#{p}{g.group(1)})", text)
        text = re.sub(r"<\?xml[^>]*>\s*", "", text)
        return f'<g transform="matrix({" ".join(f"{v:.5f}" for v in m)})">{text}</g>'

    for i, (anim, t, sk) in enumerate(frames):
        ox, oy = W * i + W / 2, H - 60
        to_px = (scale, 0, 0, -scale, ox, oy)
        if background:
            body.append(f'<rect x="{W * i}" y="0" width="{W}" height="{H}" fill="{"#26105C" if i % 2 else "#2E1470"}"/>')
        for image, m in posed(rig, anim, t, sk):
            body.append(embed(image, _mul(to_px, m)))
        if label:
            body.append(f'<text x="{W * i + 16}" y="34" font-size="26" fill="#FFFFFF" font-family="sans-serif">'
                        f'{anim or "setup"} {t:.2f}{" " + sk if sk != "default" else ""}</text>')
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{W * len(frames)}" height="{H}" '
           f'viewBox="0 0 {W * len(frames)} {H}">' + "".join(body) + "</svg>")
    with open(path, "w") as f:
        f.write(svg)


# ---- the cast -----------------------------------------------------------------------------------

CAST = {}


def cast(cls):
    CAST[cls.code] = cls
    return cls


def shadow(sc):
    """The floor shadow of the body picture."""
    sc.add(ell(300, 866, 170, 20), "#0A0320", opacity=0.5)


def head_at(M, tx, ty, s, **kw):
    """The portrait head placed as the body picture places it."""
    def draw(sc):
        sc.push(f"translate({tx} {ty}) scale({s})")
        M.head(sc, False, **kw)
        sc.pop()
    return draw


@cast
class DjVolt(Boss):
    taunt = "counts down three beats with the raised finger, then drops the beat in a deep crouch"
    code, module = "DjVolt", "boss_djvolt"
    bones = [("body", "root", 300, 866), ("legB", "body", 256, 612), ("legF", "body", 342, 612),
             ("torso", "body", 303, 590), ("head", "torso", 305, 352),
             ("armB", "torso", 200, 414), ("handB", "armB", 160, 566),
             ("armF", "torso", 402, 410), ("foreF", "armF", 442, 442), ("handF", "foreF", 468, 374)]

    def __init__(self):
        super().__init__()
        M = self.M
        joint = "#6B6490"

        def leg(x):
            def draw(sc):
                shell = M._shell(sc)
                sc.add(Shape([(x + 6, 596, 1), (x + 50, 596, 1), (x + 48, 790, 1), (x + 8, 790, 1)]), joint, sil=True)
                sc.stroke(Shape([(x + 8, 700), (x + 48, 700)], closed=False), OUTLINE, width=5)
                sc.add(Shape([(x - 8, 786), (x + 52, 774), (x + 92, 800), (x + 96, 862, 1), (x - 12, 862, 1)]), shell,
                       sil=True)
                sc.add(Shape([(x - 12, 836, 1), (x + 96, 836, 1), (x + 96, 862, 1), (x - 12, 862, 1)]), M.PHONES[1],
                       line=OUTLINE)
                gloss(sc, x + 14, 796, 12, 6, -10, 0.6)
            return draw

        def torso(sc):
            M._shell(sc)
            jacket = sc.lin("jacket", [(0, "#5A2AA8"), (1, "#2E1470")])
            sc.add(Shape([(270, 300, 1), (336, 300, 1), (334, 366, 1), (272, 366, 1)]), joint, sil=True)
            sc.add(Shape([(214, 556), (392, 556), (388, 630), (218, 630)]), "#3A3352", sil=True)
            body = Shape([(186, 400), (226, 352), (380, 352), (420, 400), (404, 596, 1), (200, 596, 1)])
            sc.add(body, jacket, sil=True)
            sc.add(clip(body, halfplane((0, 560), (600, 560))), "#1E0A4C", opacity=0.6)
            sc.add(Shape([(258, 354), (306, 420, 1), (354, 354), (332, 350), (306, 386, 1), (280, 350)]), M.PHONES[1],
                   line=OUTLINE)
            sc.add(circ(336, 476, 44), M.SCREEN[1], line=OUTLINE)
            sc.add(circ(336, 476, 27), M.SHELL[2], line=M.LED, lw=5)
            sc.add(circ(336, 476, 9), M.LED_CORE)
            sc.add(Shape([(198, 576, 1), (406, 576, 1), (406, 598, 1), (198, 598, 1)]), M.BOLT[1], line=OUTLINE)

        def arm_back(sc):
            sc.add(Shape([(204, 396), (150, 470), (140, 560), (176, 570), (206, 480)]), M._shell(sc), sil=True)

        def hand_back(sc):
            sc.add(circ(156, 588, 30), "#E8E4FF", sil=True)
            sc.stroke(Shape([(140, 600), (158, 608), (172, 600)], closed=False), "#9A92B8", width=4)

        def arm_front(sc):
            sc.add(limb((402, 410), (442, 442), 26, 22), M._shell(sc), sil=True)

        def fore_front(sc):
            sc.add(limb((442, 442), (466, 380), 22, 20), M._shell(sc), sil=True)
            sc.stroke(Shape([(432, 420), (452, 426)], closed=False), M.SHELL[3], width=4)

        def hand_front(sc):
            sc.add(ell(470, 348, 30, 32), "#E8E4FF", sil=True)
            sc.add(Shape([(468, 326), (478, 266), (494, 266), (490, 330)]), "#E8E4FF", sil=True)
            sc.stroke(Shape([(452, 340), (470, 344)], closed=False), "#9A92B8", width=4)
            for x, y in ((430, 300), (506, 316)):
                sc.add(Shape([(x, y - 14, 1), (x + 6, y - 4, 1), (x + 16, y, 1), (x + 6, y + 4, 1), (x, y + 14, 1),
                              (x - 6, y + 4, 1), (x - 16, y, 1), (x - 6, y - 4, 1)]), M.BOLT[0])

        def pad(pts, gl):
            def draw(sc):
                sc.add(Shape(pts), M._shell(sc), line=OUTLINE)
                if gl:
                    gloss(sc, 196, 398, 12, 6, -40, 0.6)
            return draw

        self.slots = [
            ("shadow", "ground", {"shadow": shadow}),
            ("legB", "legB", {"legB": leg(232)}),
            ("legF", "legF", {"legF": leg(320)}),
            ("armB", "armB", {"armB": arm_back}),
            ("handB", "handB", {"handB": hand_back}),
            ("torso", "torso", {"torso": torso}),
            ("padB", "armB", {"padB": pad([(172, 440), (180, 390), (220, 364), (248, 380), (230, 430), (200, 452)], True)}),
            ("head", "head", {"head": head_at(M, 72, 4, 1.78), "head_sing": head_at(M, 72, 4, 1.78, mouth="open")}),
            ("armF", "armF", {"armF": arm_front}),
            ("foreF", "foreF", {"foreF": fore_front}),
            ("handF", "handF", {"handF": hand_front}),
            ("padF", "armF", {"padF": pad([(430, 440), (424, 390), (386, 364), (360, 380), (376, 430), (404, 452)], False)}),
        ]

    def animations(self):
        L = pose(torso=dict(r=11), head=dict(r=8), armB=dict(r=-78), handB=dict(r=-20),
                 armF=dict(r=-35), foreF=dict(r=30), legB=dict(r=-6))
        D = pose(body=dict(sx=1.05, sy=0.92), torso=dict(r=-7, y=-10), head=dict(r=-12, y=-14),
                 armB=dict(r=14), armF=dict(r=-62), foreF=dict(r=-112), legF=dict(r=4))
        Up = pose(body=dict(sx=0.97, sy=1.05), torso=dict(r=3), head=dict(r=14, y=6),
                  armB=dict(r=-40), handB=dict(r=-20), armF=dict(r=97), foreF=dict(r=-78))
        R = pose(torso=dict(r=-10), head=dict(r=-6, x=4), armF=dict(r=34), foreF=dict(r=-80), handF=dict(r=-10),
                 armB=dict(r=26), legF=dict(r=5))
        pump = pose(armF=dict(r=28), foreF=dict(r=-18), handF=dict(r=-8), head=dict(r=-9, y=-8),
                    torso=dict(r=-3, y=-6), body=dict(sx=1.04, sy=0.95), armB=dict(r=10))
        drop = pose(body=dict(sx=1.1, sy=0.86), torso=dict(r=-9, y=-14), head=dict(r=-14, y=-12), armF=dict(r=-70),
                    foreF=dict(r=-100), armB=dict(r=-55), handB=dict(r=-30))
        win = timeline(1.6, [(0, {}), (0.1, pump), (0.4, {}), (0.5, pump), (0.8, {}), (0.9, pump), (1.15, {}),
                             (1.22, drop), (1.4, plus(scaled(drop, -0.2), STRETCH)), (1.6, {})], True,
                       {"head": {"attachment": [{"time": 0, "name": "head"}, {"time": 1.2, "name": "head_sing"},
                                                {"time": 1.5, "name": "head"}]}})
        return {"idle": bop(pose(armF=dict(r=-6), foreF=dict(r=8), armB=dict(r=6))),
                "sing_left": sing(L), "sing_down": sing(D), "sing_up": sing(Up), "sing_right": sing(R),
                "idle_win": win}


@cast
class NanaThunder(Boss):
    taunt = "windmills the guitar arm once a beat while she bangs her head"
    code, module = "NanaThunder", "boss_nanathunder"
    bones = [("body", "root", 300, 866), ("legB", "body", 260, 628), ("legF", "body", 342, 628),
             ("torso", "body", 303, 590), ("head", "torso", 318, 338),
             ("armB", "torso", 396, 404), ("handB", "armB", 466, 482),
             ("guitar", "torso", 300, 600),
             ("armF", "torso", 226, 410), ("handF", "armF", 244, 552)]

    def __init__(self):
        super().__init__()
        M = self.M

        def leg(x):
            def draw(sc):
                leg = Shape([(x, 616, 1), (x + 48, 616, 1), (x + 46, 800, 1), (x + 4, 800, 1)])
                sc.add(leg, "#2E1470", sil=True)
                for y in range(640, 800, 34):
                    sc.add(clip_all(leg, halfplane((600, y), (0, y)), halfplane((0, y + 16), (600, y + 16))), M.PINK[1])
                sc.add(Shape([(x - 10, 792), (x + 50, 780), (x + 94, 806), (x + 96, 860, 1), (x - 14, 860, 1)]), WHITE,
                       sil=True)
                sc.add(Shape([(x - 14, 840, 1), (x + 96, 840, 1), (x + 96, 862, 1), (x - 14, 862, 1)]), M.PINK[1],
                       line=OUTLINE)
                sc.stroke(Shape([(x + 20, 800), (x + 50, 796)], closed=False), M.PINK[1], width=5)
            return draw

        def torso(sc):
            leather = sc.lin("leather", [(0, M.LEATHER[0]), (1, M.LEATHER[2])])
            sc.add(Shape([(282, 300, 1), (338, 300, 1), (336, 360, 1), (284, 360, 1)]), skin(sc, "skin", *M.SKIN), sil=True)
            sc.add(Shape([(206, 560), (396, 560), (420, 650, 1), (186, 650, 1)]), "#120836", sil=True)
            body = Shape([(196, 400), (236, 350), (370, 350), (410, 400), (404, 590, 1), (200, 590, 1)])
            sc.add(body, leather, sil=True)
            sc.add(Shape([(262, 352, 1), (344, 352, 1), (326, 590, 1), (280, 590, 1)]), M.PINK[1], line=OUTLINE)
            for i in range(7):
                t = i / 6
                sc.add(circ(270 + 66 * t, 366 + 22 * math.sin(math.pi * t), 7), WHITE, line=OUTLINE, lw=3)
            for lap in (Shape([(258, 350, 1), (290, 470, 1), (246, 470, 1), (232, 420, 1), (252, 414, 1), (232, 380, 1)]),
                        Shape([(348, 350, 1), (316, 470, 1), (362, 470, 1), (374, 420, 1), (354, 414, 1), (374, 380, 1)])):
                sc.add(lap, M.LEATHER[0], line=OUTLINE)
            for x, y in ((214, 420), (392, 420)):
                sc.add(circ(x, y, 5), "#E8E4FF", line=OUTLINE, lw=2.5)

        def arm_back(sc):
            leather = sc.lin("leather", [(0, M.LEATHER[0]), (1, M.LEATHER[2])])
            sc.add(Shape([(392, 384), (440, 440), (470, 470), (450, 494), (410, 460), (380, 420)]), leather, sil=True)

        def hand(x, y, r):
            def draw(sc):
                sc.add(circ(x, y, r), skin(sc, "skin", *M.SKIN), sil=True)
                sc.stroke(Shape([(x - r * 0.5, y + r * 0.2), (x + r * 0.1, y + r * 0.5)], closed=False), M.SKIN[2], width=4)
            return draw

        def guitar(sc):
            sc.add(Shape([(330, 560, 1), (520, 380, 1), (536, 396, 1), (348, 578, 1)]), "#8A4A2A", sil=True)
            sc.add(Shape([(516, 346, 1), (560, 330, 1), (566, 374, 1), (536, 398, 1), (514, 380, 1)]), M.PINK[1], sil=True)
            for i in range(4):
                sc.add(circ(528 + i * 10, 352 + (i % 2) * 8, 4), WHITE)
            gtr = Shape(rot_pts([(300 + x, 600 + y, 0) for x, y, _ in star_pts(0, 0, 96, 50, 5, -90)], 12, 300, 600),
                        tension=0.45)
            sc.add(gtr, sc.lin("lens", [(0, M.PINK[0]), (0.5, M.PINK[1]), (1, M.PINK[2])]), sil=True)
            sc.add(ell(300, 600, 26, 26), "#120836", line=OUTLINE)
            for k in (-6, 0, 6):
                sc.stroke(Shape([(300 + k, 600 + k), (520 + k * 0.3, 392 + k * 0.3)], closed=False), "#FFF4C2",
                          width=1.8, opacity=0.8)
            sc.add(Shape([(222, 548, 1), (236, 560, 1), (228, 574, 1)]), M.BOLT[1])
            gloss(sc, 268, 560, 16, 8, -30, 0.5)

        def arm_front(sc):
            leather = sc.lin("leather", [(0, M.LEATHER[0]), (1, M.LEATHER[2])])
            sc.add(Shape([(212, 394), (188, 480), (222, 560), (250, 540), (226, 476), (244, 416)]), leather, sil=True)
            for x, y in ((206, 420), (222, 410)):
                sc.add(circ(x, y, 5), "#E8E4FF", line=OUTLINE, lw=2.5)

        self.slots = [
            ("shadow", "ground", {"shadow": shadow}),
            ("legB", "legB", {"legB": leg(236)}),
            ("legF", "legF", {"legF": leg(318)}),
            ("torso", "torso", {"torso": torso}),
            ("head", "head", {"head": head_at(M, 82, -4, 1.72), "head_sing": head_at(M, 82, -4, 1.72, mouth="open")}),
            ("armB", "armB", {"armB": arm_back}),
            ("handB", "handB", {"handB": hand(470, 488, 22)}),
            ("guitar", "guitar", {"guitar": guitar}),
            ("armF", "armF", {"armF": arm_front}),
            ("handF", "handF", {"handF": hand(246, 560, 24)}),
        ]

    def animations(self):
        L = pose(torso=dict(r=12), head=dict(r=10, x=-4), guitar=dict(r=10), armB=dict(r=14), armF=dict(r=-30),
                 handF=dict(r=-20), legF=dict(r=8))
        D = pose(body=dict(sx=1.07, sy=0.9), torso=dict(r=-8, y=-12), head=dict(r=-16, y=-10),
                 guitar=dict(r=-8, y=-6), armF=dict(r=34), armB=dict(r=-10), legB=dict(r=-5), legF=dict(r=5))
        Up = pose(body=dict(sx=0.96, sy=1.06), torso=dict(r=4), head=dict(r=16, y=6), guitar=dict(r=26, x=-10, y=10),
                  armB=dict(r=30), armF=dict(r=-150), handF=dict(r=30))
        R = pose(torso=dict(r=-12), head=dict(r=-4, x=6), guitar=dict(r=-14), armB=dict(r=-12), armF=dict(r=50),
                 handF=dict(r=10), legB=dict(r=-8))
        bang = pose(head=dict(r=-22, y=-10), torso=dict(r=-6), body=dict(sx=1.03, sy=0.95), guitar=dict(r=-6))
        up = pose(head=dict(r=12, y=4), torso=dict(r=3), guitar=dict(r=8))
        fret = lambda p: self.reach(p, "armB", (470, 488), "guitar", (470, 488))
        L, D, Up, R, bang, up = (fret(p) for p in (L, D, Up, R, bang, up))
        keys = [(0, {}, "linear")]
        # a windmill strum, one turn per beat, while she bangs her head
        for i in range(4):
            t = 0.4 * i
            keys += [(t + 0.1, plus(bang, pose(armF=dict(r=-90 - 360 * i))), "linear"),
                     (t + 0.2, plus(up, pose(armF=dict(r=-180 - 360 * i))), "linear"),
                     (t + 0.3, plus(scaled(bang, 0.5), pose(armF=dict(r=-270 - 360 * i))), "linear"),
                     (t + 0.4, pose(armF=dict(r=-360 - 360 * i)), "linear")]
        # the last key's four whole turns equal the rest, so the loop closes
        win = timeline(1.6, keys, True, {"head": {"attachment": [{"time": 0, "name": "head_sing"}]}})
        return {"idle": bop(fret(pose(head=dict(r=-4), guitar=dict(r=-3), armF=dict(r=8)))),
                "sing_left": sing(L), "sing_down": sing(D), "sing_up": sing(Up), "sing_right": sing(R),
                "idle_win": win}


@cast
class AdmiralBellow(Boss):
    taunt = "puffs up his chest, calls \"Full volume ahead!\" through the trumpet and laughs from the belly"
    code, module = "AdmiralBellow", "boss_admiralbellow"
    bones = [("body", "root", 300, 866), ("legB", "body", 252, 704), ("legF", "body", 358, 704),
             ("torso", "body", 303, 640), ("head", "torso", 300, 356),
             ("armB", "torso", 200, 410), ("handB", "armB", 172, 560),
             ("armF", "torso", 406, 404), ("handF", "armF", 452, 410)]

    def __init__(self):
        super().__init__()
        M = self.M

        def leg(x):
            def draw(sc):
                sc.add(Shape([(x, 690, 1), (x + 56, 690, 1), (x + 54, 800, 1), (x + 2, 800, 1)]), "#120836", sil=True)
                sc.add(Shape([(x - 8, 790), (x + 56, 780), (x + 96, 810), (x + 98, 862, 1), (x - 12, 862, 1)]), "#1E0A4C",
                       sil=True)
                gloss(sc, x + 20, 800, 16, 6, -8, 0.35)
            return draw

        def torso(sc):
            coat = M._coat(sc)
            gold = grad3(sc, "gold", *M.GOLD)
            sc.add(Shape([(196, 620), (410, 620), (430, 740, 1), (176, 740, 1)]), coat, sil=True)
            belly = Shape([(170, 480), (210, 370), (300, 340), (390, 370), (434, 480), (420, 640), (300, 700), (186, 640)])
            sc.add(belly, coat, sil=True)
            sc.add(Shape([(256, 350), (300, 700, 1), (348, 350)]), M.NAVY[0], line=OUTLINE)
            for y in (430, 500, 570, 640):
                for x in (272, 330):
                    sc.add(circ(x + (y - 430) * 0.02, y, 9), gold, line=OUTLINE, lw=4)
            sc.add(Shape([(176, 600, 1), (428, 600, 1), (426, 626, 1), (178, 626, 1)]), "#120836", line=OUTLINE)
            sc.add(Shape([(288, 598, 1), (316, 598, 1), (316, 628, 1), (288, 628, 1)]), gold, line=OUTLINE, lw=4)

        def arm_back(sc):
            sc.add(Shape([(204, 392), (150, 470), (160, 560), (196, 540), (214, 470)]), M._coat(sc), sil=True)

        def flipper(x, y, rx, ry, rot):
            def draw(sc):
                sc.add(ell(x, y, rx, ry, rot), skin(sc, "hide", *M.HIDE), sil=True)
                sc.stroke(Shape([(x - rx * 0.4, y + ry * 0.1), (x + rx * 0.2, y + ry * 0.5)], closed=False), M.HIDE[2],
                          width=4)
            return draw

        def trumpet(sc):
            sc.add(Shape([(430, 382, 1), (548, 300, 1), (586, 380, 1), (448, 414, 1)]), grad3(sc, "gold", *M.GOLD),
                   sil=True)
            sc.add(ell(566, 340, 22, 44, -28), M.GOLD[2], line=OUTLINE)
            sc.add(ell(566, 340, 12, 30, -28), "#8A4A1A")
            gloss(sc, 490, 350, 30, 5, -34, 0.6)

        def arm_front(sc):
            sc.add(Shape([(398, 384), (440, 460), (476, 420), (446, 380)]), M._coat(sc), sil=True)

        def epaulette(cx, sign):
            def draw(sc):
                gold = grad3(sc, "gold", *M.GOLD)
                sc.add(ell(cx, 380, 44, 18, -10 * sign), gold, line=OUTLINE)
                for i in range(6):
                    x = cx - 34 + i * 13.6
                    sc.stroke(Shape([(x, 392), (x, 416)], closed=False), OUTLINE, width=8)
                    sc.stroke(Shape([(x, 392), (x, 414)], closed=False), M.GOLD[1], width=4)
            return draw

        self.slots = [
            ("shadow", "ground", {"shadow": shadow}),
            ("legB", "legB", {"legB": leg(224)}),
            ("legF", "legF", {"legF": leg(330)}),
            ("armB", "armB", {"armB": arm_back}),
            ("handB", "handB", {"handB": flipper(170, 568, 26, 22, 20)}),
            ("torso", "torso", {"torso": torso}),
            ("epauletteB", "armB", {"epauletteB": epaulette(218, 1)}),
            ("head", "head", {"head": head_at(M, 62, -4, 1.78), "head_sing": head_at(M, 62, -4, 1.78, mouth="open")}),
            ("trumpet", "handF", {"trumpet": trumpet}),
            ("armF", "armF", {"armF": arm_front}),
            ("handF", "handF", {"handF": flipper(452, 410, 28, 24, -20)}),
            ("epauletteF", "armF", {"epauletteF": epaulette(384, -1)}),
        ]

    def animations(self):
        L = pose(torso=dict(r=9), head=dict(r=8), armB=dict(r=-85), handB=dict(r=-20), armF=dict(r=-25),
                 handF=dict(r=-20), legB=dict(r=-5))
        D = pose(body=dict(sx=1.08, sy=0.9), torso=dict(r=-6, y=-10), head=dict(r=-12, y=-10), armF=dict(r=-45),
                 handF=dict(r=-35), armB=dict(r=20))
        Up = pose(body=dict(sx=0.96, sy=1.06), torso=dict(r=4), head=dict(r=14, y=6), armF=dict(r=48),
                  handF=dict(r=10), armB=dict(r=-30))
        R = pose(torso=dict(r=-9), head=dict(r=-5, x=6), armF=dict(r=-8, x=14), handF=dict(r=-6), armB=dict(r=28),
                 legF=dict(r=6))
        puff = pose(torso=dict(sx=1.08, sy=1.04, r=2), head=dict(r=10, y=8), armB=dict(r=-20), armF=dict(r=40),
                    handF=dict(r=20), body=dict(sy=1.03))
        call = pose(torso=dict(r=-4), head=dict(r=4), armF=dict(r=64), handF=dict(r=36), armB=dict(r=-60))
        laugh = pose(torso=dict(sx=1.05, sy=0.95), head=dict(r=16, y=-4), body=dict(sx=1.04, sy=0.95))
        win = timeline(1.6, [(0, {}), (0.3, puff), (0.5, puff), (0.62, call), (0.9, plus(call, pose(head=dict(r=3)))),
                             (1.0, laugh), (1.1, scaled(laugh, 0.3)), (1.2, laugh), (1.3, scaled(laugh, 0.3)),
                             (1.4, laugh), (1.6, {})], True,
                       {"head": {"attachment": [{"time": 0, "name": "head"}, {"time": 0.58, "name": "head_sing"}]}})
        return {"idle": bop(pose(torso=dict(sx=1.02), armB=dict(r=5), armF=dict(r=-5))),
                "sing_left": sing(L), "sing_down": sing(D), "sing_up": sing(Up), "sing_right": sing(R),
                "idle_win": win}


@cast
class MimiNocturne(Boss):
    taunt = "looks away, stretches with a yawn, flicks her tail and turns back with a smug stare"
    code, module = "MimiNocturne", "boss_miminocturne"
    bones = [("body", "root", 300, 866), ("legB", "body", 262, 648), ("legF", "body", 342, 648),
             ("torso", "body", 303, 590), ("tail", "torso", 212, 584), ("head", "torso", 306, 360),
             ("armB", "torso", 216, 414), ("handB", "armB", 204, 530),
             ("armF", "torso", 394, 412), ("handF", "armF", 458, 344)]

    def __init__(self):
        super().__init__()
        M = self.M

        def fur(sc):
            return skin(sc, "fur", *M.FUR)

        def tail(sc):
            t = Shape([(216, 600), (120, 600), (84, 520), (104, 430), (140, 420), (128, 500), (150, 560), (218, 566)])
            sc.add(t, fur(sc), sil=True)
            sc.add(clip(t, halfplane((0, 470), (300, 450))), M.STRIPE)

        def leg(x):
            def draw(sc):
                sc.add(Shape([(x, 636, 1), (x + 40, 636, 1), (x + 38, 760, 1), (x + 2, 760, 1)]), fur(sc), sil=True)
                sc.add(Shape([(x - 10, 740), (x + 50, 736), (x + 86, 810), (x + 88, 862, 1), (x - 12, 862, 1)]), WHITE,
                       sil=True)
                sc.add(Shape([(x - 12, 842, 1), (x + 88, 842, 1), (x + 88, 862, 1), (x - 12, 862, 1)]), M.PINK[1],
                       line=OUTLINE)
                sc.add(Shape(star_pts(x + 30, 790, 14, 6)), M.GOLD[1], line=OUTLINE, lw=3)
            return draw

        def torso(sc):
            jacket = sc.lin("jacket", [(0, M.JACKET[0]), (1, M.JACKET[2])])
            bow = grad3(sc, "pink", *M.PINK)
            sc.add(Shape([(280, 320, 1), (332, 320, 1), (330, 366, 1), (282, 366, 1)]), fur(sc), sil=True)
            skirt = Shape([(214, 560, 1), (394, 560, 1), (440, 668, 1), (170, 668, 1)])
            sc.add(skirt, bow, sil=True)
            for x in (230, 272, 314, 356, 398):
                sc.stroke(Shape([(x + (x - 305) * 0.05, 570), (x + (x - 305) * 0.28, 664)], closed=False), M.PINK[2],
                          width=5)
            sc.add(Shape([(170, 650, 1), (440, 650, 1), (440, 668, 1), (170, 668, 1)]), WHITE, line=OUTLINE)
            body = Shape([(206, 400), (236, 354), (370, 354), (400, 400), (396, 576, 1), (210, 576, 1)])
            sc.add(body, jacket, sil=True)
            sc.add(Shape([(236, 356), (304, 440, 1), (372, 356), (396, 380), (372, 440), (304, 470, 1), (232, 440),
                          (212, 380)]), WHITE, line=OUTLINE)
            sc.add(Shape([(304, 420), (266, 398), (258, 440), (304, 430), (350, 440), (342, 398)], tension=0.8), bow,
                   line=OUTLINE)
            sc.add(circ(304, 424, 12), M.PINK[0], line=OUTLINE, lw=5)

        def arm_back(sc):
            jacket = sc.lin("jacket", [(0, M.JACKET[0]), (1, M.JACKET[2])])
            sc.add(Shape([(214, 396), (170, 470), (190, 540), (222, 520), (210, 470), (234, 430)]), jacket, sil=True)

        def paw_back(sc):
            sc.add(circ(204, 540, 24), fur(sc), sil=True)
            sc.add(ell(200, 548, 8, 6), M.EAR)

        def arm_front(sc):
            jacket = sc.lin("jacket", [(0, M.JACKET[0]), (1, M.JACKET[2])])
            sc.add(Shape([(384, 396), (440, 430), (470, 350), (440, 340), (420, 400)]), jacket, sil=True)

        def paw_front(sc):
            paw = Shape([(436, 336), (440, 296), (456, 284), (472, 296), (488, 290), (500, 306), (494, 340), (464, 352)])
            sc.add(paw, fur(sc), sil=True)
            for x, y in ((454, 312), (474, 306), (488, 318)):
                sc.add(ell(x, y, 5, 6), M.EAR)
            sc.add(ell(470, 330, 10, 8), M.EAR)

        self.slots = [
            ("shadow", "ground", {"shadow": shadow}),
            ("tail", "tail", {"tail": tail}),
            ("legB", "legB", {"legB": leg(242)}),
            ("legF", "legF", {"legF": leg(322)}),
            ("armB", "armB", {"armB": arm_back}),
            ("handB", "handB", {"handB": paw_back}),
            ("torso", "torso", {"torso": torso}),
            ("armF", "armF", {"armF": arm_front}),
            ("handF", "handF", {"handF": paw_front}),
            ("head", "head", {"head": head_at(M, 72, 12, 1.74), "head_sing": head_at(M, 72, 12, 1.74, mouth="open")}),
        ]

    def animations(self):
        L = pose(torso=dict(r=10), head=dict(r=12), armB=dict(r=-95), handB=dict(r=-30), armF=dict(r=-60),
                 handF=dict(r=-20), tail=dict(r=-15), legF=dict(r=6))
        D = pose(body=dict(sx=1.07, sy=0.9), torso=dict(r=-6, y=-10), head=dict(r=-14, y=-10), armF=dict(r=-110),
                 handF=dict(r=-40), armB=dict(r=15), tail=dict(r=20))
        Up = pose(body=dict(sx=0.96, sy=1.07), torso=dict(r=3), head=dict(r=16, y=8), armF=dict(r=22, sy=1.35),
                  handF=dict(r=20, sy=0.85), armB=dict(r=-128), handB=dict(r=-20), tail=dict(r=-25))
        R = pose(torso=dict(r=-10), head=dict(r=-8, x=6), armF=dict(r=-45), handF=dict(r=-60), armB=dict(r=25),
                 tail=dict(r=18), legB=dict(r=-6))
        # "...fine, one song": looks away, a lazy stretch and yawn, a flick of the tail, back to a smug stare
        away = pose(head=dict(r=10, x=-6), torso=dict(r=4), tail=dict(r=-10), armF=dict(r=-70), handF=dict(r=-30))
        stretch = pose(body=dict(sx=0.95, sy=1.07), torso=dict(r=6), head=dict(r=22, y=8), armB=dict(r=-160),
                       handB=dict(r=-30), armF=dict(r=25), handF=dict(r=20), tail=dict(r=-30))
        flick = pose(tail=dict(r=22), head=dict(r=-6), body=dict(sx=1.04, sy=0.95), armF=dict(r=-15),
                     handF=dict(r=-40))
        win = timeline(1.6, [(0, {}), (0.25, away), (0.45, away), (0.75, stretch), (0.95, stretch), (1.1, flick),
                             (1.25, plus(scaled(flick, 0.4), pose(handF=dict(r=25)))), (1.4, scaled(flick, 0.6)),
                             (1.6, {})], True,
                       {"head": {"attachment": [{"time": 0, "name": "head"}, {"time": 0.7, "name": "head_sing"},
                                                {"time": 1.0, "name": "head"}]}})
        return {"idle": bop(pose(tail=dict(r=8), handF=dict(r=-10), armB=dict(r=4))),
                "sing_left": sing(L), "sing_down": sing(D), "sing_up": sing(Up), "sing_right": sing(R),
                "idle_win": win}


@cast
class Flicker(Boss):
    taunt = "shrinks, jumps out with a \"boo\" and giggles, its flame flickering"
    code, module = "Flicker", "boss_flicker"
    bones = [("body", "root", 300, 866), ("torso", "body", 300, 780), ("head", "torso", 300, 560),
             ("flame", "head", 281, 134), ("armB", "head", 186, 450), ("armF", "head", 412, 492),
             ("mic", "armF", 440, 480)]

    def __init__(self):
        super().__init__()
        M = self.M

        def glow(sc):
            sc.add(circ(300, 440, 300), sc.rad("halo", [(0, M.GHOST[1], 0.35), (0.6, M.GHOST[1], 0.12),
                                                       (0.96, M.GHOST[1], 0)]))

        def arm_back(sc):
            sc.add(Shape([(180, 470), (116, 440), (96, 400), (120, 392), (196, 426)]), M._ghost(sc), sil=True)

        def ghost(mouth):
            def draw(sc):
                sc.push("translate(68 14) scale(1.72)")
                M.head(sc, False, full=True, mouth=mouth, flame=False)
                sc.pop()
                # the halo is the glow slot's
                sc.parts = [p for p in sc.parts if not p.get("back")]
            return draw

        def flame(sc):
            sc.push("translate(68 14) scale(1.72) translate(0 8)")
            M._flame(sc, 124, 62, 62)
            sc.pop()

        def bow(sc):
            M.bowtie(sc, 352, 394, 1.6)

        def mic(sc):
            sc.add(Shape([(404, 500, 1), (440, 456, 1), (452, 466, 1), (414, 512, 1)]), "#3A3352", sil=True)
            sc.add(circ(452, 452, 22), sc.lin("flame", [(0, M.FLAME[1]), (1, M.FLAME[2])]), sil=True)
            gloss(sc, 446, 444, 7, 5, -30, 0.7)

        def arm_front(sc):
            sc.add(Shape([(410, 460), (450, 480), (460, 520), (420, 530), (400, 500)]), M._ghost(sc), sil=True)

        self.slots = [
            ("shadow", "ground", {"shadow": shadow}),
            ("glow", "body", {"glow": glow}),
            ("armB", "armB", {"armB": arm_back}),
            ("head", "head", {"head": ghost(None), "head_sing": ghost("open")}),
            ("flame", "flame", {"flame": flame}),
            ("bow", "head", {"bow": bow}),
            ("mic", "mic", {"mic": mic}),
            ("armF", "armF", {"armF": arm_front}),
        ]

    def animations(self):
        L = pose(torso=dict(r=12), head=dict(r=8, x=-10), armB=dict(r=-20), armF=dict(r=30), flame=dict(r=-14),
                 body=dict(x=-20))
        D = pose(body=dict(sx=1.12, sy=0.86), torso=dict(r=-4), head=dict(r=-8, y=-16), armB=dict(r=40),
                 armF=dict(r=-30), flame=dict(sy=0.8))
        Up = pose(body=dict(sx=0.92, sy=1.1, y=24), torso=dict(r=2), head=dict(r=10), armB=dict(r=-60),
                  armF=dict(r=60), flame=dict(sy=1.25, r=6), ground=dict(sx=0.85, sy=0.85))
        R = pose(torso=dict(r=-12), head=dict(r=-8, x=10), armB=dict(r=30), armF=dict(r=-40), flame=dict(r=16),
                 body=dict(x=20))
        # jumps out with a "boo", then giggles and flickers
        hide = pose(body=dict(sx=1.15, sy=0.8, y=-10), head=dict(r=-6), armB=dict(r=30), armF=dict(r=-20),
                    flame=dict(sy=0.6))
        boo = pose(body=dict(sx=0.88, sy=1.14, y=40), head=dict(r=6), armB=dict(r=-70), armF=dict(r=80),
                   flame=dict(sx=1.2, sy=1.4), ground=dict(sx=0.8, sy=0.8))
        giggle = pose(torso=dict(r=6), head=dict(r=-4), body=dict(sx=1.05, sy=0.96, y=10), flame=dict(r=-10))
        giggle2 = pose(torso=dict(r=-6), head=dict(r=4), body=dict(sx=0.98, sy=1.03, y=16), flame=dict(r=10))
        win = timeline(1.6, [(0, {}), (0.25, hide), (0.38, boo), (0.5, scaled(boo, 1.1)), (0.65, giggle),
                             (0.8, giggle2), (0.95, giggle), (1.1, giggle2), (1.3, scaled(giggle, 0.5)), (1.6, {})], True,
                       {"head": {"attachment": [{"time": 0, "name": "head"}, {"time": 0.36, "name": "head_sing"},
                                                {"time": 0.62, "name": "head"}]},
                        "flame": {"color": [{"time": 0, "color": "FFFFFF"}, {"time": 0.7, "color": "FFFFFF"},
                                            {"time": 0.75, "color": "FFFFFF40", "curve": "stepped"},
                                            {"time": 0.8, "color": "FFFFFF"}, {"time": 1.0, "color": "FFFFFF"},
                                            {"time": 1.05, "color": "FFFFFF40", "curve": "stepped"},
                                            {"time": 1.1, "color": "FFFFFF"}]}})
        flick = {"flame": {"color": [{"time": 0, "color": "FFFFFF"}, {"time": 0.25, "color": "FFFFFFB0"},
                                     {"time": 0.5, "color": "FFFFFF"}]}}
        idle = timeline(0.5, [(0, {}), (0.06, plus(SQUASH, pose(head=dict(y=-8), flame=dict(sy=0.85)))),
                              (0.2, plus(STRETCH, pose(body=dict(y=12), flame=dict(sy=1.15, r=-6), armB=dict(r=-12)))),
                              (0.34, pose(body=dict(y=4), flame=dict(r=4))), (0.5, {})], False, flick)
        return {"idle": idle, "sing_left": sing(L), "sing_down": sing(D), "sing_up": sing(Up),
                "sing_right": sing(R), "idle_win": win}


@cast
class RicoVelour(Boss):
    taunt = "dips the mic stand toward the back row, flourishes a wing and preens his quiff"
    code, module = "RicoVelour", "boss_ricovelour"
    bones = [("body", "root", 300, 866), ("legB", "body", 266, 610), ("legF", "body", 346, 610),
             ("stand", "body", 474, 856), ("torso", "body", 303, 620), ("head", "torso", 320, 352),
             ("armB", "torso", 204, 440), ("handB", "armB", 100, 458),
             ("armF", "torso", 404, 428), ("handF", "armF", 464, 360)]

    def __init__(self):
        super().__init__()
        M = self.M

        def leg(x):
            def draw(sc):
                sc.add(Shape([(x - 4, 596, 1), (x + 50, 596, 1), (x + 48, 800, 1), (x, 800, 1)]), "#1E0A4C", sil=True)
                sc.add(Shape([(x - 8, 792), (x + 52, 784), (x + 92, 806), (x + 94, 860, 1), (x - 12, 860, 1)]), WHITE,
                       sil=True)
                sc.add(Shape([(x + 40, 796), (x + 92, 808), (x + 94, 860, 1), (x + 46, 860, 1)]), "#120836",
                       line=OUTLINE)
            return draw

        def stand(sc):
            sc.add(ell(474, 858, 50, 12), "#3A3352", sil=True)
            sc.add(Shape([(468, 420, 1), (480, 420, 1), (482, 856, 1), (466, 856, 1)]), "#C9C2DA", sil=True)
            mic = Shape([(452, 318), (474, 296), (498, 318), (496, 370), (474, 392), (452, 370)])
            sc.add(mic, sc.lin("chrome", [(0, "#FFFFFF"), (0.5, "#C9C2DA"), (1, "#6B6490")], 0, 0, 1, 0), sil=True)
            for y in (324, 340, 356, 372):
                sc.stroke(Shape([(456, y), (494, y)], closed=False), "#6B6490", width=3)
            sc.add(Shape([(462, 392, 1), (486, 392, 1), (482, 424, 1), (466, 424, 1)]), "#3A3352", sil=True)

        def torso(sc):
            jacket = M._jacket(sc)
            sc.add(Shape([(290, 320, 1), (350, 320, 1), (348, 370, 1), (292, 370, 1)]), M._feather(sc), sil=True)
            body = Shape([(196, 400), (230, 356), (376, 356), (410, 400), (418, 630, 1), (188, 630, 1)])
            sc.add(body, jacket, sil=True)
            sc.add(Shape([(262, 358), (300, 560, 1), (344, 358)]), WHITE, line=OUTLINE)
            for lap in (Shape([(256, 358, 1), (300, 560, 1), (262, 560, 1), (236, 460, 1), (258, 450, 1), (232, 390, 1)]),
                        Shape([(350, 358, 1), (300, 560, 1), (340, 560, 1), (366, 460, 1), (344, 450, 1), (370, 390, 1)])):
                sc.add(lap, M.VELVET[2], line=OUTLINE)
            for y in (580, 610):
                sc.add(circ(306, y, 7), grad3(sc, "gold", *M.GOLD), line=OUTLINE, lw=3)
            M._rose(sc, 242, 420, 18)

        def arm_back(sc):
            sc.add(Shape([(206, 410), (136, 450), (100, 440), (90, 470), (140, 500), (212, 476)]), M._jacket(sc), sil=True)

        def wing_back(sc):
            sc.add(Shape([(104, 438), (60, 420, 1), (72, 446), (46, 452, 1), (74, 468), (62, 486, 1), (100, 480)]),
                   M._feather(sc), sil=True)

        def arm_front(sc):
            sc.add(Shape([(394, 406), (440, 380), (462, 350), (484, 366), (456, 410), (412, 452)]), M._jacket(sc),
                   sil=True)

        def wing_front(sc):
            sc.add(Shape([(452, 344), (476, 330, 1), (490, 348), (480, 374), (458, 372)]), M._feather(sc), sil=True)

        def bow(sc):
            sc.push("translate(68 4) scale(1.72)")
            M._bowtie(sc, 168, 200)
            sc.pop()

        self.slots = [
            ("shadow", "ground", {"shadow": shadow}),
            ("legB", "legB", {"legB": leg(240)}),
            ("legF", "legF", {"legF": leg(322)}),
            ("armB", "armB", {"armB": arm_back}),
            ("handB", "handB", {"handB": wing_back}),
            ("torso", "torso", {"torso": torso}),
            ("head", "head", {"head": head_at(M, 68, 4, 1.72), "head_sing": head_at(M, 68, 4, 1.72, mouth="open")}),
            ("bow", "torso", {"bow": bow}),
            ("stand", "stand", {"stand": stand}),
            ("armF", "armF", {"armF": arm_front}),
            ("handF", "handF", {"handF": wing_front}),
        ]

    def animations(self):
        L = pose(torso=dict(r=12), head=dict(r=10), armB=dict(r=-8), handB=dict(r=-25), armF=dict(r=-10),
                 stand=dict(r=6), legB=dict(r=-6))
        D = pose(body=dict(sx=1.06, sy=0.91), torso=dict(r=-10, y=-10), head=dict(r=-14, y=-10), armB=dict(r=35),
                 handB=dict(r=20), armF=dict(r=-20), stand=dict(r=-7))
        Up = pose(body=dict(sx=0.95, sy=1.07), torso=dict(r=5), head=dict(r=22, y=8), armB=dict(r=-22),
                  handB=dict(r=-45), armF=dict(r=10, sx=1.1, sy=1.5), handF=dict(r=25, sy=0.8), stand=dict(r=4))
        R = pose(torso=dict(r=-12), head=dict(r=-8, x=8), armB=dict(r=20), handB=dict(r=30), armF=dict(r=-25),
                 stand=dict(r=-12), legF=dict(r=6))
        # the crooner's dip: tilts the stand toward the back row, a wing flourish, a preen of the quiff
        dip = pose(torso=dict(r=-14), head=dict(r=-10, x=6), stand=dict(r=-16), armF=dict(r=-30), armB=dict(r=-40),
                   handB=dict(r=-40), body=dict(sx=1.03, sy=0.96))
        flourish = pose(torso=dict(r=6), head=dict(r=14, y=4), stand=dict(r=4), armB=dict(r=-95), handB=dict(r=-45),
                        armF=dict(r=10), body=dict(sx=0.97, sy=1.04))
        preen = pose(torso=dict(r=3), head=dict(r=8), armB=dict(r=-150), handB=dict(r=-60))
        mic = lambda p: self.reach(p, "armF", (464, 360), "stand", (466, 356))
        # up lets go of the microphone: the wing goes up to the gods
        L, D, R, dip, flourish, preen = (mic(p) for p in (L, D, R, dip, flourish, preen))
        win = timeline(1.6, [(0, {}), (0.3, dip), (0.55, scaled(dip, 1.1)), (0.8, flourish), (1.0, flourish),
                             (1.2, preen), (1.35, plus(preen, pose(head=dict(r=-4)))), (1.6, {})], True,
                       {"head": {"attachment": [{"time": 0, "name": "head"}, {"time": 0.3, "name": "head_sing"},
                                                {"time": 1.1, "name": "head"}]}})
        return {"idle": bop(pose(stand=dict(r=-2), armB=dict(r=8), handB=dict(r=10))),
                "sing_left": sing(L), "sing_down": sing(D), "sing_up": sing(Up), "sing_right": sing(R),
                "idle_win": win}


@cast
class KikiKickflip(Boss):
    taunt = "crouches, pops a kickflip with the board turning under her, lands and cheers"
    code, module = "KikiKickflip", "boss_kikikickflip"
    bones = [("body", "root", 300, 866), ("board", "root", 312, 834), ("legB", "body", 257, 648),
             ("legF", "body", 343, 648), ("torso", "body", 303, 600), ("head", "torso", 306, 362),
             ("armB", "torso", 210, 420), ("handB", "armB", 168, 550),
             ("armF", "torso", 398, 400), ("handF", "armF", 456, 302)]

    def __init__(self):
        super().__init__()
        M = self.M

        def sk(sc):
            return skin(sc, "skin", *M.SKIN)

        def board(sc):
            deck = Shape([(150, 838), (170, 820, 1), (450, 820, 1), (476, 806), (484, 826), (456, 846, 1), (170, 846, 1)])
            sc.add(circ(206, 860, 16), "#FF3EA5", sil=True)
            sc.add(circ(410, 860, 16), "#FF3EA5", sil=True)
            sc.add(deck, sc.lin("deck", [(0, "#7FF3FF"), (1, "#0A86C2")]), sil=True)
            sc.add(Shape([(180, 826, 1), (440, 826, 1), (440, 832, 1), (180, 832, 1)]), WHITE, opacity=0.5)

        def leg(x):
            def draw(sc):
                sc.add(Shape([(x + 2, 636, 1), (x + 44, 636, 1), (x + 42, 760, 1), (x + 4, 760, 1)]), sk(sc), sil=True)
                sc.add(ell(x + 23, 690, 26, 20), "#FF3EA5", line=OUTLINE)
                sc.add(Shape([(x + 2, 740, 1), (x + 44, 740, 1), (x + 44, 780, 1), (x + 2, 780, 1)]), WHITE, line=OUTLINE)
                sc.add(Shape([(x - 6, 776), (x + 50, 770), (x + 88, 790), (x + 90, 818, 1), (x - 10, 818, 1)]), WHITE,
                       sil=True)
                sc.add(Shape([(x - 10, 806, 1), (x + 90, 806, 1), (x + 90, 818, 1), (x - 10, 818, 1)]), M.CYAN,
                       line=OUTLINE)
            return draw

        def torso(sc):
            hood = M._hoodie(sc)
            sc.add(Shape([(284, 320, 1), (330, 320, 1), (328, 366, 1), (286, 366, 1)]), sk(sc), sil=True)
            sc.add(Shape([(212, 560), (396, 560), (406, 660, 1), (316, 660, 1), (304, 620), (292, 660, 1),
                          (204, 660, 1)]), "#2A3588", sil=True)
            body = Shape([(196, 402), (228, 356), (378, 356), (410, 402), (414, 600, 1), (192, 600, 1)])
            sc.add(body, hood, sil=True)
            sc.add(Shape([(230, 520, 1), (376, 520, 1), (366, 580, 1), (240, 580, 1)]), M.HOODIE[2], line=OUTLINE)
            sc.add(Shape([(236, 360), (302, 400), (370, 360), (388, 380), (302, 420), (220, 380)]), M.HOODIE[2],
                   line=OUTLINE)
            for x in (286, 318):
                sc.stroke(Shape([(x, 404), (x - 2, 460)], closed=False), OUTLINE, width=9)
                sc.stroke(Shape([(x, 404), (x - 2, 458)], closed=False), WHITE, width=4.5)
            sc.add(Shape(star_pts(360, 470, 20, 9)), M.CYAN, line=OUTLINE, lw=4)

        def arm_back(sc):
            sc.add(Shape([(206, 396), (160, 470), (150, 540), (184, 546), (196, 480), (230, 440)]), M._hoodie(sc),
                   sil=True)

        def fist_back(sc):
            sc.add(circ(168, 560, 22), sk(sc), sil=True)
            sc.stroke(Shape([(156, 556), (170, 552)], closed=False), M.SKIN[2], width=4)

        def arm_front(sc):
            sc.add(Shape([(396, 390), (440, 380), (468, 310), (440, 300), (416, 360), (380, 382), (372, 420),
                          (404, 430)]), M._hoodie(sc), sil=True)

        def fist_front(sc):
            sc.add(ell(456, 290, 26, 24), sk(sc), sil=True)
            sc.stroke(Shape([(444, 284), (468, 282)], closed=False), M.SKIN[2], width=4)

        self.slots = [
            ("shadow", "ground", {"shadow": shadow}),
            ("board", "board", {"board": board}),
            ("armB", "armB", {"armB": arm_back}),
            ("handB", "handB", {"handB": fist_back}),
            ("legB", "legB", {"legB": leg(234)}),
            ("legF", "legF", {"legF": leg(320)}),
            ("torso", "torso", {"torso": torso}),
            ("head", "head", {"head": head_at(M, 70, 12, 1.72), "head_sing": head_at(M, 70, 12, 1.72, mouth="open")}),
            ("armF", "armF", {"armF": arm_front}),
            ("handF", "handF", {"handF": fist_front}),
        ]

    def animations(self):
        L = pose(torso=dict(r=12), head=dict(r=10), armB=dict(r=-95), handB=dict(r=-10), armF=dict(r=-60),
                 board=dict(r=4), legF=dict(r=8))
        D = pose(body=dict(sx=1.08, sy=0.88), torso=dict(r=-8, y=-12), head=dict(r=-14, y=-10), armF=dict(r=-120),
                 armB=dict(r=30), board=dict(r=-3), legB=dict(r=-4), legF=dict(r=4))
        Up = pose(body=dict(sx=0.95, sy=1.06, y=30), ground=dict(sx=0.9, sy=0.9), torso=dict(r=3), head=dict(r=16, y=6),
                  armF=dict(r=-16, y=52), handF=dict(r=-10),
                  armB=dict(r=-130), board=dict(y=24, r=6), legB=dict(r=-10), legF=dict(r=12))
        R = pose(torso=dict(r=-12), head=dict(r=-6, x=6), armF=dict(r=-35), handF=dict(r=-20), armB=dict(r=35),
                 board=dict(r=-4), legB=dict(r=-10))
        # a kickflip: crouch, pop, the board turns under her, land in a squash, "Again!"
        crouch = pose(body=dict(sx=1.1, sy=0.86), torso=dict(r=-6, y=-10), head=dict(r=-8), armB=dict(r=20),
                      armF=dict(r=-40))
        air = pose(body=dict(sx=0.95, sy=1.06, y=110), torso=dict(r=4), head=dict(r=10), armB=dict(r=-120),
                   armF=dict(r=20), legB=dict(r=-14), legF=dict(r=16), ground=dict(sx=0.7, sy=0.7))
        land = pose(body=dict(sx=1.12, sy=0.85), torso=dict(r=-4, y=-6), head=dict(r=-10, y=-6), armB=dict(r=30),
                    armF=dict(r=-20))
        cheer = pose(body=dict(sx=0.97, sy=1.04), head=dict(r=12, y=4), armF=dict(r=25, y=10), handF=dict(r=10),
                     armB=dict(r=-20))
        keys = [(0, {}), (0.2, crouch), (0.32, plus(air, pose(board=dict(r=-30, y=96)))),
                (0.42, plus(air, pose(board=dict(r=-180, y=132)))),
                (0.52, plus(air, pose(body=dict(y=-30)), pose(board=dict(r=-330, y=74)))),
                (0.6, plus(land, pose(board=dict(r=-360)))), (0.8, plus(cheer, pose(board=dict(r=-360)))),
                (1.0, plus(scaled(cheer, 0.7), pose(board=dict(r=-360), handF=dict(r=-20)))),
                (1.2, plus(cheer, pose(board=dict(r=-360)))), (1.6, pose(board=dict(r=-360)))]
        win = timeline(1.6, keys, True,
                       {"head": {"attachment": [{"time": 0, "name": "head"}, {"time": 0.7, "name": "head_sing"},
                                                {"time": 1.3, "name": "head"}]}})
        return {"idle": bop(pose(armF=dict(r=-8), armB=dict(r=8), board=dict(r=-1))),
                "sing_left": sing(L), "sing_down": sing(D), "sing_up": sing(Up), "sing_right": sing(R),
                "idle_win": win}


@cast
class MadameFortissimo(Boss):
    taunt = "takes a grand bow mid-song and rises with a flourish of the handkerchief"
    code, module = "MadameFortissimo", "boss_madamefortissimo"
    bones = [("body", "root", 300, 866), ("skirt", "body", 300, 862), ("torso", "body", 300, 540),
             ("head", "torso", 300, 330), ("armB", "torso", 224, 424), ("handB", "armB", 276, 470),
             ("armF", "torso", 388, 418), ("handF", "armF", 500, 304)]

    def __init__(self):
        super().__init__()
        M = self.M

        def sk(sc):
            return skin(sc, "skin", *M.SKIN)

        def skirt(sc):
            gown, gold = M._gown(sc), grad3(sc, "gold", *M.GOLD)
            sk_ = Shape([(220, 520), (380, 520), (430, 640), (480, 820), (470, 862, 1), (130, 862, 1), (120, 820),
                         (170, 640)])
            sc.add(sk_, gown, sil=True)
            sc.add(minus(sk_, Poly(ellipse_pts(330, 700, 140, 240))), M.GOWN[2], opacity=0.4, evenodd=True)
            sc.add(Shape([(124, 830, 1), (476, 830, 1), (472, 862, 1), (128, 862, 1)]), gold, line=OUTLINE)
            for x in (200, 260, 320, 380, 430):
                sc.stroke(Shape([(x + (x - 300) * -0.3, 560), (x, 826)], closed=False), M.GOWN[2], width=5)
            sc.add(Shape([(420, 850), (460, 844), (490, 862, 1), (420, 862, 1)]), M.GOLD[2], sil=True)

        def bodice(sc):
            gold = grad3(sc, "gold", *M.GOLD)
            b = Shape([(212, 410), (246, 370), (358, 370), (392, 410), (384, 530, 1), (300, 560, 1), (218, 530, 1)])
            sc.add(b, M._gown(sc), sil=True)
            sc.stroke(Shape([(232, 470), (300, 500), (372, 470)], closed=False), M.GOLD[1], width=6)
            sc.add(ell(300, 440, 18, 16), gold, line=OUTLINE, lw=5)
            sc.add(ell(300, 440, 8, 8), "#3FDDFF")

        def ruff(sc):
            sc.push("translate(42 -14) scale(1.72)")
            M._ruff(sc, 150, 196, 92, 24)
            sc.pop()

        def arm_back(sc):
            sc.add(Shape([(214, 408), (196, 480), (250, 500), (280, 470), (230, 466), (244, 428)]), M._gown(sc),
                   sil=True)

        def hand_back(sc):
            sc.add(ell(280, 468, 20, 16, -20), sk(sc), sil=True)

        def arm_front(sc):
            sc.add(Shape([(374, 400), (440, 360), (490, 300), (508, 316), (460, 380), (404, 446)]), M._gown(sc),
                   sil=True)

        def hand_front(sc):
            hand = Shape([(496, 300), (504, 268), (516, 262), (522, 276), (540, 268), (546, 282), (530, 310), (510, 318)])
            sc.add(hand, sk(sc), sil=True)
            sc.add(scallop(492, 312, 20, 12, 6, 6, rot=-40), WHITE, line=OUTLINE, lw=4)

        self.slots = [
            ("shadow", "ground", {"shadow": shadow}),
            ("skirt", "skirt", {"skirt": skirt}),
            ("torso", "torso", {"torso": bodice}),
            ("armB", "armB", {"armB": arm_back}),
            ("handB", "handB", {"handB": hand_back}),
            ("armF", "armF", {"armF": arm_front}),
            ("handF", "handF", {"handF": hand_front}),
            ("ruff", "torso", {"ruff": ruff}),
            ("head", "head", {"head": head_at(M, 42, -14, 1.72, mouth="closed"), "head_sing": head_at(M, 42, -14, 1.72)}),
        ]

    def animations(self):
        L = pose(torso=dict(r=16), head=dict(r=12), armF=dict(r=-138), handF=dict(r=-30), armB=dict(r=-150),
                 handB=dict(r=-10), skirt=dict(sx=1.03))
        D = pose(body=dict(sx=1.07, sy=0.91), torso=dict(r=-10, y=-12), head=dict(r=-14, y=-8), armF=dict(r=-70),
                 handF=dict(r=-30), armB=dict(r=10))
        Up = pose(body=dict(sx=0.96, sy=1.06), torso=dict(r=4), head=dict(r=18, y=8), armF=dict(r=40),
                  handF=dict(r=20), armB=dict(r=-110), handB=dict(r=-20))
        R = pose(torso=dict(r=-12), head=dict(r=-6, x=6), armF=dict(r=-30), handF=dict(r=-10), armB=dict(r=40),
                 handB=dict(r=20))
        # a grand bow in the middle of it all, then up with a flourish: "Magnificent!"
        bow = pose(torso=dict(r=-24, y=-14), head=dict(r=-14), armF=dict(r=-95), handF=dict(r=-30), armB=dict(r=50),
                   body=dict(sx=1.05, sy=0.93))
        rise = pose(torso=dict(r=6), head=dict(r=20, y=8), armF=dict(r=50), handF=dict(r=30), armB=dict(r=-120),
                    handB=dict(r=-30), body=dict(sx=0.96, sy=1.06))
        hold = pose(torso=dict(r=3), head=dict(r=14, y=4), armF=dict(r=35), handF=dict(r=15), armB=dict(r=-100),
                    handB=dict(r=-25))
        win = timeline(1.6, [(0, {}), (0.3, bow), (0.6, bow), (0.82, rise), (1.0, hold),
                             (1.15, plus(hold, pose(handF=dict(r=-30)))), (1.3, plus(hold, pose(handF=dict(r=20)))),
                             (1.6, {})], True,
                       {"head": {"attachment": [{"time": 0, "name": "head"}, {"time": 0.8, "name": "head_sing"},
                                                {"time": 1.45, "name": "head"}]}})
        return {"idle": bop(pose(armF=dict(r=-6), handF=dict(r=-10), skirt=dict(sx=1.02))),
                "sing_left": sing(L), "sing_down": sing(D), "sing_up": sing(Up), "sing_right": sing(R),
                "idle_win": win}


REQUIRED = ["idle", "sing_left", "sing_down", "sing_up", "sing_right", "idle_win"]
ORDER = ["DjVolt", "NanaThunder", "AdmiralBellow", "MimiNocturne", "Flicker", "RicoVelour", "KikiKickflip",
         "MadameFortissimo"]

def bounds(rig, anim=None, t=0):
    """The figure's extent in rig units (shadow and glow left out), from the images' opaque bounds as cut."""
    xs, ys = [], []
    for image, m in posed(rig, anim, t):
        if image.endswith(("/shadow.svg", "/glow.svg")):
            continue
        w, h = _image_size(image)
        for u, v in ((0, 0), (w, 0), (w, h), (0, h)):
            xs.append(m[0] * u + m[2] * v + m[4])
            ys.append(m[1] * u + m[3] * v + m[5])
    return min(xs), min(ys), max(xs), max(ys)


def readme(rigs):
    """assets/rigs/bosses/README.md from the rigs as written."""
    out = ["# Opponent rigs", "",
           "Cut-out rigs of the eight opponents for the gameplay stage, written by `tools/art/boss_rigs.py` from",
           "the body pictures in `assets/art/bosses/` (do not edit by hand; change the generator and run",
           "`python3 tools/art/boss_rigs.py`). `<CodeName>.json` is the rig, `<CodeName>/` its parts and",
           "`<CodeName>/<Variant>/` the parts a recolour replaces.", "",
           f"The origin is the centre between the feet; one picture pixel is {U} units, so every boss stands",
           "about 3.0 units tall and at most 2.1 wide in the setup pose, facing +x. Every rig has the bones",
           "`root`, `ground` (the floor shadow), `body` (squash and stretch from the feet), `torso` and `head`;",
           "the head slot shows `head` (resting mouth) or `head_sing` (singing mouth).", "",
           "Animations: `idle` is one bop, not looping; `sing_left`, `sing_down`, `sing_up` and `sing_right`",
           "loop: struck from a squashed wind-up, overshooting at 0.05 s, settled by 0.1 s, then a small wobble",
           "that eases back into the wind-up; `idle_win` loops, the opening and winning taunt.", "",
           "Skins: `default` and one per recolour, named after the variant folder's suffix",
           "(`assets/art/bosses/variants/`), as attachment overrides; `assets/data/bosses.json` names them in",
           "`skinBoss`.", "",
           "`python3 tools/art/boss_rigs.py --preview OUTDIR` also writes pose sheets (setup and the four sing",
           "poses, the taunt in eight frames, the bop's timing, every skin) as SVG for review.", ""]
    for code in ORDER:
        if code not in rigs:
            continue
        boss, rig = rigs[code]
        out.append(f"## {code}")
        out.append("")
        parts = []
        for s in rig["slots"]:
            atts = list(s["attachments"])
            parts.append(s["name"] if atts == [s["name"]] else f"{s['name']} ({', '.join(atts)})")
        out.append("- Parts, back to front: " + ", ".join(parts) + ".")
        out.append("- Animations: " + ", ".join(
            f"`{n}` {a['duration']:g} s{' loop' if a['loop'] else ''}" for n, a in rig["animations"].items()) + ".")
        x0, y0, x1, y1 = bounds(rig)
        out.append(f"- Setup pose: {y1:.2f} units tall, {x1 - x0:.2f} wide (x {x0:.2f} to {x1:.2f}).")
        out.append(f"- `idle_win`: {boss.taunt}.")
        out.append("- Skins: " + ", ".join(f"`{k}`" for k in rig["skins"]) + ".")
        out.append("")
    with open(os.path.join(OUT, "README.md"), "w") as f:
        f.write("\n".join(out))


def check(code, rig):
    """Every stage animation is there and every loop closes on its first key (whole turns allowed)."""
    missing = [a for a in REQUIRED if a not in rig["animations"]]
    assert not missing, (code, missing)
    for name, a in rig["animations"].items():
        if not a["loop"]:
            continue
        for bone, tr in a["bones"].items():
            for ch, keys in tr.items():
                first, last = keys[0], keys[-1]
                assert last["time"] == a["duration"], (code, name, bone, ch)
                for f in ("value", "x", "y"):
                    if f in first:
                        d = last[f] - first[f]
                        if ch == "rotation":
                            d = (d + 180) % 360 - 180
                        assert abs(d) < 1e-6, (code, name, bone, ch, first, last)


def main(args):
    preview = None
    if args[:1] == ["--preview"]:
        preview, args = args[1], args[2:]
        os.makedirs(preview, exist_ok=True)
    rigs = {}
    for code in ORDER:
        boss = CAST[code]()
        rig, _ = build(boss, write=code in (args or ORDER))
        rigs[code] = (boss, rig)
        if code not in (args or ORDER):
            continue
        check(code, rig)
        with open(os.path.join(OUT, code + ".json"), "w") as f:
            f.write(dump(rig))
        if preview:
            frames = [(None, 0, "default")] + [(a, 0.1, "default") for a in REQUIRED[1:5]]
            compose(rig, frames, os.path.join(preview, f"{code}_sing.svg"))
            win = rig["animations"]["idle_win"]["duration"]
            compose(rig, [("idle_win", win * k / 8, "default") for k in range(8)],
                    os.path.join(preview, f"{code}_win.svg"))
            compose(rig, [("idle", t, "default") for t in (0, 0.06, 0.18, 0.32)] +
                    [("sing_left", t, "default") for t in (0, 0.05, 0.3)],
                    os.path.join(preview, f"{code}_timing.svg"))
            compose(rig, [(None, 0, s) for s in rig["skins"]], os.path.join(preview, f"{code}_skins.svg"))
    readme(rigs)


if __name__ == "__main__":
    main(sys.argv[1:])
