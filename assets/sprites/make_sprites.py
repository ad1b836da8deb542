#!/usr/bin/env python3
"""Draws the game's interface pictures (NAME.png for every sprite the scenes use, save the crosshair,
which the renderer draws as a shape of its own) and sprites.json, the nine-slice borders of the pictures
that stretch. Simple shapes filled at several samples per pixel and averaged down, so edges are smooth.
Our own work, under the project's licence; run it again to remake them: python3 assets/sprites/make_sprites.py"""
import json
import math
import os
import random
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------------------------------
# Shapes: each has a bounding box and an inside test, in picture pixels (x right, y down).


class Shape:
    def __init__(self, box, inside):
        self.box, self.inside = box, inside


def rrect(x0, y0, x1, y1, r=0.0):
    r = max(0.0, min(r, (x1 - x0) / 2, (y1 - y0) / 2))

    def inside(x, y):
        if x < x0 or x > x1 or y < y0 or y > y1:
            return False
        dx = max(x0 + r - x, 0.0, x - (x1 - r))
        dy = max(y0 + r - y, 0.0, y - (y1 - r))
        return dx * dx + dy * dy <= r * r
    return Shape((x0, y0, x1, y1), inside)


def ellipse(cx, cy, rx, ry=None):
    ry = rx if ry is None else ry
    return Shape((cx - rx, cy - ry, cx + rx, cy + ry),
                 lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0)


def ring(cx, cy, r0, r1, a0=None, a1=None):
    """Annulus between radii r0 and r1; with a0, a1 (degrees, clockwise from +x on screen) only that arc."""
    def inside(x, y):
        d2 = (x - cx) ** 2 + (y - cy) ** 2
        if d2 < r0 * r0 or d2 > r1 * r1:
            return False
        if a0 is None:
            return True
        a = math.degrees(math.atan2(y - cy, x - cx)) % 360
        return (a - a0) % 360 <= (a1 - a0) % 360
    return Shape((cx - r1, cy - r1, cx + r1, cy + r1), inside)


def poly(points):
    xs, ys = [p[0] for p in points], [p[1] for p in points]

    def inside(x, y):
        c, n = False, len(points)
        for i in range(n):
            ax, ay = points[i]
            bx, by = points[(i + 1) % n]
            if (ay > y) != (by > y) and x < ax + (y - ay) * (bx - ax) / (by - ay):
                c = not c
        return c
    return Shape((min(xs), min(ys), max(xs), max(ys)), inside)


def seg(a, b, w):
    """A stroke of width w from a to b with round ends."""
    (ax, ay), (bx, by), h = a, b, w / 2
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy or 1e-9

    def inside(x, y):
        t = max(0.0, min(1.0, ((x - ax) * dx + (y - ay) * dy) / ll))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= h * h
    return Shape((min(ax, bx) - h, min(ay, by) - h, max(ax, bx) + h, max(ay, by) + h), inside)


def polyline(points, w):
    return [seg(points[i], points[i + 1], w) for i in range(len(points) - 1)]


def star_points(cx, cy, r_out, r_in, n=5, turn=-90):
    pts = []
    for i in range(n * 2):
        a = math.radians(turn + i * 180 / n)
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


# ---------------------------------------------------------------------------------------------------
# Pictures: premultiplied RGBA at ss samples per pixel side, averaged down when written.


class Picture:
    def __init__(self, w, h, ss=4):
        self.w, self.h, self.ss = w, h, ss
        self.W, self.H = w * ss, h * ss
        n = self.W * self.H
        self.r, self.g, self.b, self.a = [0.0] * n, [0.0] * n, [0.0] * n, [0.0] * n

    def mask(self, add=(), sub=()):
        """Samples inside any shape of add and outside all of sub."""
        m = bytearray(self.W * self.H)
        box = [self.W, self.H, 0, 0]
        s = self.ss
        for shapes, value in ((add, 1), (sub, 0)):
            for sh in shapes:
                x0, y0, x1, y1 = sh.box
                i0, j0 = max(0, int(x0 * s)), max(0, int(y0 * s))
                i1, j1 = min(self.W, int(math.ceil(x1 * s)) + 1), min(self.H, int(math.ceil(y1 * s)) + 1)
                if value:
                    box = [min(box[0], i0), min(box[1], j0), max(box[2], i1), max(box[3], j1)]
                inside = sh.inside
                for j in range(j0, j1):
                    y = (j + 0.5) / s
                    row = j * self.W
                    for i in range(i0, i1):
                        if inside((i + 0.5) / s, y):
                            m[row + i] = value
        return m, box

    def fill(self, add, paint, sub=()):
        """Paints over the samples of the shapes; paint is (r, g, b, a) or a function of (x, y)."""
        m, (i0, j0, i1, j1) = self.mask(add, sub)
        s = self.ss
        const = None if callable(paint) else paint
        R, G, B, A = self.r, self.g, self.b, self.a
        for j in range(j0, j1):
            y = (j + 0.5) / s
            row = j * self.W
            for i in range(i0, i1):
                k = row + i
                if not m[k]:
                    continue
                cr, cg, cb, ca = const if const else paint((i + 0.5) / s, y)
                if ca <= 0:
                    continue
                keep = 1.0 - ca
                R[k] = cr * ca + R[k] * keep
                G[k] = cg * ca + G[k] * keep
                B[k] = cb * ca + B[k] * keep
                A[k] = ca + A[k] * keep

    def rgba_rows(self):
        s, n = self.ss, self.ss * self.ss
        rows = []
        for y in range(self.h):
            row = bytearray()
            for x in range(self.w):
                r = g = b = a = 0.0
                for j in range(y * s, y * s + s):
                    base = j * self.W + x * s
                    for k in range(base, base + s):
                        r += self.r[k]
                        g += self.g[k]
                        b += self.b[k]
                        a += self.a[k]
                a /= n
                if a > 0:
                    r, g, b = r / n / a, g / n / a, b / n / a
                row += bytes((byte(r), byte(g), byte(b), byte(a)))
            rows.append(bytes(row))
        return rows


def byte(v):
    return max(0, min(255, int(round(v * 255))))


