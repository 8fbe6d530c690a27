"""Drawing kit for the characters: smooth shapes from control points, clipping against convex shapes
(nanosvg has no clip paths, so cut-outs are computed here), and a scene that draws a cast shadow, one
thick outline around the silhouette and thinner lines inside it."""
import math
from svg import Svg, n

OUTLINE = "#2B0B4A"
SIDE = "#1A0630"
WHITE = "#FFFFFF"
SWEAT = ("#E0FBFF", "#7FF3FF", "#19CFF5")


class Shape:
    """A closed (or open) smooth curve through control points; a point (x, y, 1) is a sharp corner."""

    def __init__(self, pts, closed=True, tension=1.0):
        self.pts = [(p[0], p[1], p[2] if len(p) > 2 else 0) for p in pts]
        self.closed = closed
        self.tension = tension

    def _segments(self):
        p = self.pts
        k = len(p)
        last = k if self.closed else k - 1
        for i in range(last):
            a, b = p[i], p[(i + 1) % k]
            pa = p[i - 1] if (self.closed or i > 0) else a
            pb = p[(i + 2) % k] if (self.closed or i + 2 < k) else b
            t = self.tension / 6
            c1 = (a[0], a[1]) if a[2] else (a[0] + (b[0] - pa[0]) * t, a[1] + (b[1] - pa[1]) * t)
            c2 = (b[0], b[1]) if b[2] else (b[0] - (pb[0] - a[0]) * t, b[1] - (pb[1] - a[1]) * t)
            yield (a[0], a[1]), c1, c2, (b[0], b[1])

    @property
    def d(self):
        segs = list(self._segments())
        out = [f"M{n(segs[0][0][0])},{n(segs[0][0][1])}"]
        for a, c1, c2, b in segs:
            if c1 == a and c2 == b:
                out.append(f"L{n(b[0])},{n(b[1])}")
            else:
                out.append(f"C{n(c1[0])},{n(c1[1])} {n(c2[0])},{n(c2[1])} {n(b[0])},{n(b[1])}")
        return " ".join(out) + (" Z" if self.closed else "")

    def poly(self, step=3.0):
        out = []
        for a, c1, c2, b in self._segments():
            length = math.dist(a, c1) + math.dist(c1, c2) + math.dist(c2, b)
            k = max(2, int(length / step))
            for j in range(k):
                t = j / k
                u = 1 - t
                out.append((u ** 3 * a[0] + 3 * u * u * t * c1[0] + 3 * u * t * t * c2[0] + t ** 3 * b[0],
                            u ** 3 * a[1] + 3 * u * u * t * c1[1] + 3 * u * t * t * c2[1] + t ** 3 * b[1]))
        if not self.closed:
            out.append(self.pts[-1][:2])
        return out


class Poly:
    """A polygon kept as dense points (result of clipping)."""

    def __init__(self, pts, closed=True):
        self.pts = pts
        self.closed = closed

    @property
    def d(self):
        if len(self.pts) < 3:
            return ""
        return "M" + " L".join(f"{n(x)},{n(y)}" for x, y in self.pts) + (" Z" if self.closed else "")

    def poly(self, step=3.0):
        return self.pts


def ellipse_pts(cx, cy, rx, ry, rot=0.0, k=None):
    k = k or max(24, int((rx + ry) * 1.2))
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for i in range(k):
        a = 2 * math.pi * i / k
        x, y = rx * math.cos(a), ry * math.sin(a)
        out.append((cx + x * c - y * s, cy + x * s + y * c))
    return out


def ell(cx, cy, rx, ry, rot=0.0):
    """Ellipse as a smooth shape (8 control points)."""
    c, s = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    pts = []
    for i in range(8):
        a = math.pi * i / 4
        x, y = rx * math.cos(a), ry * math.sin(a)
        pts.append((cx + x * c - y * s, cy + x * s + y * c))
    sh = Shape(pts, tension=1.1)
    return sh


def circ(cx, cy, r):
    return ell(cx, cy, r, r)


def halfplane(p0, p1, big=2000):
    """Convex region to the left of the directed line p0 -> p1 (in screen coordinates: y down)."""
    dx, dy = p1[0] - p0[0], p1[1] - p0[1]
    l = math.hypot(dx, dy)
    dx, dy = dx / l, dy / l
    nx, ny = dy, -dx
    a = (p0[0] - dx * big, p0[1] - dy * big)
    b = (p0[0] + dx * big, p0[1] + dy * big)
    return [a, b, (b[0] + nx * big, b[1] + ny * big), (a[0] + nx * big, a[1] + ny * big)]


