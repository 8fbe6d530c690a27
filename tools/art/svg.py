"""Tiny SVG writer that only emits what nanosvg handles: shapes, paths,
linear/radial gradients, strokes, transforms and opacity as attributes."""
import math


PREC = 1


def n(x):
    s = f"{x:.{PREC}f}"
    if s.endswith(".0"):
        s = s[:-2]
    if s == "-0":
        s = "0"
    return s


class Svg:
    def __init__(self, w, h):
        self.w, self.h = w, h
        self.defs = []
        self.body = []
        self._ids = set()

    def _attrs(self, kw):
        out = []
        for k, v in kw.items():
            if v is None:
                continue
            k = k.rstrip("_").replace("_", "-")
            if isinstance(v, float):
                v = f"{v:.2f}".rstrip("0").rstrip(".") if "opacity" in k else n(v)
            out.append(f'{k}="{v}"')
        return " ".join(out)

    def lin(self, gid, x1, y1, x2, y2, stops, user=True, extra=""):
        assert gid not in self._ids, gid
        self._ids.add(gid)
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = [f'<linearGradient id="{gid}" x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}"{units}{extra}>']
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            o = "" if op == 1 else f' stop-opacity="{op:.2f}"'
            s.append(f'<stop offset="{off:g}" stop-color="{col}"{o}/>')
        s.append("</linearGradient>")
        self.defs.append("".join(s))
        return f"url(#{gid})"

    def rad(self, gid, cx, cy, r, stops, user=True, extra=""):
        assert gid not in self._ids, gid
        self._ids.add(gid)
        units = ' gradientUnits="userSpaceOnUse"' if user else ""
        s = [f'<radialGradient id="{gid}" cx="{n(cx)}" cy="{n(cy)}" r="{n(r)}"{units}{extra}>']
        for st in stops:
            off, col = st[0], st[1]
            op = st[2] if len(st) > 2 else 1
            o = "" if op == 1 else f' stop-opacity="{op:.2f}"'
            s.append(f'<stop offset="{off:g}" stop-color="{col}"{o}/>')
        s.append("</radialGradient>")
        self.defs.append("".join(s))
        return f"url(#{gid})"

    def add(self, tag, **kw):
        self.body.append(f"<{tag} {self._attrs(kw)}/>")

    def path(self, d, **kw):
        self.add("path", d=d, **kw)

    def rect(self, x, y, w, h, **kw):
        self.add("rect", x=float(x), y=float(y), width=float(w), height=float(h), **kw)

    def circle(self, cx, cy, r, **kw):
        self.add("circle", cx=float(cx), cy=float(cy), r=float(r), **kw)

    def ellipse(self, cx, cy, rx, ry, **kw):
        self.add("ellipse", cx=float(cx), cy=float(cy), rx=float(rx), ry=float(ry), **kw)

    def open(self, **kw):
        self.body.append(f"<g {self._attrs(kw)}>")

    def close(self):
        self.body.append("</g>")

    def raw(self, s):
        self.body.append(s)

    def text(self):
        head = (f'<?xml version="1.0" encoding="UTF-8"?>\n'
                f'<svg xmlns="http://www.w3.org/2000/svg" version="1.1" '
                f'width="{self.w}" height="{self.h}" viewBox="0 0 {self.w} {self.h}">\n')
        defs = "<defs>\n" + "\n".join(self.defs) + "\n</defs>\n" if self.defs else ""
        return head + defs + "\n".join(self.body) + "\n</svg>\n"

    def save(self, path):
        with open(path, "w") as f:
            f.write(self.text())


def poly(pts, close=True):
    d = "M" + " L".join(f"{n(x)},{n(y)}" for x, y in pts)
    return d + (" Z" if close else "")