def write_png(path, w, h, rows):
    # Each row takes the filter (none, sub or up) that leaves the smallest bytes, as encoders commonly do.
    raw = bytearray()
    prev = bytes(len(rows[0]))
    for row in rows:
        sub = bytes((row[i] - (row[i - 4] if i >= 4 else 0)) & 255 for i in range(len(row)))
        up = bytes((row[i] - prev[i]) & 255 for i in range(len(row)))
        cost = lambda data: sum(v if v < 128 else 256 - v for v in data)
        kind, data = min(((0, row), (1, sub), (2, up)), key=lambda c: cost(c[1]))
        raw.append(kind)
        raw += data
        prev = row

    def chunk(tag, data):
        return struct.pack(">I", len(data)) + tag + data + struct.pack(">I", zlib.crc32(tag + data) & 0xFFFFFFFF)
    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(raw), 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(png)


# ---------------------------------------------------------------------------------------------------
# Paints and the palette.


def vgrad(y0, y1, top, bottom):
    def paint(x, y):
        t = max(0.0, min(1.0, (y - y0) / max(1e-6, y1 - y0)))
        return tuple(top[i] + (bottom[i] - top[i]) * t for i in range(4))
    return paint


def shade(c, f, a=None):
    return (min(1.0, c[0] * f), min(1.0, c[1] * f), min(1.0, c[2] * f), c[3] if a is None else a)


def mix(c, d, t):
    return tuple(c[i] + (d[i] - c[i]) * t for i in range(4))


WHITE = (1, 1, 1, 1)
INK = (0.04, 0.05, 0.07, 1)
STEEL = (0.36, 0.40, 0.45, 1)
BLUE = (0.18, 0.46, 0.84, 1)
GREEN = (0.22, 0.62, 0.26, 1)
RED = (0.78, 0.20, 0.16, 1)
GOLD = (1.0, 0.78, 0.22, 1)
AMBER = (1.0, 0.60, 0.12, 1)
CYAN = (0.45, 0.80, 0.95, 1)
PANEL = (0.06, 0.08, 0.11, 1)

# ---------------------------------------------------------------------------------------------------
# A stroke alphabet on a 4 by 6 grid, for the few words the pictures carry.