def _area(pts):
    return sum(pts[i][0] * pts[(i + 1) % len(pts)][1] - pts[(i + 1) % len(pts)][0] * pts[i][1]
               for i in range(len(pts))) / 2


def clip(subject, convex):
    """Sutherland-Hodgman: subject (any simple polygon) cut to the inside of a convex polygon."""
    subject = subject.poly() if hasattr(subject, "poly") else subject
    convex = convex.poly(1.5) if hasattr(convex, "poly") else convex
    if _area(convex) < 0:
        convex = convex[::-1]
    out = list(subject)
    for i in range(len(convex)):
        a, b = convex[i], convex[(i + 1) % len(convex)]
        inside = lambda p: (b[0] - a[0]) * (p[1] - a[1]) - (b[1] - a[1]) * (p[0] - a[0]) >= 0
        src, out = out, []
        if not src:
            break
        for j in range(len(src)):
            p, q = src[j - 1], src[j]
            ip, iq = inside(p), inside(q)
            if iq:
                if not ip:
                    out.append(_cross(p, q, a, b))
                out.append(q)
            elif ip:
                out.append(_cross(p, q, a, b))
    return Poly(out)


def _cross(p, q, a, b):
    x1, y1, x2, y2 = p[0], p[1], q[0], q[1]
    x3, y3, x4, y4 = a[0], a[1], b[0], b[1]
    den = (x1 - x2) * (y3 - y4) - (y1 - y2) * (x3 - x4)
    if abs(den) < 1e-12:
        return q
    t = ((x1 - x3) * (y3 - y4) - (y1 - y3) * (x3 - x4)) / den
    return (x1 + t * (x2 - x1), y1 + t * (y2 - y1))


def clip_all(subject, *convex):
    p = subject
    for c in convex:
        p = clip(p, c)
    return p


def minus(a, b_convex):
    """a minus a convex b, as an even-odd path (a, and a cut to b, drawn as two subpaths)."""
    inner = clip(a, b_convex)
    return Compound([a, inner])


class Compound:
    """Several subpaths drawn as one even-odd path (cut-outs, rings, crescents)."""

    def __init__(self, parts):
        self.parts = parts

    @property
    def d(self):
        return " ".join(p.d for p in self.parts if p.d)

    def poly(self, step=3.0):
        return self.parts[0].poly(step)


def rot_pts(pts, deg, cx, cy):
    c, s = math.cos(math.radians(deg)), math.sin(math.radians(deg))
    out = []
    for p in pts:
        x, y = p[0] - cx, p[1] - cy
        q = (cx + x * c - y * s, cy + x * s + y * c)
        out.append(q + tuple(p[2:]))
    return out


def star_pts(cx, cy, r_out, r_in, k=5, rot=-90):
    out = []
    for i in range(2 * k):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rot + 180 * i / k)
        out.append((cx + r * math.cos(a), cy + r * math.sin(a), 1))
    return out