def rounded_poly(pts, r):
    """Closed polygon with each corner cut by a quadratic of radius r (scalar or per-vertex)."""
    k = len(pts)
    rs = r if isinstance(r, (list, tuple)) else [r] * k
    d = []
    for i in range(k):
        p0 = pts[i - 1]
        p1 = pts[i]
        p2 = pts[(i + 1) % k]
        ri = rs[i]
        v1 = (p0[0] - p1[0], p0[1] - p1[1])
        v2 = (p2[0] - p1[0], p2[1] - p1[1])
        l1 = math.hypot(*v1)
        l2 = math.hypot(*v2)
        a = min(ri, l1 * 0.5, l2 * 0.5)
        s = (p1[0] + v1[0] / l1 * a, p1[1] + v1[1] / l1 * a)
        e = (p1[0] + v2[0] / l2 * a, p1[1] + v2[1] / l2 * a)
        d.append(("L" if d else "M") + f"{n(s[0])},{n(s[1])} Q{n(p1[0])},{n(p1[1])} {n(e[0])},{n(e[1])}")
    return " ".join(d) + " Z"


def rrect(x, y, w, h, r):
    """Rounded rectangle as a path (nanosvg also handles rect rx, but a path keeps shapes uniform)."""
    r = min(r, w / 2, h / 2)
    k = 0.5523 * r
    return (f"M{n(x + r)},{n(y)} H{n(x + w - r)} C{n(x + w - r + k)},{n(y)} {n(x + w)},{n(y + r - k)} {n(x + w)},{n(y + r)} "
            f"V{n(y + h - r)} C{n(x + w)},{n(y + h - r + k)} {n(x + w - r + k)},{n(y + h)} {n(x + w - r)},{n(y + h)} "
            f"H{n(x + r)} C{n(x + r - k)},{n(y + h)} {n(x)},{n(y + h - r + k)} {n(x)},{n(y + h - r)} "
            f"V{n(y + r)} C{n(x)},{n(y + r - k)} {n(x + r - k)},{n(y)} {n(x + r)},{n(y)} Z")


def xform(pts, dx=0, dy=0, s=1, rot=0, cx=0, cy=0):
    c, si = math.cos(math.radians(rot)), math.sin(math.radians(rot))
    out = []
    for x, y in pts:
        x, y = (x - cx) * s, (y - cy) * s
        out.append((cx + x * c - y * si + dx, cy + x * si + y * c + dy))
    return out


def inset(pts, d):
    """Offset a simple polygon inward by d (mitred); fine for the small insets used for bevels."""
    k = len(pts)
    area = sum(pts[i][0] * pts[(i + 1) % k][1] - pts[(i + 1) % k][0] * pts[i][1] for i in range(k))
    sgn = 1 if area > 0 else -1
    lines = []
    for i in range(k):
        (x0, y0), (x1, y1) = pts[i], pts[(i + 1) % k]
        l = math.hypot(x1 - x0, y1 - y0)
        nx, ny = -(y1 - y0) / l * sgn, (x1 - x0) / l * sgn
        lines.append(((x0 + nx * d, y0 + ny * d), (x1 + nx * d, y1 + ny * d)))
    out = []
    for i in range(k):
        (a0, a1), (b0, b1) = lines[i - 1], lines[i]
        dx1, dy1 = a1[0] - a0[0], a1[1] - a0[1]
        dx2, dy2 = b1[0] - b0[0], b1[1] - b0[1]
        den = dx1 * dy2 - dy1 * dx2
        if abs(den) < 1e-9:
            out.append(b0)
            continue
        t = ((b0[0] - a0[0]) * dy2 - (b0[1] - a0[1]) * dx2) / den
        out.append((a0[0] + dx1 * t, a0[1] + dy1 * t))
    return out


def _r(x):
    return f"{x:.1f}".rstrip("0").rstrip(".")


def circle_d(cx, cy, r):
    return ellipse_d(cx, cy, r, r)


def ellipse_d(cx, cy, rx, ry):
    # radii keep a decimal even when coordinates are rounded, so each arc spans exactly its diameter
    rx, ry = round(rx, 1), round(ry, 1)
    return (f"M{_r(cx - rx)},{_r(cy)} a{_r(rx)},{_r(ry)} 0 1,0 {_r(2 * rx)},0 "
            f"a{_r(rx)},{_r(ry)} 0 1,0 {_r(-2 * rx)},0 Z")