GLYPHS = {
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.7, 4), (3.3, 4)]],
    "B": [[(0, 3), (0, 0), (3, 0), (4, 0.8), (4, 2.2), (3, 3), (0, 3), (0, 6), (3, 6), (4, 5.2), (4, 3.8), (3, 3)]],
    "C": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 5), (1, 6), (3, 6), (4, 5)]],
    "D": [[(0, 0), (0, 6), (2.5, 6), (4, 4.5), (4, 1.5), (2.5, 0), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "I": [[(1, 0), (1, 6)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3.5), (4, 0), (4, 6)]],
    "N": [[(0, 6), (0, 0), (4, 6), (4, 0)]],
    "O": [[(1, 0), (3, 0), (4, 1), (4, 5), (3, 6), (1, 6), (0, 5), (0, 1), (1, 0)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2), (3, 3), (0, 3)], [(2, 3), (4, 6)]],
    "S": [[(4, 1), (3, 0), (1, 0), (0, 1), (0, 2), (1, 3), (3, 3), (4, 4), (4, 5), (3, 6), (1, 6), (0, 5)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "U": [[(0, 0), (0, 5), (1, 6), (3, 6), (4, 5), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Y": [[(0, 0), (2, 3), (4, 0)], [(2, 3), (2, 6)]],
    "2": [[(0, 1), (1, 0), (3, 0), (4, 1), (4, 2), (0, 6), (4, 6)]],
}
WIDTHS = {"I": 2}


def word_strokes(text, cx, cy, height, width):
    """Strokes of text centred on (cx, cy), letters height tall, lines width wide."""
    u = height / 6
    advance = [(WIDTHS.get(ch, 4) + 1.6) * u if ch != " " else 3 * u for ch in text]
    x = cx - (sum(advance) - 1.6 * u) / 2
    out = []
    for ch, adv in zip(text, advance):
        for line in GLYPHS.get(ch, []):
            out += polyline([(x + px * u, cy - height / 2 + py * u) for px, py in line], width)
        x += adv
    return out


def lettering(pic, text, cx, cy, height, width, colour=WHITE, outline=INK):
    pic.fill(word_strokes(text, cx, cy + height * 0.05, height, width + max(2.0, width * 0.7)), shade(outline, 1, 0.85))
    pic.fill(word_strokes(text, cx, cy, height, width), colour)


# ---------------------------------------------------------------------------------------------------
# The pictures.

BORDERS = {}


def button(w, h, colour, r=16, border=None):
    """A rounded button: darker outline, vertical gradient, a lighter top edge."""
    p = Picture(w, h)
    p.fill([rrect(0.5, 0.5, w - 0.5, h - 0.5, r)], shade(colour, 0.32))
    p.fill([rrect(2.5, 2.5, w - 2.5, h - 2.5, r - 2)], vgrad(2, h - 2, shade(colour, 1.25), shade(colour, 0.72)))
    p.fill([rrect(2.5, 2.5, w - 2.5, h * 0.5, r - 2)], (1, 1, 1, 0.10))
    p.fill([rrect(2.5, 2.5, w - 2.5, h - 2.5, r - 2)], shade(colour, 1.6, 0.9), sub=[rrect(2.5, 5, w - 2.5, h - 2.5, r - 2)])
    p.fill([rrect(2.5, h - 6, w - 2.5, h - 2.5, r - 2)], (0, 0, 0, 0.18), sub=[rrect(2.5, 2.5, w - 2.5, h - 5, r - 2)])
    return p


def plain_button(name, colour):
    out = button(128, 64, colour, r=18)
    BORDERS[name] = [24, 24, 24, 24]
    return out


def icon_button(colour, draw, w=200, h=80):
    """A button that carries its own sign instead of a label: drawn at its usual aspect, not sliced."""
    p = button(w, h, colour, r=20)
    draw(p, w / 2, h / 2, h)
    return p


def sign(p, shapes, colour=WHITE):
    # A dark edge under white signs keeps them readable on every button colour.
    p.fill(shapes, shade(INK, 1, 0.35))
    p.fill(shapes, colour)


def house(p, cx, cy, s):
    u = s * 0.13
    sign(p, [poly([(cx - 3.2 * u, cy - 0.3 * u), (cx, cy - 3.2 * u), (cx + 3.2 * u, cy - 0.3 * u)]),
             rrect(cx - 2.2 * u, cy - 0.8 * u, cx + 2.2 * u, cy + 2.6 * u, 0.3 * u),
             rrect(cx + 1.2 * u, cy - 3 * u, cx + 2 * u, cy - 1 * u)])
    p.fill([rrect(cx - 0.7 * u, cy + 0.6 * u, cx + 0.7 * u, cy + 2.6 * u, 0.3 * u)], shade(INK, 1, 0.55))


def circular_arrow(p, cx, cy, s):
    r = s * 0.27
    w = s * 0.09
    head = [(cx + r * math.cos(math.radians(-40)) + dx, cy + r * math.sin(math.radians(-40)) + dy)
            for dx, dy in ((-w * 1.9, -w * 0.9), (w * 1.3, -w * 1.7), (w * 0.9, w * 1.6))]
    sign(p, [ring(cx, cy, r - w / 2, r + w / 2, 10, 300), poly(head)])


def play(p, cx, cy, s, colour=WHITE):
    u = s * 0.26
    sign(p, [poly([(cx - 0.8 * u, cy - u), (cx + 1.1 * u, cy), (cx - 0.8 * u, cy + u)])], colour)


def next_arrow(p, cx, cy, s):
    u = s * 0.22
    sign(p, [poly([(cx - 1.6 * u, cy - u), (cx + 0.2 * u, cy), (cx - 1.6 * u, cy + u)]),
             poly([(cx - 0.2 * u, cy - u), (cx + 1.6 * u, cy), (cx - 0.2 * u, cy + u)])])


def cross(p, cx, cy, s, w):
    u = s * 0.2
    sign(p, [seg((cx - u, cy - u), (cx + u, cy + u), w), seg((cx + u, cy - u), (cx - u, cy + u), w)])


def hit_marker(size=96):
    # Four short strokes around the crosshair's centre, leaving it clear: a shot that landed.
    p = Picture(size, size)
    c, a, b = size / 2, size * 0.16, size * 0.42
    strokes = [seg((c + dx * a, c + dy * a), (c + dx * b, c + dy * b), size * 0.07) for dx in (-1, 1) for dy in (-1, 1)]
    p.fill(strokes, (0.1, 0.1, 0.1, 0.6))
    inner = [seg((c + dx * a, c + dy * a), (c + dx * b, c + dy * b), size * 0.04) for dx in (-1, 1) for dy in (-1, 1)]
    p.fill(inner, WHITE)
    return p


def star(name=None, size=128):
    p = Picture(size, size)
    c = size / 2
    pts = star_points(c, c * 1.04, c * 0.96, c * 0.42)
    p.fill([poly(pts)], (0.35, 0.2, 0.02, 1))
    inner = star_points(c, c * 1.04, c * 0.84, c * 0.36)
    p.fill([poly(inner)], vgrad(c * 0.2, c * 1.8, (1, 0.93, 0.45, 1), (0.95, 0.55, 0.08, 1)))
    # The facets of a pressed metal star: the left half of each point catches the light.
    for i in range(5):
        tip = inner[2 * i]
        left = inner[(2 * i - 1) % 10]
        p.fill([poly([(c, c * 1.04), tip, left])], (1, 1, 0.8, 0.22))
    return p


def padlock(size=128):
    p = Picture(size, size)
    u = size / 16
    p.fill([ring(8 * u, 6.5 * u, 2.6 * u, 4.2 * u, 180, 360), rrect(3.8 * u, 6.3 * u, 5.4 * u, 8 * u),
            rrect(10.6 * u, 6.3 * u, 12.2 * u, 8 * u)], (0.16, 0.17, 0.2, 1))
    p.fill([ring(8 * u, 6.5 * u, 3.0 * u, 3.8 * u, 180, 360), rrect(4.2 * u, 6.3 * u, 5.0 * u, 8 * u),
            rrect(11.0 * u, 6.3 * u, 11.8 * u, 8 * u)], vgrad(2 * u, 8 * u, (0.85, 0.87, 0.9, 1), (0.5, 0.53, 0.58, 1)))
    p.fill([rrect(2.2 * u, 7.2 * u, 13.8 * u, 15.2 * u, 1.6 * u)], (0.25, 0.16, 0.04, 1))
    p.fill([rrect(2.9 * u, 7.9 * u, 13.1 * u, 14.5 * u, 1.1 * u)], vgrad(8 * u, 14.5 * u, (1, 0.82, 0.3, 1), (0.78, 0.5, 0.1, 1)))
    p.fill([rrect(2.9 * u, 7.9 * u, 13.1 * u, 8.8 * u, 0.4 * u)], (1, 0.95, 0.7, 0.6))
    p.fill([ellipse(8 * u, 10.6 * u, 1.1 * u), poly([(7.4 * u, 11 * u), (8.6 * u, 11 * u), (9 * u, 13.2 * u), (7 * u, 13.2 * u)])],
           (0.2, 0.12, 0.03, 1))
    return p


def round_hud(size, colour, alpha=0.55, rim=(1, 1, 1, 0.8)):
    """A round HUD button: dark glass with a bright rim."""
    p = Picture(size, size)
    c = size / 2
    p.fill([ellipse(c, c, c - 1)], shade(INK, 1, alpha))
    p.fill([ellipse(c, c, c - 4)], vgrad(0, size, shade(colour, 1.0, alpha), shade(colour, 0.45, alpha)))
    p.fill([ring(c, c, c - 5, c - 1.5)], rim)
    return p


def health_icon(size=128):
    p = round_hud(size, (0.5, 0.12, 0.1, 1))
    c, u = size / 2, size / 16
    arms = [rrect(c - 1.6 * u, c - 4.6 * u, c + 1.6 * u, c + 4.6 * u, 0.6 * u),
            rrect(c - 4.6 * u, c - 1.6 * u, c + 4.6 * u, c + 1.6 * u, 0.6 * u)]
    p.fill([rrect(c - 2.1 * u, c - 5.1 * u, c + 2.1 * u, c + 5.1 * u, u), rrect(c - 5.1 * u, c - 2.1 * u, c + 5.1 * u, c + 2.1 * u, u)],
           (0.3, 0.02, 0.02, 1))
    p.fill(arms, vgrad(c - 5 * u, c + 5 * u, (1, 0.45, 0.4, 1), (0.85, 0.1, 0.08, 1)))
    return p


def ammo_icon(size=128):
    p = round_hud(size, (0.45, 0.36, 0.12, 1))
    u = size / 16
    for dx in (-3.2, 0, 3.2):
        x = size / 2 + dx * u
        p.fill([rrect(x - 1.5 * u, 4 * u - 0.4 * u, x + 1.5 * u, 13 * u, 0.6 * u)], shade(INK, 1, 0.6))
        p.fill([ellipse(x, 6.5 * u, 1.1 * u, 2.6 * u)], vgrad(3.5 * u, 7 * u, (1, 0.82, 0.55, 1), (0.78, 0.45, 0.2, 1)))
        p.fill([rrect(x - 1.1 * u, 7.2 * u, x + 1.1 * u, 12.5 * u, 0.2 * u)], vgrad(7 * u, 12.5 * u, (1, 0.88, 0.4, 1), (0.8, 0.58, 0.12, 1)))
        p.fill([rrect(x - 1.1 * u, 11.6 * u, x + 1.1 * u, 12.5 * u, 0.2 * u)], (0.55, 0.38, 0.1, 1))
        p.fill([rrect(x - 0.7 * u, 7.6 * u, x - 0.25 * u, 11.3 * u)], (1, 1, 0.85, 0.45))
    return p


def grenade_icon(size=128):
    p = round_hud(size, (0.22, 0.35, 0.18, 1))
    c, u = size / 2, size / 16
    p.fill([ellipse(c, c + 1.2 * u, 3.9 * u, 4.5 * u), rrect(c - 1.6 * u, c - 4.6 * u, c + 1.6 * u, c - 2.6 * u, 0.4 * u)], (0.05, 0.08, 0.04, 1))
    p.fill([ellipse(c, c + 1.2 * u, 3.4 * u, 4.0 * u)], vgrad(c - 3 * u, c + 5 * u, (0.55, 0.7, 0.38, 1), (0.22, 0.32, 0.14, 1)))
    for k in (-1, 0, 1):
        p.fill([rrect(c - 3.4 * u, c + 1.2 * u + k * 1.8 * u - 0.2 * u, c + 3.4 * u, c + 1.2 * u + k * 1.8 * u + 0.2 * u)],
               (0.1, 0.16, 0.07, 0.8))
    p.fill([rrect(c - 1.2 * u, c - 4.3 * u, c + 1.2 * u, c - 2.8 * u, 0.3 * u)], (0.72, 0.74, 0.76, 1))
    p.fill(polyline([(c + 1.2 * u, c - 3.6 * u), (c + 3.6 * u, c - 4.6 * u), (c + 4.6 * u, c - 2.6 * u)], 0.7 * u), (0.85, 0.86, 0.88, 1))
    p.fill([ring(c - 2.2 * u, c - 5.2 * u, 0.6 * u, 1.2 * u)], (0.85, 0.86, 0.88, 1))
    p.fill([ellipse(c - 1.3 * u, c - 0.5 * u, 0.9 * u, 1.5 * u)], (1, 1, 1, 0.25))
    return p


def pause_icon(size=128):
    p = round_hud(size, STEEL)
    c, u = size / 2, size / 16
    sign(p, [rrect(c - 3.2 * u, c - 4 * u, c - 1 * u, c + 4 * u, 0.5 * u), rrect(c + 1 * u, c - 4 * u, c + 3.2 * u, c + 4 * u, 0.5 * u)])
    return p


def video_icon(w=150, h=96):
    # Used both square (HUD) and wide (offer panels): an in-between aspect keeps either stretch small.
    p = button(w, h, (0.85, 0.45, 0.1, 1), r=22)
    cx, cy, u = w / 2, h / 2, h / 16
    sign(p, [rrect(cx - 5.6 * u, cy - 3.4 * u, cx + 2.2 * u, cy + 3.4 * u, 1.0 * u),
             poly([(cx + 2.6 * u, cy - 0.8 * u), (cx + 5.8 * u, cy - 3.2 * u), (cx + 5.8 * u, cy + 3.2 * u), (cx + 2.6 * u, cy + 0.8 * u)])])
    p.fill([poly([(cx - 3.2 * u, cy - 1.9 * u), (cx - 0.1 * u, cy), (cx - 3.2 * u, cy + 1.9 * u)])], (0.85, 0.45, 0.1, 1))
    return p


def marker_arrow(size=96):
    # Near white: the scene tints it.
    p = Picture(size, size)
    c, u = size / 2, size / 16
    pts = [(c, 1.5 * u), (c + 6 * u, 12.5 * u), (c, 9.6 * u), (c - 6 * u, 12.5 * u)]
    p.fill([poly([(x, y + 0.8 * u) for x, y in pts])], (0, 0, 0, 0.45))
    p.fill([poly(pts)], (1, 1, 1, 1))
    p.fill([poly([(c, 1.5 * u), (c, 9.6 * u), (c - 6 * u, 12.5 * u)])], (0.78, 0.8, 0.84, 1))
    return p


def toggle(on, w=128, h=128):
    p = Picture(w, h)
    tw, th = w * 0.9, h * 0.52
    x0, y0 = (w - tw) / 2, (h - th) / 2
    track = (0.2, 0.66, 0.28, 1) if on else (0.3, 0.32, 0.36, 1)
    p.fill([rrect(x0, y0, x0 + tw, y0 + th, th / 2)], shade(track, 0.35))
    p.fill([rrect(x0 + 3, y0 + 3, x0 + tw - 3, y0 + th - 3, th / 2 - 3)], vgrad(y0, y0 + th, shade(track, 0.7), shade(track, 1.2)))
    kx = x0 + tw - th / 2 if on else x0 + th / 2
    ky = y0 + th / 2
    p.fill([ellipse(kx, ky + 2, th / 2 - 2)], (0, 0, 0, 0.35))
    p.fill([ellipse(kx, ky, th / 2 - 4)], vgrad(ky - th / 2, ky + th / 2, (1, 1, 1, 1), (0.72, 0.75, 0.8, 1)))
    mark_x = x0 + th * 0.55 if on else x0 + tw - th * 0.55
    if on:
        p.fill([rrect(mark_x - 2.5, ky - th * 0.22, mark_x + 2.5, ky + th * 0.22, 2)], (1, 1, 1, 0.9))
    else:
        p.fill([ring(mark_x, ky, th * 0.14, th * 0.22)], (0.75, 0.78, 0.82, 0.9))
    return p


def auto_shoot(on, size=128):
    colour = (0.95, 0.45, 0.1, 1) if on else STEEL
    p = round_hud(size, colour, alpha=0.8 if on else 0.5, rim=(1, 0.8, 0.4, 1) if on else (1, 1, 1, 0.6))
    c, u = size / 2, size / 16
    ink = WHITE if on else (0.85, 0.87, 0.9, 1)
    shapes = [ring(c, c, 3.2 * u, 4.1 * u), ellipse(c, c, 0.9 * u)]
    for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
        shapes.append(seg((c + dx * 2.2 * u, c + dy * 2.2 * u), (c + dx * 5.6 * u, c + dy * 5.6 * u), 0.9 * u))
    sign(p, shapes, ink)
    if not on:
        p.fill([seg((c - 5 * u, c + 5 * u), (c + 5 * u, c - 5 * u), 1.2 * u)], (0.9, 0.25, 0.2, 0.9))
    return p


def bar(colour, w=128, h=24):
    """A bar for filled images: the fill crops it from its origin, so nothing at the ends needs keeping."""
    p = Picture(w, h)
    p.fill([rrect(0, 0, w, h, 3)], vgrad(0, h, shade(colour, 1.0), shade(colour, 0.82)))
    p.fill([rrect(0, 1.5, w, h * 0.42, 2)], (1, 1, 1, 0.22))
    p.fill([rrect(0, h - 3, w, h)], (0, 0, 0, 0.08))
    return p


def panel_frame(size=96):
    p = Picture(size, size)
    s = size
    p.fill([rrect(1, 1, s - 1, s - 1, 14)], vgrad(0, s, (0.09, 0.12, 0.16, 0.9), (0.04, 0.05, 0.08, 0.92)))
    p.fill([rrect(4, 4, s - 4, s - 4, 11)], (0.55, 0.8, 0.95, 0.95), sub=[rrect(6, 6, s - 6, s - 6, 9)])
    p.fill([rrect(1, 1, s - 1, s - 1, 14)], (0, 0, 0, 0.6), sub=[rrect(2, 2, s - 2, s - 2, 13)])
    # Corner brackets, inside the border so slicing keeps them whole.
    for fx, fy in ((0, 0), (1, 0), (0, 1), (1, 1)):
        x = 9 if fx == 0 else s - 9
        y = 9 if fy == 0 else s - 9
        dx = 1 if fx == 0 else -1
        dy = 1 if fy == 0 else -1
        p.fill(polyline([(x + dx * 11, y), (x, y), (x, y + dy * 11)], 2.4), (1, 0.78, 0.3, 0.95))
    BORDERS["PanelFrame"] = [24, 24, 24, 24]
    return p


def highlight_frame(size=96):
    # A selection ring around an item's button: near white so the scene tints it, open in the middle
    # so the button and its label show through.
    p = Picture(size, size)
    s = size
    p.fill([rrect(1, 1, s - 1, s - 1, 16)], (0, 0, 0, 0.45), sub=[rrect(8, 8, s - 8, s - 8, 10)])
    p.fill([rrect(3, 3, s - 3, s - 3, 14)], (1, 1, 1, 1), sub=[rrect(7, 7, s - 7, s - 7, 11)])
    p.fill([rrect(3, 3, s - 3, s / 2, 14)], (1, 1, 1, 0.25), sub=[rrect(7, 7, s - 7, s - 7, 11)])
    BORDERS["HighlightFrame"] = [20, 20, 20, 20]
    return p


def card(name, top, bottom, frame, size=96, border=26):
    p = Picture(size, size)
    s = size
    p.fill([rrect(0.5, 0.5, s - 0.5, s - 0.5, 14)], shade(INK, 1, 0.95))
    p.fill([rrect(2.5, 2.5, s - 2.5, s - 2.5, 12)], vgrad(2, s - 2, top, bottom))
    p.fill([rrect(5, 5, s - 5, s - 5, 9)], frame, sub=[rrect(7, 7, s - 7, s - 7, 7)])
    p.fill([rrect(2.5, 2.5, s - 2.5, s - 2.5, 12)], (1, 1, 1, 0.25), sub=[rrect(2.5, 4.5, s - 2.5, s - 2.5, 12)])
    BORDERS[name] = [border, border, border, border]
    return p


def day_claim(size=96):
    # Lies over the day's card and its texts: a glowing gold frame with a faint wash, open in the middle.
    p = Picture(size, size)
    s = size
    p.fill([rrect(2, 2, s - 2, s - 2, 13)], (1, 0.8, 0.25, 0.12))
    p.fill([rrect(0.5, 0.5, s - 0.5, s - 0.5, 14)], (1, 0.75, 0.2, 0.35), sub=[rrect(7, 7, s - 7, s - 7, 8)])
    p.fill([rrect(2.5, 2.5, s - 2.5, s - 2.5, 12)], (1, 0.86, 0.35, 1), sub=[rrect(6, 6, s - 6, s - 6, 9)])
    BORDERS["DayClaim"] = [26, 26, 26, 26]
    return p


def day_claimed(w=115, h=160):
    # Lies over a day already taken: its card dimmed, a green check mark on top.
    p = Picture(w, h)
    p.fill([rrect(2, 2, w - 2, h - 2, 10)], (0.02, 0.03, 0.05, 0.6))
    cx, cy, u = w / 2, h / 2, w / 16
    p.fill([ellipse(cx, cy, 5.6 * u)], (0.05, 0.2, 0.06, 1))
    p.fill([ellipse(cx, cy, 5.0 * u)], vgrad(cy - 5 * u, cy + 5 * u, (0.4, 0.85, 0.4, 1), (0.12, 0.5, 0.16, 1)))
    check = [(cx - 2.6 * u, cy + 0.2 * u), (cx - 0.7 * u, cy + 2.2 * u), (cx + 2.8 * u, cy - 2.0 * u)]
    p.fill(polyline([(x, y + 0.4 * u) for x, y in check], 1.6 * u), (0, 0, 0, 0.35))
    p.fill(polyline(check, 1.4 * u), WHITE)
    return p


def banner(text, colour, w=600, h=100):
    """A ribbon with folded ends and its words."""
    p = Picture(w, h, ss=3)
    dark = shade(colour, 0.45)
    for side in (-1, 1):
        x_in, x_out = (w / 2 + side * (w / 2 - 70)), (w / 2 + side * (w / 2 - 2))
        tail = [(x_in, 26), (x_out, 26), (x_out - side * 26, 56), (x_out, 86), (x_in, 86)]
        p.fill([poly(tail)], vgrad(26, 86, shade(colour, 0.75), shade(colour, 0.5)))
        p.fill([poly([(w / 2 + side * (w / 2 - 70), 74), (w / 2 + side * (w / 2 - 96), 86), (w / 2 + side * (w / 2 - 70), 86)])], dark)
    p.fill([rrect(60, 10, w - 60, 76, 4)], shade(colour, 0.4))
    p.fill([rrect(63, 13, w - 63, 73, 3)], vgrad(13, 73, shade(colour, 1.3), shade(colour, 0.8)))
    p.fill([rrect(63, 13, w - 63, 20, 3)], (1, 1, 1, 0.3))
    p.fill([rrect(63, 17, w - 63, 69)], (1, 1, 1, 0.35), sub=[rrect(63, 19, w - 63, 67)])
    lettering(p, text, w / 2, 43, 32, 5.2)
    return p


# ---------------------------------------------------------------------------------------------------
# Full-screen pictures: dusk over a city and its works.


def sky(p, stops):
    h = p.h

    def paint(x, y):
        t = y / h
        for (t0, c0), (t1, c1) in zip(stops, stops[1:]):
            if t <= t1:
                return mix(c0, c1, (t - t0) / max(1e-6, t1 - t0))
        return stops[-1][1]
    p.fill([rrect(0, 0, p.w, p.h)], paint)


def skyline(p, rnd, base, lo, hi, min_w, max_w, colour, windows=0.0, chimneys=0.0):
    x = -rnd.uniform(0, max_w)
    shapes, lights = [], []
    while x < p.w:
        bw = rnd.uniform(min_w, max_w)
        top = base - rnd.uniform(lo, hi)
        shapes.append(rrect(x, top, x + bw, p.h))
        if rnd.random() < chimneys:
            cx = x + rnd.uniform(0.2, 0.8) * bw
            shapes.append(rrect(cx - 2, top - rnd.uniform(12, 30), cx + 2, top))
        if rnd.random() < chimneys * 0.5:
            shapes.append(ellipse(x + bw / 2, top, bw * 0.45, bw * 0.3))
        if windows:
            for wy in range(int(top) + 4, int(base), 6):
                for wx in range(int(x) + 3, int(x + bw) - 3, 5):
                    if rnd.random() < windows:
                        lights.append(rrect(wx, wy, wx + 2, wy + 2.5))
        x += bw + rnd.uniform(0, 6)
    p.fill(shapes, colour)
    if lights:
        p.fill(lights, (1, 0.72, 0.35, 0.75))


def crane(p, x, base, height, reach, colour):
    shapes = [rrect(x - 2.5, base - height, x + 2.5, base), rrect(x - reach * 0.3, base - height - 3, x + reach, base - height),
              seg((x, base - height - 14), (x + reach * 0.9, base - height - 1), 1.2),
              seg((x, base - height - 14), (x - reach * 0.3, base - height - 1), 1.2),
              rrect(x - 1, base - height - 15, x + 1, base - height)]
    shapes += [seg((x - 2.5, base - height + k * 12), (x + 2.5, base - height + k * 12 + 12), 0.8) for k in range(int(height / 12))]
    shapes.append(rrect(x + reach * 0.7 - 0.6, base - height, x + reach * 0.7 + 0.6, base - height + 30))
    p.fill(shapes, colour)


def robot(p, cx, base, s, colour, eye=(1, 0.2, 0.1, 1)):
    """A walking robot's silhouette, s tall."""
    u = s / 20
    shapes = [rrect(cx - 3 * u, base - 20 * u, cx + 3 * u, base - 16.5 * u, 1.2 * u),
              rrect(cx - 5.5 * u, base - 16 * u, cx + 5.5 * u, base - 9 * u, 1.5 * u),
              rrect(cx - 4 * u, base - 9.5 * u, cx + 4 * u, base - 7.5 * u, 0.8 * u),
              rrect(cx - 8 * u, base - 15.5 * u, cx - 5 * u, base - 13 * u, 1 * u),
              rrect(cx + 5 * u, base - 15.5 * u, cx + 8 * u, base - 13 * u, 1 * u),
              seg((cx - 7 * u, base - 14 * u), (cx - 8 * u, base - 9 * u), 2.2 * u),
              seg((cx + 7 * u, base - 14 * u), (cx + 10 * u, base - 10.5 * u), 2.2 * u),
              rrect(cx + 9 * u, base - 11.5 * u, cx + 15 * u, base - 10 * u, 0.5 * u),
              seg((cx - 2.5 * u, base - 8 * u), (cx - 4 * u, base - 4 * u), 2.4 * u),
              seg((cx - 4 * u, base - 4 * u), (cx - 3.5 * u, base), 2.2 * u),
              seg((cx + 2.5 * u, base - 8 * u), (cx + 4.5 * u, base - 4.5 * u), 2.4 * u),
              seg((cx + 4.5 * u, base - 4.5 * u), (cx + 6 * u, base), 2.2 * u),
              rrect(cx - 5.5 * u, base - 0.8 * u, cx - 1.5 * u, base + 0.2 * u, 0.3 * u),
              rrect(cx + 4 * u, base - 0.8 * u, cx + 8 * u, base + 0.2 * u, 0.3 * u),
              seg((cx + 1.5 * u, base - 20 * u), (cx + 2.5 * u, base - 23 * u), 0.4 * u)]
    p.fill(shapes, colour)
    p.fill([rrect(cx - 1.8 * u, base - 19 * u, cx + 2.2 * u, base - 18 * u, 0.4 * u)], eye)
    p.fill([ellipse(cx + 0.2 * u, base - 18.5 * u, 4 * u, 1.6 * u)], shade(eye, 1, 0.18))


def vignette(p, strength):
    cx, cy = p.w / 2, p.h / 2

    def paint(x, y):
        d = ((x - cx) / cx) ** 2 + ((y - cy) / cy) ** 2
        return (0, 0, 0, min(1.0, max(0.0, (d - 0.35) * strength)))
    p.fill([rrect(0, 0, p.w, p.h)], paint)


def menu_background(w=480, h=270):
    p = Picture(w, h, ss=2)
    rnd = random.Random(11)
    sky(p, [(0, (0.05, 0.06, 0.16, 1)), (0.35, (0.16, 0.12, 0.3, 1)), (0.62, (0.62, 0.26, 0.3, 1)), (0.74, (0.98, 0.55, 0.25, 1)), (1, (0.2, 0.1, 0.1, 1))])
    p.fill([ellipse(w * 0.7, h * 0.7, 26)], (1, 0.78, 0.45, 0.9))
    p.fill([ellipse(w * 0.7, h * 0.7, 48)], (1, 0.6, 0.3, 0.15))
    for k in range(40):
        p.fill([ellipse(rnd.uniform(0, w), rnd.uniform(0, h * 0.35), rnd.uniform(0.4, 0.8))], (1, 1, 1, rnd.uniform(0.3, 0.8)))
    skyline(p, rnd, h * 0.78, 10, 60, 10, 26, (0.28, 0.14, 0.24, 1), windows=0.06)
    crane(p, w * 0.16, h * 0.8, 110, 70, (0.16, 0.08, 0.14, 1))
    skyline(p, rnd, h * 0.86, 8, 40, 16, 40, (0.12, 0.06, 0.1, 1), windows=0.1, chimneys=0.35)
    p.fill([rrect(0, h * 0.9, w, h)], (0.05, 0.03, 0.05, 1))
    robot(p, w * 0.86, h * 0.92, 90, (0.03, 0.02, 0.03, 1))
    vignette(p, 0.9)
    return p


def loading_screen(w=480, h=270):
    p = Picture(w, h, ss=2)
    rnd = random.Random(23)
    sky(p, [(0, (0.03, 0.05, 0.1, 1)), (0.5, (0.08, 0.14, 0.22, 1)), (0.78, (0.35, 0.3, 0.32, 1)), (1, (0.06, 0.06, 0.08, 1))])
    # Searchlights sweeping the clouds.
    for x0, x1 in ((w * 0.2, w * 0.05), (w * 0.62, w * 0.8)):
        p.fill([poly([(x0 - 3, h * 0.8), (x0 + 3, h * 0.8), (x1 + 30, 0), (x1 - 30, 0)])],
               vgrad(0, h * 0.8, (0.7, 0.85, 1, 0.02), (0.8, 0.9, 1, 0.2)))
    skyline(p, rnd, h * 0.8, 20, 70, 14, 30, (0.1, 0.13, 0.18, 1), windows=0.05, chimneys=0.4)
    crane(p, w * 0.78, h * 0.82, 120, -80 + 160, (0.07, 0.08, 0.12, 1))
    p.fill([rrect(0, h * 0.84, w, h)], (0.03, 0.035, 0.05, 1))
    robot(p, w * 0.3, h * 0.9, 150, (0.015, 0.02, 0.03, 1))
    robot(p, w * 0.58, h * 0.86, 60, (0.04, 0.05, 0.07, 1), eye=(1, 0.3, 0.1, 0.7))
    vignette(p, 1.1)
    # A darker band low in the middle, where the loading text sits.
    p.fill([rrect(0, h * 0.55, w, h * 0.75)], vgrad(h * 0.55, h * 0.75, (0, 0, 0, 0.0), (0, 0, 0, 0.3)))
    return p


def splash(w=480, h=270):
    p = Picture(w, h, ss=2)
    rnd = random.Random(5)
    sky(p, [(0, (0.02, 0.03, 0.07, 1)), (0.55, (0.1, 0.12, 0.22, 1)), (0.8, (0.55, 0.3, 0.2, 1)), (1, (0.05, 0.04, 0.05, 1))])
    cx, cy = w / 2, h * 0.42
    # A targeting reticle behind the title.
    p.fill([ring(cx, cy, 80, 83)], (1, 0.7, 0.3, 0.25))
    p.fill([ring(cx, cy, 100, 101.5, a0, a0 + 60) for a0 in (15, 105, 195, 285)], (1, 0.7, 0.3, 0.3))
    p.fill([rrect(cx - 130, cy - 0.8, cx - 86, cy + 0.8), rrect(cx + 86, cy - 0.8, cx + 130, cy + 0.8)], (1, 0.7, 0.3, 0.35))
    skyline(p, rnd, h * 0.84, 6, 36, 12, 30, (0.08, 0.06, 0.09, 1), windows=0.08, chimneys=0.3)
    p.fill([rrect(0, h * 0.88, w, h)], (0.03, 0.025, 0.035, 1))
    robot(p, w * 0.82, h * 0.9, 70, (0.02, 0.015, 0.02, 1))
    vignette(p, 1.0)
    return p


def alert_vignette(w=256, h=144):
    # White with its alpha rising to the edges: the scene gives the red and the strength.
    p = Picture(w, h, ss=1)
    cx, cy = w / 2, h / 2

    def paint(x, y):
        d = math.sqrt(((x - cx) / cx) ** 2 + ((y - cy) / cy) ** 2)
        return (1, 1, 1, max(0.0, min(1.0, (d - 0.55) / 0.6)) ** 1.5)
    p.fill([rrect(0, 0, w, h)], paint)
    return p


def words_button(colour, text, w=200, h=80):
    return icon_button(colour, lambda p, cx, cy, s: lettering(p, text, cx, cy, s * 0.36, s * 0.075), w, h)


# The ad test content: the house icon ad, the promotion icons of our other games, and the AdMob desktop
# library's native test ad icon and AdChoices mark (textures, written to ../textures/admob).
def app_icon(top, bottom, draw, size=128):
    p = Picture(size, size)
    p.fill([rrect(1, 1, size - 1, size - 1, size * 0.2)], shade(INK, 1, 0.9))
    p.fill([rrect(4, 4, size - 4, size - 4, size * 0.18)], vgrad(4, size - 4, top, bottom))
    draw(p, size / 2, size / 2, size / 16)
    return p


def robot_head(p, cx, cy, u):
    p.fill([rrect(cx - 5 * u, cy - 3.5 * u, cx + 5 * u, cy + 4.5 * u, 1.5 * u)], (0.08, 0.09, 0.11, 1))
    p.fill([rrect(cx - 3.6 * u, cy - 0.8 * u, cx + 3.6 * u, cy + 1.2 * u, 0.8 * u)], (1, 0.2, 0.12, 1))
    p.fill(polyline([(cx, cy - 3.5 * u), (cx + 1.5 * u, cy - 6.5 * u)], 0.7 * u), (0.08, 0.09, 0.11, 1))


def korvane_icon(p, cx, cy, u):
    # A "K" of strokes on the house ad's own colours.
    p.fill(polyline([(cx - 3 * u, cy - 5 * u), (cx - 3 * u, cy + 5 * u)], 2 * u), WHITE)
    p.fill(polyline([(cx + 4 * u, cy - 5 * u), (cx - 2.5 * u, cy + 0.5 * u), (cx + 4 * u, cy + 5 * u)], 2 * u), WHITE)


def chapters_icon(p, cx, cy, u):
    for k, colour in ((-1, GOLD), (1, (1, 1, 1, 1))):
        p.fill([poly(star_points(cx + k * 3 * u, cy + k * 0.5 * u, 4 * u, 1.8 * u))], colour)


def arsenal_icon(p, cx, cy, u):
    p.fill([rrect(cx - 6 * u, cy - 1.5 * u, cx + 5 * u, cy + 0.5 * u, 0.5 * u), rrect(cx - 6 * u, cy - 1.5 * u, cx - 3 * u, cy + 4 * u, 0.8 * u),
            rrect(cx + 1 * u, cy + 0.5 * u, cx + 2.5 * u, cy + 3 * u, 0.3 * u)], (0.1, 0.1, 0.12, 1))
    p.fill([rrect(cx + 5 * u, cy - 1 * u, cx + 7 * u, cy, 0.2 * u)], (0.1, 0.1, 0.12, 1))


def adchoices(size=40):
    p = Picture(size, size)
    c, u = size / 2, size / 16
    p.fill([rrect(0.5, 0.5, size - 0.5, size - 0.5, 3 * u)], (1, 1, 1, 0.9))
    p.fill([poly([(c - 3.5 * u, c - 5 * u), (c + 5 * u, c), (c - 3.5 * u, c + 5 * u)])], (0.0, 0.62, 0.86, 1))
    p.fill([ellipse(c - 1 * u, c, 1.5 * u)], WHITE)
    return p


def make_textures():
    return {
        "admob/native_icon": app_icon((0.95, 0.75, 0.2, 1), (0.85, 0.35, 0.1, 1), robot_head),
        "admob/adchoices": adchoices(),
    }


def make_all():
    pics = {
        "ButtonBlue": plain_button("ButtonBlue", BLUE),
        "ButtonGreen": plain_button("ButtonGreen", GREEN),
        "ButtonGrey": plain_button("ButtonGrey", STEEL),
        "ButtonRed": plain_button("ButtonRed", RED),
        "ButtonRestart": icon_button(STEEL, circular_arrow),
        "ButtonHome": icon_button(BLUE, house),
        "ButtonNext": icon_button(GREEN, next_arrow),
        "ButtonResume": icon_button(GREEN, play, w=240),
        "ButtonClose": icon_button(RED, lambda p, cx, cy, s: cross(p, cx, cy, s, s * 0.13), w=80, h=80),
        "ButtonBuy": words_button(GREEN, "BUY"),
        "ButtonRate": words_button(BLUE, "RATE"),
        "ButtonLater": words_button(STEEL, "LATER"),
        "Button2X": words_button((0.85, 0.55, 0.1, 1), "2X"),
        "PanelFrame": panel_frame(),
        "HighlightFrame": highlight_frame(),
        "LevelCard": card("LevelCard", (0.2, 0.3, 0.42, 1), (0.09, 0.13, 0.2, 1), (0.5, 0.75, 0.95, 0.9)),
        "ChapterCard": card("ChapterCard", (0.22, 0.2, 0.18, 1), (0.08, 0.08, 0.09, 1), (1, 0.7, 0.25, 0.95), border=28),
        "DayCard": card("DayCard", (0.14, 0.22, 0.34, 1), (0.06, 0.09, 0.15, 1), (0.45, 0.7, 0.9, 0.8)),
        "DayClaim": day_claim(),
        "DayClaimed": day_claimed(),
        "Star": star(),
        "Lock": padlock(),
        "HealthIcon": health_icon(),
        "AmmoIcon": ammo_icon(),
        "GrenadeIcon": grenade_icon(),
        "PauseIcon": pause_icon(),
        "VideoIcon": video_icon(),
        "MarkerArrow": marker_arrow(),
        "HitMarker": hit_marker(),
        "ToggleOn": toggle(True),
        "ToggleOff": toggle(False),
        "AutoShootOn": auto_shoot(True),
        "AutoShootOff": auto_shoot(False),
        "ProgressFill": bar(AMBER),
        "HealthFill": bar((0.95, 0.95, 0.95, 1), h=16),
        "MissionCompleteBanner": banner("MISSION COMPLETE", (0.2, 0.55, 0.25, 1)),
        "MissionFailedBanner": banner("MISSION FAILED", (0.7, 0.16, 0.12, 1)),
        "AlertVignette": alert_vignette(),
        "MenuBackground": menu_background(),
        "LoadingScreen": loading_screen(),
        "Splash": splash(),
        "KorvaneIcon": app_icon((0.3, 0.55, 0.95, 1), (0.12, 0.25, 0.6, 1), korvane_icon),
        "KorvanePromoRobots": app_icon((0.55, 0.6, 0.68, 1), (0.2, 0.23, 0.28, 1), robot_head),
        "KorvanePromoChapters": app_icon((0.35, 0.2, 0.5, 1), (0.12, 0.06, 0.2, 1), chapters_icon),
        "KorvanePromoArsenal": app_icon((0.5, 0.62, 0.35, 1), (0.18, 0.25, 0.1, 1), arsenal_icon),
    }
    return pics


def main():
    import argparse
    ap = argparse.ArgumentParser(description="Draws the interface pictures and sprites.json.")
    ap.add_argument("names", nargs="*", help="only these pictures (all when none are named)")
    # The textures go to DIR/../textures, as they lie beside this folder.
    ap.add_argument("--out", default=HERE, help="folder to write into (default: this script's own)")
    args = ap.parse_args()
    only = set(args.names)
    os.makedirs(args.out, exist_ok=True)
    for name, pic in sorted(make_all().items()):
        if only and name not in only:
            continue
        write_png(os.path.join(args.out, name + ".png"), pic.w, pic.h, pic.rgba_rows())
    for name, pic in sorted(make_textures().items()):
        if only and name not in only:
            continue
        path = os.path.join(args.out, "..", "textures", name + ".png")
        os.makedirs(os.path.dirname(path), exist_ok=True)
        write_png(path, pic.w, pic.h, pic.rgba_rows())
    with open(os.path.join(args.out, "sprites.json"), "w") as f:
        f.write("{\n" + ",\n".join(f'  "{k}": {{"border": {json.dumps(v)}}}' for k, v in sorted(BORDERS.items())) + "\n}\n")


if __name__ == "__main__":
    main()