class Scene:
    """Parts in draw order. Parts marked `sil` form the silhouette: it gets a cast shadow and one thick
    outline behind everything, so overlaps inside the figure show only the thinner inner line."""

    def __init__(self, w, h, outer=10.0, inner=5.0, shadow=(0, 7)):
        self.svg = Svg(w, h)
        self.w, self.h = w, h
        self.outer, self.inner = outer, inner
        self.shadow = shadow
        self.parts = []
        self.tf = []
        self._grads = {}

    # transforms apply to parts added while pushed (outermost first)
    def push(self, tf):
        self.tf.append(tf)

    def pop(self):
        self.tf.pop()

    def _t(self, extra=None):
        t = " ".join(self.tf + ([extra] if extra else []))
        return t or None

    def add(self, shape, fill, sil=False, line=None, lw=None, tf=None, opacity=None, evenodd=False, back=False,
            **kw):
        """line: inner stroke colour (default outline on silhouette parts, none elsewhere); back: drawn
        behind the silhouette's shadow and outline (glows)."""
        if line is None and sil:
            line = OUTLINE
        if lw is None:
            lw = self.inner
        self.parts.append(dict(d=shape.d, fill=fill, sil=sil, line=line, lw=lw, tf=self._t(tf),
                               opacity=opacity, evenodd=evenodd, kw=kw, back=back))

    def stroke(self, shape, color=OUTLINE, width=None, tf=None, opacity=None, cap="round", sil=False, **kw):
        """An open or closed line; with sil it also gets the outer outline (a thick line, e.g. a strap)."""
        width = width or self.inner
        self.parts.append(dict(d=shape.d, fill="none", sil=sil, line=color, lw=width, tf=self._t(tf),
                               opacity=opacity, evenodd=False, cap=cap, kw=kw, stroke_only=True))

    def _grad(self, tag, name, attrs, stops):
        # bounding-box units are written as percentages: nanosvg reads bare numbers as pixels
        out = [f'<{tag} id="{name}" {attrs}>']
        for st in stops:
            op = st[2] if len(st) > 2 else 1
            o = "" if op == 1 else f' stop-opacity="{op:.2f}"'
            out.append(f'<stop offset="{st[0]:g}" stop-color="{st[1]}"{o}/>')
        out.append(f"</{tag}>")
        self.svg.defs.append("".join(out))
        self._grads[name] = f"url(#{name})"
        return self._grads[name]

    def lin(self, name, stops, x1=0, y1=0, x2=0, y2=1):
        """Linear gradient in the shape's bounding box (0..1), cached by name."""
        if name not in self._grads:
            pc = lambda v: f"{v * 100:g}%"
            self._grad("linearGradient", name, f'x1="{pc(x1)}" y1="{pc(y1)}" x2="{pc(x2)}" y2="{pc(y2)}"', stops)
        return self._grads[name]

    def rad(self, name, stops, cx=0.5, cy=0.5, r=0.5, extra=""):
        if name not in self._grads:
            pc = lambda v: f"{v * 100:g}%"
            self._grad("radialGradient", name, f'cx="{pc(cx)}" cy="{pc(cy)}" r="{pc(r)}"{extra}', stops)
        return self._grads[name]

    def save(self, path):
        s = self.svg
        sil = [p for p in self.parts if p["sil"]]
        for p in self.parts:
            if p.get("back"):
                s.path(p["d"], fill=p["fill"], transform=p["tf"], opacity=p["opacity"], **p["kw"])
        dx, dy = self.shadow
        for p in sil:
            w = 2 * self.outer + (p["lw"] if p.get("stroke_only") else 0)
            tf = f"translate({n(dx)} {n(dy)})" + (" " + p["tf"] if p["tf"] else "")
            s.path(p["d"], fill="none" if p.get("stroke_only") else SIDE, stroke=SIDE, stroke_width=w,
                   stroke_linejoin="round", stroke_linecap="round", transform=tf,
                   fill_rule="evenodd" if p["evenodd"] else None)
        for p in sil:
            w = 2 * self.outer + (p["lw"] if p.get("stroke_only") else 0)
            s.path(p["d"], fill="none" if p.get("stroke_only") else OUTLINE, stroke=OUTLINE, stroke_width=w,
                   stroke_linejoin="round", stroke_linecap="round", transform=p["tf"],
                   fill_rule="evenodd" if p["evenodd"] else None)
        for p in self.parts:
            if p.get("back"):
                continue
            if p.get("stroke_only"):
                s.path(p["d"], fill="none", stroke=p["line"], stroke_width=float(p["lw"]),
                       stroke_linecap=p.get("cap", "round"), stroke_linejoin="round", transform=p["tf"],
                       stroke_opacity=p["opacity"], **p["kw"])
                continue
            kw = dict(p["kw"])
            if p["line"]:
                kw.update(stroke=p["line"], stroke_width=float(p["lw"]), stroke_linejoin="round")
            s.path(p["d"], fill=p["fill"], transform=p["tf"], opacity=p["opacity"],
                   fill_rule="evenodd" if p["evenodd"] else None, **kw)
        s.save(path)


# ---- common features ----------------------------------------------------------------------------

def sweat(sc, x, y, r=9, rot=0):
    """A sweat drop, point up, centre of the round part at (x, y)."""
    drop = Shape(rot_pts([(x, y - 2.3 * r, 1), (x + r * 0.75, y - r * 0.9), (x + r, y + r * 0.15),
                          (x, y + r), (x - r, y + r * 0.15), (x - r * 0.75, y - r * 0.9)], rot, x, y))
    g = sc.lin("sweat", [(0, SWEAT[0]), (0.6, SWEAT[1]), (1, SWEAT[2])])
    sc.add(drop, g, line=OUTLINE, lw=sc.inner * 0.8)
    sc.add(ell(x - r * 0.35, y - r * 0.1, r * 0.22, r * 0.38, rot - 15), WHITE, opacity=0.9)


def eye(sc, cx, cy, rx, ry, iris, look=(0.25, 0.0), rot=0.0, lid=None, low=None, pupil=0.45,
        iris_r=0.62, lash=1.6, shine=True, line=OUTLINE, sclera=WHITE, slit=False):
    """Cartoon eye. iris: (light, base, dark). look shifts the iris in eye radii. lid: top cut as
    (y offset in ry, tilt degrees); low: bottom cut the same way."""
    pts = ellipse_pts(cx, cy, rx, ry, rot, 64)
    cuts = []
    if lid is not None:
        off, tilt = lid
        y0 = cy + off * ry
        t = math.tan(math.radians(tilt))
        cuts.append(halfplane((cx + rx * 2, y0 - t * rx * 2), (cx - rx * 2, y0 + t * rx * 2)))
    if low is not None:
        off, tilt = low
        y0 = cy + off * ry
        t = math.tan(math.radians(tilt))
        cuts.append(halfplane((cx - rx * 2, y0 + t * rx * 2), (cx + rx * 2, y0 - t * rx * 2)))
    white = Poly(pts)
    for c in cuts:
        white = clip(white, c)
    sc.add(white, sclera, line=line, lw=sc.inner * 0.9)
    ir = min(rx, ry) * iris_r * 1.0
    ix, iy = cx + look[0] * rx, cy + look[1] * ry
    iris_shape = clip(Poly(ellipse_pts(ix, iy, ir, ir * 1.08, 0, 40)), white)
    g = sc.lin(f"iris{iris[1][1:]}", [(0, iris[2]), (0.45, iris[1]), (1, iris[0])])
    sc.add(iris_shape, g)
    if slit:
        pup = clip(Poly(ellipse_pts(ix, iy, ir * 0.28, ir * 0.95, 0, 32)), white)
    else:
        pup = clip(Poly(ellipse_pts(ix, iy, ir * pupil, ir * pupil * 1.08, 0, 32)), white)
    sc.add(pup, OUTLINE)
    # upper lash line: the top chain of the eye white, drawn thick
    top = [p for p in white.pts if p[1] <= cy + (lid[0] * ry if lid else 0) + 0.01 * ry] if white.pts else []
    if lid is None:
        top = [p for p in white.pts if p[1] <= cy - ry * 0.15]
    if len(top) > 2:
        top.sort(key=lambda p: p[0])
        sc.stroke(Poly(top, closed=False), line, width=sc.inner * lash)
    if shine:
        sc.add(circ(ix - ir * 0.35, iy - ir * 0.4, ir * 0.3), WHITE)
        sc.add(circ(ix + ir * 0.38, iy + ir * 0.35, ir * 0.13), WHITE, opacity=0.85)
    return white


def squint(sc, cx, cy, r, facing=1, width=None, color=OUTLINE):
    """A '>' or '<' shut eye (facing 1 points right)."""
    w = width or sc.inner * 1.6
    sc.stroke(Shape([(cx - r * facing, cy - r * 0.8, 1), (cx + r * 0.6 * facing, cy, 1), (cx - r * facing, cy + r * 0.8, 1)],
                    closed=False), color, width=w)


def gloss(sc, x, y, rx, ry, rot=-20, op=0.55):
    sc.add(ell(x, y, rx, ry, rot), WHITE, opacity=op)


def grad3(sc, name, light, base, shade, horizontal=False):
    stops = [(0, light), (0.5, base), (1, shade)]
    return sc.lin(name, stops, 0, 0, 1, 0) if horizontal else sc.lin(name, stops)


def skin(sc, name, light, base, shade):
    return sc.rad(name, [(0, light), (0.6, base), (1, shade)], 0.62, 0.38, 0.75)


def scallop(cx, cy, rx, ry, k, h, a0=0.0, a1=360.0, rot=0.0, power=0.6, jitter=None):
    """Round bumps (hair, foam): k bumps of height h on an ellipse between angles a0 and a1 (degrees)."""
    pts = []
    m = 14
    span = a1 - a0
    full = span >= 360
    for i in range(k):
        hi = h * (jitter[i % len(jitter)] if jitter else 1)
        for j in range(m + (0 if full or i < k - 1 else 1)):
            t = j / m
            a = math.radians(a0 + span * (i + t) / k + rot)
            bump = hi * abs(math.sin(math.pi * t)) ** power
            pts.append((cx + (rx + bump) * math.cos(a), cy + (ry + bump) * math.sin(a)))
    return Poly(pts, closed=True)
