#!/usr/bin/env python3
"""Builds the game's 3D models (NAME.glb, glTF 2.0 binary for every model of MODELS): low-poly bodies put
together from boxes, tapered boxes and prisms with flat per-face normals, each part given a material and
weighted to a bone of the model's skeleton (rigidly, or half to the parent bone at a joint), with the
model's animation clips. Metres, right-handed, +Y up, the model facing +Z (so its right hand is on the
-X side), feet on y = 0. The guns are static meshes with no skeleton: their origin is the top of the
pistol grip, where the right hand holds them, and the muzzle points along +Z. Our own work, under the project's licence; run it again to remake them:
python3 assets/models/make_models.py"""
import argparse
import json
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

# ---------------------------------------------------------------------------------------------------
# Vectors (3-tuples) and quaternions (x, y, z, w, as glTF stores them).

IDENTITY = (0.0, 0.0, 0.0, 1.0)


def add(a, b):
    return (a[0] + b[0], a[1] + b[1], a[2] + b[2])


def sub(a, b):
    return (a[0] - b[0], a[1] - b[1], a[2] - b[2])


def mul(a, s):
    return (a[0] * s, a[1] * s, a[2] * s)


def dot(a, b):
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]


def cross(a, b):
    return (a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0])


def norm(a):
    n = math.sqrt(dot(a, a))
    return (a[0] / n, a[1] / n, a[2] / n)


def quat_axis(axis, degrees):
    axis, h = norm(axis), math.radians(degrees) / 2
    s = math.sin(h)
    return (axis[0] * s, axis[1] * s, axis[2] * s, math.cos(h))


def quat_mul(a, b):
    ax, ay, az, aw = a
    bx, by, bz, bw = b
    return (aw * bx + ax * bw + ay * bz - az * by,
            aw * by - ax * bz + ay * bw + az * bx,
            aw * bz + ax * by - ay * bx + az * bw,
            aw * bw - ax * bx - ay * by - az * bz)


def quat_conj(q):
    return (-q[0], -q[1], -q[2], q[3])


def quat_unit(q):
    n = math.sqrt(sum(c * c for c in q))
    return tuple(c / n for c in q)


def rotate(q, v):
    p = quat_mul(quat_mul(q, (v[0], v[1], v[2], 0.0)), quat_conj(q))
    return (p[0], p[1], p[2])


def turn(x=0.0, y=0.0, z=0.0):
    """Degrees about X, then Y, then Z, each about the axes as they stand after the one before."""
    return quat_mul(quat_mul(quat_axis((0, 1, 0), y), quat_axis((1, 0, 0), x)), quat_axis((0, 0, 1), z))


def quat_from_axes(xa, ya, za):
    """The rotation taking the unit axes to the given orthonormal, right-handed ones."""
    m00, m01, m02 = xa[0], ya[0], za[0]
    m10, m11, m12 = xa[1], ya[1], za[1]
    m20, m21, m22 = xa[2], ya[2], za[2]
    tr = m00 + m11 + m22
    if tr > 0:
        s = math.sqrt(tr + 1.0) * 2
        q = ((m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, s / 4)
    elif m00 > m11 and m00 > m22:
        s = math.sqrt(1.0 + m00 - m11 - m22) * 2
        q = (s / 4, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s)
    elif m11 > m22:
        s = math.sqrt(1.0 + m11 - m00 - m22) * 2
        q = ((m01 + m10) / s, s / 4, (m12 + m21) / s, (m02 - m20) / s)
    else:
        s = math.sqrt(1.0 + m22 - m00 - m11) * 2
        q = ((m02 + m20) / s, (m12 + m21) / s, s / 4, (m10 - m01) / s)
    return quat_unit(q)


def slerp(a, b, t):
    d = sum(x * y for x, y in zip(a, b))
    if d < 0:
        b, d = tuple(-c for c in b), -d
    if d > 0.9995:
        return quat_unit(tuple(x + (y - x) * t for x, y in zip(a, b)))
    th = math.acos(d)
    sa, sb = math.sin((1 - t) * th) / math.sin(th), math.sin(t * th) / math.sin(th)
    return tuple(x * sa + y * sb for x, y in zip(a, b))


def f32(v):
    return struct.unpack("<f", struct.pack("<f", v))[0]


def tidy(v):
    """Rounded as the file keeps it, and never -0.0, so the JSON reads the same on every run."""
    return round(v, 6) + 0.0


# ---------------------------------------------------------------------------------------------------
# Shapes: lists of flat faces, each a convex polygon of points. The builders below do not care about
# winding: outward() turns every face to face away from the shape's middle, which suits convex shapes.


def newell(face):
    n = [0.0, 0.0, 0.0]
    for i, a in enumerate(face):
        b = face[(i + 1) % len(face)]
        n[0] += (a[1] - b[1]) * (a[2] + b[2])
        n[1] += (a[2] - b[2]) * (a[0] + b[0])
        n[2] += (a[0] - b[0]) * (a[1] + b[1])
    return norm(tuple(n))


def outward(faces):
    pts = [p for f in faces for p in f]
    mid = mul((sum(p[0] for p in pts), sum(p[1] for p in pts), sum(p[2] for p in pts)), 1.0 / len(pts))
    out = []
    for f in faces:
        c = mul((sum(p[0] for p in f), sum(p[1] for p in f), sum(p[2] for p in f)), 1.0 / len(f))
        out.append(f if dot(newell(f), sub(c, mid)) > 0 else f[::-1])
    return out


def tapered(y0, y1, bottom, top):
    """A box whose bottom (at y0) and top (at y1) are rectangles (centre x, centre z, width, depth)."""
    def rect(y, r):
        cx, cz, w, d = r
        return [(cx - w / 2, y, cz - d / 2), (cx + w / 2, y, cz - d / 2),
                (cx + w / 2, y, cz + d / 2), (cx - w / 2, y, cz + d / 2)]
    b, t = rect(y0, bottom), rect(y1, top)
    sides = [[b[i], b[(i + 1) % 4], t[(i + 1) % 4], t[i]] for i in range(4)]
    return outward([b, t] + sides)


def box(centre, size):
    cx, cy, cz = centre
    w, h, d = size
    return tapered(cy - h / 2, cy + h / 2, (cx, cz, w, d), (cx, cz, w, d))


def prism(y0, y1, r0, r1, sides=8, centre=(0.0, 0.0), squash=1.0):
    """A straight or tapered prism along Y, radius r0 at y0 and r1 at y1; squash scales its depth (z)."""
    def ring(y, r):
        return [(centre[0] + r * math.cos(2 * math.pi * (i + 0.5) / sides), y,
                 centre[1] + r * squash * math.sin(2 * math.pi * (i + 0.5) / sides)) for i in range(sides)]
    b, t = ring(y0, r0), ring(y1, r1)
    return outward([b, t] + [[b[i], b[(i + 1) % sides], t[(i + 1) % sides], t[i]] for i in range(sides)])


def dome(y0, rx, ry, rz, rings=3, sides=10):
    """The upper half of an ellipsoid on a flat base at y0, in flat bands."""
    def ring(k):
        a = math.pi / 2 * k / rings
        return [(rx * math.cos(a) * math.cos(2 * math.pi * (i + 0.5) / sides), y0 + ry * math.sin(a),
                 rz * math.cos(a) * math.sin(2 * math.pi * (i + 0.5) / sides)) for i in range(sides)]
    rs = [ring(k) for k in range(rings)]
    top = (0.0, y0 + ry, 0.0)
    faces = [rs[0]]
    for k in range(rings - 1):
        a, b = rs[k], rs[k + 1]
        faces += [[a[i], a[(i + 1) % sides], b[(i + 1) % sides], b[i]] for i in range(sides)]
    faces += [[rs[-1][i], rs[-1][(i + 1) % sides], top] for i in range(sides)]
    return outward(faces)


def slab(outline, x0, x1):
    """A convex side outline of (z, y) points, pushed across from x = x0 to x = x1."""
    n = len(outline)
    turns = []
    for i in range(n):
        (z0, y0), (z1, y1), (z2, y2) = outline[i], outline[(i + 1) % n], outline[(i + 2) % n]
        turns.append((z1 - z0) * (y2 - y1) - (y1 - y0) * (z2 - z1))
    # outward() only suits convex shapes, so a dented outline is a mistake here; either winding will do.
    assert all(t > 0 for t in turns) or all(t < 0 for t in turns), "outline not convex: %s" % (outline,)
    a, b = [(x0, y, z) for z, y in outline], [(x1, y, z) for z, y in outline]
    return outward([a, b] + [[a[i], a[(i + 1) % n], b[(i + 1) % n], b[i]] for i in range(n)])


def rod(z0, z1, r0, r1, y=0.03, x=0.0, sides=8, squash=1.0):
    """A prism along Z, radius r0 at z0 and r1 at z1, its axis at (x, y); squash scales its height."""
    return moved(prism(z0, z1, r0, r1, sides, squash=squash), (x, y, 0.0), quat_axis((1, 0, 0), 90))


def moved(faces, offset=(0.0, 0.0, 0.0), q=IDENTITY):
    """Turned by q about the origin, then moved by offset."""
    return [[add(rotate(q, p), offset) for p in f] for f in faces]


# ---------------------------------------------------------------------------------------------------
# Skeletons and parts.


class Skeleton:
    def __init__(self):
        self.names, self.parents, self.rest_t, self.rest_q = [], [], [], []

    def add(self, name, parent, t, q=IDENTITY):
        # Rounded now, so the inverse bind matrices come from the very values the file holds.
        self.names.append(name)
        self.parents.append(-1 if parent is None else self.names.index(parent))
        self.rest_t.append(tuple(tidy(c) for c in t))
        self.rest_q.append(tuple(tidy(c) for c in quat_unit(q)))

    def index(self, name):
        return self.names.index(name)

    def world(self, name, rotations=None):
        """Where a bone stands (translation, rotation) in the model, at rest or with some rotations."""
        i = self.index(name)
        t, q = self.rest_t[i], (rotations or {}).get(name, self.rest_q[i])
        if self.parents[i] < 0:
            return t, q
        pt, pq = self.world(self.names[self.parents[i]], rotations)
        return add(pt, rotate(pq, t)), quat_mul(pq, q)


class Part:
    """Faces in a bone's own frame, one material; blend > 0 gives the parent bone half of a vertex at the
    joint, fading to none at that distance from it, so the skin bends there instead of tearing."""

    def __init__(self, bone, material, faces, blend=0.0):
        self.bone, self.material, self.faces, self.blend = bone, material, faces, blend


MATERIALS = [  # name, base colour, metallic, roughness
    ("Cloth", (0.30, 0.36, 0.20), 0.0, 0.9),
    ("Vest", (0.22, 0.21, 0.13), 0.0, 0.85),
    ("Skin", (0.80, 0.62, 0.50), 0.0, 0.7),
    ("Helmet", (0.24, 0.28, 0.24), 0.1, 0.6),
    ("Boots", (0.06, 0.06, 0.05), 0.0, 0.75),
    ("Pack", (0.56, 0.50, 0.35), 0.0, 0.9),
    ("GunMetal", (0.12, 0.12, 0.13), 0.8, 0.4),
    ("Polymer", (0.07, 0.07, 0.07), 0.0, 0.8),
    ("Wood", (0.42, 0.26, 0.14), 0.0, 0.7),
    ("Lens", (0.20, 0.35, 0.50), 0.2, 0.1),
]


class Clip:
    """pose(t) gives each moving bone's turn from its rest (a quaternion about its own rest axes) and the
    root's offset from its rest place; a looping clip's last key is its first, so it joins seamlessly."""

    def __init__(self, name, length, loop, pose, rate=30):
        self.name, self.length, self.loop, self.pose, self.rate = name, length, loop, pose, rate


class Model:
    """skeleton None: a static mesh, its parts' bone ignored and their faces already in the model's frame."""

    def __init__(self, name, skeleton, parts, clips):
        self.name, self.skeleton, self.parts, self.clips = name, skeleton, parts, clips


# ---------------------------------------------------------------------------------------------------
# The soldiers' skeleton: hips at 1 m, the chest turned a little to the right behind the rifle, the
# arms baked into holding it at the ready.

UPPER_ARM, FOREARM = 0.33, 0.31
RIGHT_GRIP, LEFT_GRIP = (-0.30, 1.35, 0.30), (-0.05, 1.35, 0.60)


def arm_chain(sk, side, grip, pole):
    """Two-bone reach from the shoulder to the grip, elbow towards pole; each bone's -Y runs down the
    limb and its +Z faces the inside of the elbow's bend."""
    shoulder, chest_q = sk.world(side + "UpperArm")[0], sk.world("Chest")[1]
    d = sub(grip, shoulder)
    dist = math.sqrt(dot(d, d))
    u = mul(d, 1 / dist)
    a = (UPPER_ARM ** 2 - FOREARM ** 2 + dist ** 2) / (2 * dist)
    h = math.sqrt(max(0.0, UPPER_ARM ** 2 - a * a))
    p = norm(sub(pole, mul(u, dot(pole, u))))
    elbow = add(shoulder, add(mul(u, a), mul(p, h)))

    def frame(frm, to):
        y = norm(sub(frm, to))
        z = norm(sub(mul(p, -1), mul(y, dot(mul(p, -1), y))))
        return quat_from_axes(cross(y, z), y, z)
    upper_q, fore_q = frame(shoulder, elbow), frame(elbow, grip)
    i, j, k = sk.index(side + "UpperArm"), sk.index(side + "Forearm"), sk.index(side + "Hand")
    sk.rest_q[i] = tuple(tidy(c) for c in quat_unit(quat_mul(quat_conj(chest_q), upper_q)))
    sk.rest_q[j] = tuple(tidy(c) for c in quat_unit(quat_mul(quat_conj(sk.world(side + "UpperArm")[1]), fore_q)))
    sk.rest_t[j] = (0.0, -UPPER_ARM, 0.0)
    sk.rest_t[k] = (0.0, -FOREARM, 0.0)


def human_skeleton():
    sk = Skeleton()
    sk.add("Hips", None, (0, 1.00, 0))
    sk.add("Spine", "Hips", (0, 0.10, 0), turn(y=-7))
    sk.add("Chest", "Spine", (0, 0.20, 0), turn(y=-8))
    sk.add("Neck", "Chest", (0, 0.28, 0), turn(y=8))
    sk.add("Head", "Neck", (0, 0.10, 0.01), turn(y=7))
    for side, sx in (("Left", 1), ("Right", -1)):
        sk.add(side + "UpperArm", "Chest", (0.215 * sx, 0.25, 0))
        sk.add(side + "Forearm", side + "UpperArm", (0, -UPPER_ARM, 0))
        sk.add(side + "Hand", side + "Forearm", (0, -FOREARM, 0))
    for side, sx in (("Left", 1), ("Right", -1)):
        sk.add(side + "Thigh", "Hips", (0.105 * sx, -0.05, 0))
        sk.add(side + "Shin", side + "Thigh", (0, -0.43, 0.005))
        sk.add(side + "Foot", side + "Shin", (0, -0.42, -0.005))
    # The trigger hand's elbow out and down, the supporting one under the rifle.
    arm_chain(sk, "Right", RIGHT_GRIP, (-0.7, -1.0, -0.2))
    arm_chain(sk, "Left", LEFT_GRIP, (0.15, -1.0, 0.0))
    return sk


# ---------------------------------------------------------------------------------------------------
# The soldier's parts.


def soldier_parts():
    P = Part
    parts = [
        # Pelvis, belt and its pouches.
        P("Hips", "Cloth", tapered(-0.12, 0.10, (0, 0, 0.31, 0.21), (0, 0, 0.34, 0.22))),
        P("Hips", "Vest", box((0, 0.06, 0), (0.36, 0.06, 0.245))),
        P("Hips", "Pack", box((0.12, 0.03, -0.135), (0.09, 0.09, 0.05))),
        P("Hips", "Pack", box((-0.12, 0.03, -0.135), (0.09, 0.09, 0.05))),
        P("Hips", "Vest", box((-0.19, 0.02, 0.03), (0.04, 0.10, 0.10))),
        # Belly and chest, the shoulders narrowing to the neck.
        P("Spine", "Cloth", tapered(-0.03, 0.22, (0, 0, 0.32, 0.21), (0, 0, 0.36, 0.23)), blend=0.2),
        P("Chest", "Cloth", tapered(-0.02, 0.21, (0, 0, 0.37, 0.235), (0, 0, 0.42, 0.23)), blend=0.15),
        P("Chest", "Cloth", tapered(0.21, 0.30, (0, 0, 0.42, 0.23), (0, 0, 0.28, 0.17))),
        P("Chest", "Cloth", prism(0.26, 0.33, 0.085, 0.075)),
        # The vest: plates front and back, a band round the ribs, straps over the shoulders.
        P("Chest", "Vest", box((0, 0.12, 0.133), (0.32, 0.30, 0.045))),
        P("Chest", "Vest", box((0, 0.12, -0.133), (0.34, 0.32, 0.045))),
        P("Chest", "Vest", box((0, 0.04, 0), (0.395, 0.15, 0.26))),
        P("Chest", "Vest", box((0.105, 0.295, 0), (0.07, 0.03, 0.25))),
        P("Chest", "Vest", box((-0.105, 0.295, 0), (0.07, 0.03, 0.25))),
        # Magazine pouches with their flaps, and a radio pouch up on the left.
        *[P("Chest", "Vest", box((x, 0.02, 0.175), (0.075, 0.12, 0.045))) for x in (-0.09, 0.0, 0.09)],
        *[P("Chest", "Pack", box((x, 0.085, 0.178), (0.08, 0.025, 0.052))) for x in (-0.09, 0.0, 0.09)],
        P("Chest", "Pack", box((0.10, 0.20, 0.172), (0.07, 0.09, 0.04))),
        # The pack, its lid, side pockets and a rolled mat under it.
        P("Chest", "Pack", tapered(-0.08, 0.24, (0, -0.245, 0.30, 0.16), (0, -0.24, 0.28, 0.14))),
        P("Chest", "Pack", box((0, 0.25, -0.24), (0.30, 0.04, 0.16))),
        P("Chest", "Pack", box((0.17, 0.03, -0.24), (0.05, 0.15, 0.10))),
        P("Chest", "Pack", box((-0.17, 0.03, -0.24), (0.05, 0.15, 0.10))),
        P("Chest", "Cloth", moved(prism(-0.17, 0.17, 0.055, 0.055), (0, -0.12, -0.235), quat_axis((0, 0, 1), 90))),
        # Neck, head and face.
        P("Neck", "Skin", prism(-0.03, 0.12, 0.062, 0.058), blend=0.1),
        P("Head", "Skin", tapered(-0.03, 0.09, (0, 0.02, 0.15, 0.17), (0, 0.01, 0.20, 0.22))),
        P("Head", "Skin", tapered(0.09, 0.24, (0, 0.01, 0.20, 0.22), (0, 0.0, 0.17, 0.19))),
        P("Head", "Skin", tapered(0.05, 0.11, (0, 0.12, 0.04, 0.05), (0, 0.125, 0.03, 0.02))),
        P("Head", "Skin", box((0.105, 0.10, 0.0), (0.025, 0.06, 0.045))),
        P("Head", "Skin", box((-0.105, 0.10, 0.0), (0.025, 0.06, 0.045))),
        P("Head", "Boots", box((0.045, 0.125, 0.118), (0.032, 0.018, 0.012))),
        P("Head", "Boots", box((-0.045, 0.125, 0.118), (0.032, 0.018, 0.012))),
        P("Head", "Vest", box((0.092, 0.08, 0.04), (0.012, 0.16, 0.02))),
        P("Head", "Vest", box((-0.092, 0.08, 0.04), (0.012, 0.16, 0.02))),
        # The helmet: a dome over a brim.
        P("Head", "Helmet", dome(0.165, 0.152, 0.225, 0.166, rings=4, sides=12)),
        P("Head", "Helmet", prism(0.15, 0.175, 0.172, 0.158, sides=12, squash=1.09)),
    ]
    for side, sx in (("Left", 1), ("Right", -1)):
        parts += [
            # Sleeves, a pad on the shoulder, and fists round the rifle.
            P(side + "UpperArm", "Cloth", prism(0.03, -UPPER_ARM, 0.068, 0.055), blend=0.15),
            P(side + "UpperArm", "Vest", prism(0.045, -0.10, 0.078, 0.074, sides=6)),
            P(side + "Forearm", "Cloth", prism(0.02, -FOREARM + 0.02, 0.057, 0.046), blend=0.12),
            P(side + "Forearm", "Cloth", prism(-FOREARM + 0.06, -FOREARM + 0.01, 0.052, 0.052)),
            P(side + "Hand", "Skin", tapered(0.01, -0.085, (0, 0, 0.05, 0.08), (0, 0.005, 0.05, 0.085))),
            P(side + "Hand", "Skin", box((0, -0.03, 0.05), (0.028, 0.05, 0.026))),
            # Trouser legs with a thigh pocket and a knee pad, and boots.
            P(side + "Thigh", "Cloth", prism(0.04, -0.43, 0.095, 0.07), blend=0.2),
            P(side + "Thigh", "Vest", box((0.09 * sx, -0.2, 0.0), (0.035, 0.13, 0.11))),
            P(side + "Shin", "Cloth", prism(0.02, -0.35, 0.07, 0.056), blend=0.15),
            P(side + "Shin", "Vest", box((0, -0.02, 0.062), (0.10, 0.10, 0.035))),
            P(side + "Foot", "Boots", prism(-0.05, 0.12, 0.066, 0.064)),
            P(side + "Foot", "Boots", tapered(-0.10, -0.01, (0, 0.055, 0.115, 0.27), (0, 0.01, 0.10, 0.17))),
        ]
    return parts


# ---------------------------------------------------------------------------------------------------
# The soldiers' clips.


def smooth(a):
    a = max(0.0, min(1.0, a))
    return a * a * (3 - 2 * a)


def curve(keys, t):
    """Eases between (time, value) keys; holds the ends."""
    if t <= keys[0][0]:
        return keys[0][1]
    for (t0, v0), (t1, v1) in zip(keys, keys[1:]):
        if t <= t1:
            return v0 + (v1 - v0) * smooth((t - t0) / (t1 - t0))
    return keys[-1][1]


def relaxed_arms(sk):
    """Each arm bone's turn from its rest to an arm hanging loose at the side, for falling."""
    turns, rots = {}, {}
    for side, sx in (("Left", 1), ("Right", -1)):
        for bone, down in ((side + "UpperArm", (0.25 * sx, -1.0, 0.05)), (side + "Forearm", (0.1 * sx, -1.0, 0.2))):
            y = norm(mul(down, -1))
            z = norm(cross(cross(y, (0, 0, 1)), y)) if abs(y[2]) < 0.99 else (0, 1, 0)
            want = quat_from_axes(cross(y, z), y, z)
            parent_q = sk.world(sk.names[sk.parents[sk.index(bone)]], rots)[1]
            rots[bone] = quat_unit(quat_mul(quat_conj(parent_q), want))
            turns[bone] = quat_mul(quat_conj(sk.rest_q[sk.index(bone)]), rots[bone])
    return turns


def gun_arms(bounce):
    """The arms keep the rifle up, with a small bounce."""
    return {"LeftUpperArm": turn(x=bounce), "RightUpperArm": turn(x=bounce),
            "LeftForearm": turn(x=-bounce * 0.6), "RightForearm": turn(x=-bounce * 0.6)}


def idle(t, length):
    p = 2 * math.pi * t / length
    breath = 0.5 - 0.5 * math.cos(p)
    sway = math.sin(p)
    dx = 0.006 * sway
    legs = -math.degrees(math.atan2(dx, 0.87))  # feet stay put under the swaying hips
    pose = {
        "Spine": turn(z=0.8 * sway),
        "Chest": turn(x=-2.5 * breath),
        "Neck": turn(x=1.2 * breath),
        "Head": turn(x=0.8 * breath, y=2.0 * math.sin(p + 1.0)),
        "LeftThigh": turn(z=legs), "RightThigh": turn(z=legs),
        "LeftFoot": turn(z=-legs), "RightFoot": turn(z=-legs),
    }
    pose.update(gun_arms(1.0 * breath))
    return pose, (dx, 0.0, 0.0)


def run(p, swing, lean):
    """One stride cycle over p in [0, 2 pi): the left leg swings forward as p goes from -pi/2 to pi/2."""
    s, c = math.sin(p), math.cos(p)
    pose = {}
    for side, sgn in (("Left", 1), ("Right", -1)):
        thigh = -swing * s * sgn
        # The knee folds most while the leg swings through, least at mid-stance.
        shin = 25 + 40 * (0.5 + 0.5 * c * sgn) ** 2
        pose[side + "Thigh"] = turn(x=thigh)
        pose[side + "Shin"] = turn(x=shin)
        # The sole stays level through the stance; the toes drop as the leg swings through.
        pose[side + "Foot"] = turn(x=-(thigh + shin) + 15 * max(0.0, c * sgn))
    pose["Spine"] = turn(x=lean, y=5 * s)
    pose["Chest"] = turn(x=1.5 * math.cos(2 * p), y=-5 * s)  # the rifle stays on target
    pose["Head"] = turn(x=-lean * 0.8)
    pose.update(gun_arms(1.5 * math.cos(2 * p)))
    # Lowest at each mid-stance, twice a stride: 4.5 cm from top to bottom.
    return pose, (0.0, -0.02 - 0.0225 * math.cos(2 * p), 0.0)


def side_step(p, side):
    """Running sideways: side +1 to the soldier's left (+X), -1 to the right. The leading leg reaches
    out, the trailing one crosses in front of it."""
    s, c = math.sin(p), math.cos(p)
    cross_over = max(0.0, -s)
    pose = {}
    for bone_side, lead in (("Left", side > 0), ("Right", side < 0)):
        sgn = 1 if lead else -1
        roll = side * (6 + 20 * s) if lead else side * (-6 - 20 * s)
        forward = 10 * cross_over if lead else -16 * cross_over
        shin = 30 + 25 * (0.5 + 0.5 * c * sgn) ** 2
        pose[bone_side + "Thigh"] = turn(x=forward - 0.4 * shin, z=roll)
        pose[bone_side + "Shin"] = turn(x=shin)
        pose[bone_side + "Foot"] = turn(x=-(forward + 0.6 * shin), z=-roll)
    pose["Spine"] = turn(x=4, z=-5 * side)
    pose["Chest"] = turn(x=1.5 * math.cos(2 * p), z=-1.5 * side)
    pose["Head"] = turn(x=-3, z=5 * side)
    pose.update(gun_arms(1.5 * math.cos(2 * p)))
    return pose, (0.012 * side * s, -0.015 - 0.02 * math.cos(2 * p), 0.0)


def hit(t):
    # Snaps back in 0.08 s, eases back to rest by 0.4 s.
    e = smooth(t / 0.08) if t < 0.08 else 1 - smooth((t - 0.08) / 0.32)
    back = -0.04 * e
    legs = math.degrees(math.atan2(-back, 0.85))  # the feet stay put as the hips go back and down
    pose = {
        "Spine": turn(x=-7 * e), "Chest": turn(x=-10 * e, y=4 * e),
        "Neck": turn(x=-5 * e), "Head": turn(x=-9 * e, z=3 * e),
        "LeftThigh": turn(x=-legs - 10 * e), "RightThigh": turn(x=-legs - 10 * e),
        "LeftShin": turn(x=20 * e), "RightShin": turn(x=20 * e),
        "LeftFoot": turn(x=legs - 10 * e), "RightFoot": turn(x=legs - 10 * e),
        "LeftUpperArm": turn(x=-6 * e), "RightUpperArm": turn(x=-6 * e, z=-4 * e),
        "LeftForearm": turn(x=5 * e), "RightForearm": turn(x=5 * e),
    }
    return pose, (0.0, -0.015 * e, back)


def die(t, loose):
    # Knees give, the body topples backwards, lands at 0.85 s, bounces once and lies still.
    pitch = curve([(0, 0), (0.15, 4), (0.85, -80), (0.95, -76), (1.05, -80)], t)
    drop = curve([(0, 0), (0.2, -0.12), (0.85, -0.75), (0.95, -0.71), (1.05, -0.75)], t)
    back = curve([(0, 0), (0.2, -0.04), (0.85, -0.42)], t)
    thigh = curve([(0, 0), (0.2, -25), (0.6, -40), (0.95, -14)], t)
    shin = curve([(0, 0), (0.2, 40), (0.6, 48), (0.95, 12)], t)
    foot = curve([(0, 0), (0.2, -12), (0.95, 20)], t)
    spine = curve([(0, 0), (0.15, 8), (0.6, -8), (0.85, 7)], t)
    neck = curve([(0, 0), (0.15, 10), (0.6, -14), (0.95, -34)], t)
    arms = curve([(0, 0), (0.3, 0.25), (0.9, 1.0)], t)
    pose = {
        "Hips": turn(x=pitch),
        "Spine": turn(x=spine), "Chest": turn(x=spine),
        "Neck": turn(x=neck), "Head": turn(x=neck * 0.6, y=curve([(0, 0), (0.9, 25)], t)),
        "LeftThigh": turn(x=thigh, z=4), "RightThigh": turn(x=thigh + 5, z=-6),
        "LeftShin": turn(x=shin), "RightShin": turn(x=shin + 4),
        "LeftFoot": turn(x=foot), "RightFoot": turn(x=foot),
    }
    for bone, q in loose.items():
        pose[bone] = slerp(IDENTITY, q, arms)
    return pose, (0.0, drop, back)


def human_clips(sk):
    loose = relaxed_arms(sk)
    return [
        Clip("Idle", 2.0, True, lambda t: idle(t, 2.0), rate=15),
        Clip("RunForward", 0.6, True, lambda t: run(2 * math.pi * t / 0.6, 35, 7)),
        Clip("RunBack", 0.7, True, lambda t: run(-2 * math.pi * t / 0.7, 28, -3)),
        Clip("RunLeft", 0.6, True, lambda t: side_step(2 * math.pi * t / 0.6, 1)),
        Clip("RunRight", 0.6, True, lambda t: side_step(2 * math.pi * t / 0.6, -1)),
        Clip("Hit", 0.4, False, hit),
        Clip("Die", 1.2, False, lambda t: die(t, loose)),
    ]


def soldier():
    sk = human_skeleton()
    return Model("Soldier", sk, soldier_parts(), human_clips(sk))


# ---------------------------------------------------------------------------------------------------
# The guns: origin at the top of the pistol grip, the bore along z at y = 0.03, the muzzle's face small
# and square to it, so its centre is the point the shots leave from.

BORE = 0.03


def gun(name, parts):
    return Model(name, None, [Part(None, m, f) for m, f in parts], [])


def grip(material, depth=0.11, rake=0.035):
    """A pistol grip hanging from the origin, raked back."""
    return (material, slab([(0.018, 0.0), (-0.018, 0.0), (-0.018 - rake, -depth), (0.017 - rake, -depth - 0.005)], -0.015, 0.015))


def trigger_guard(z0, z1, y):
    return [("GunMetal", box((0, y, (z0 + z1) / 2), (0.012, 0.006, z1 - z0))),
            ("GunMetal", box((0, y / 2 - 0.006, z1 - 0.003), (0.012, abs(y) - 0.01, 0.006))),
            ("GunMetal", box((0, y / 2, z0 + 0.03), (0.005, abs(y) - 0.015, 0.006)))]


def rifle():
    G, P = "GunMetal", "Polymer"
    # The magazine curves forward as it drops: each band between two cuts is its own convex block.
    cuts = [(-0.05, 0.082, 0.150), (-0.09, 0.090, 0.162), (-0.13, 0.106, 0.182), (-0.168, 0.130, 0.208)]
    mag = [(P, slab([(r0, y0), (r1, y1), (f1, y1), (f0, y0)], -0.013, 0.013))
           for (y0, r0, f0), (y1, r1, f1) in zip(cuts, cuts[1:])]
    return gun("Rifle", [
        # Stock on its buffer tube, deepening to the butt pad.
        (P, slab([(-0.21, 0.055), (-0.21, -0.085), (-0.15, -0.06), (-0.08, 0.008), (-0.08, 0.05)], -0.02, 0.02)),
        (P, box((0, -0.015, -0.215), (0.042, 0.145, 0.01))),
        (G, rod(-0.10, -0.05, 0.013, 0.013, y=0.034)),
        # Upper and lower receiver, the magazine well, charging handle, ejection port, forward assist.
        (G, box((0, 0.035, 0.07), (0.044, 0.05, 0.26))),
        (G, box((0, 0.0, 0.055), (0.04, 0.03, 0.21))),
        (G, tapered(-0.052, -0.01, (0, 0.116, 0.034, 0.072), (0, 0.115, 0.038, 0.08))),
        (G, box((0, 0.05, -0.066), (0.032, 0.012, 0.014))),
        (P, box((-0.0235, 0.04, 0.09), (0.003, 0.018, 0.06))),
        (G, rod(-0.02, 0.02, 0.007, 0.007, y=0.045, x=-0.025, sides=6)),
        grip(P), *trigger_guard(0.008, 0.075, -0.042),
        *mag, (P, box((0, -0.173, 0.17), (0.03, 0.01, 0.084))),
        # Carry handle over the receiver, with its rear sight.
        (G, box((0, 0.08, -0.035), (0.02, 0.04, 0.025))),
        (G, box((0, 0.08, 0.155), (0.02, 0.04, 0.025))),
        (G, box((0, 0.107, 0.06), (0.024, 0.016, 0.23))),
        (G, box((0, 0.122, -0.03), (0.014, 0.014, 0.02))),
        # Handguard with its end caps, gas block and front sight, barrel and flash hider.
        (P, rod(0.20, 0.47, 0.027, 0.027, squash=1.05)),
        (G, rod(0.195, 0.215, 0.031, 0.031)),
        (G, rod(0.455, 0.475, 0.029, 0.029)),
        (G, rod(0.47, 0.67, 0.0085, 0.0075)),
        (G, box((0, 0.045, 0.50), (0.022, 0.034, 0.03))),
        (G, slab([(0.49, 0.062), (0.51, 0.062), (0.504, 0.10), (0.496, 0.10)], -0.005, 0.005)),
        (G, slab([(0.488, 0.062), (0.512, 0.062), (0.508, 0.092), (0.492, 0.092)], 0.009, 0.013)),
        (G, slab([(0.488, 0.062), (0.512, 0.062), (0.508, 0.092), (0.492, 0.092)], -0.013, -0.009)),
        (G, rod(0.66, 0.72, 0.0102, 0.0102)),
    ])


def carbine():
    G, P = "GunMetal", "Polymer"
    return gun("Carbine", [
        # Folding skeleton stock, collapsed: a top bar and a strut to a narrow butt plate, open between.
        (G, box((0, 0.02, -0.056), (0.036, 0.05, 0.014))),
        (G, box((0.012, 0.044, -0.095), (0.008, 0.01, 0.08))),
        (G, box((-0.012, 0.044, -0.095), (0.008, 0.01, 0.08))),
        (G, slab([(-0.128, -0.052), (-0.063, -0.005), (-0.063, 0.008), (-0.128, -0.038)], -0.006, 0.006)),
        (P, slab([(-0.14, 0.055), (-0.14, -0.06), (-0.128, -0.06), (-0.128, 0.055)], -0.018, 0.018)),
        # Receiver, magazine well, charging handle, a rail on top with a small sight.
        (G, box((0, 0.035, 0.065), (0.044, 0.05, 0.23))),
        (G, box((0, 0.0, 0.05), (0.04, 0.03, 0.19))),
        (G, tapered(-0.048, -0.01, (0, 0.107, 0.034, 0.064), (0, 0.107, 0.038, 0.072))),
        (G, box((0, 0.066, 0.10), (0.022, 0.012, 0.24))),
        (P, box((0, 0.085, 0.05), (0.03, 0.028, 0.05))),
        (G, rod(0.023, 0.079, 0.013, 0.013, y=0.088, sides=8)),
        (G, box((0, 0.05, -0.06), (0.032, 0.012, 0.012))),
        (P, box((-0.0235, 0.04, 0.085), (0.003, 0.018, 0.05))),
        grip(P), *trigger_guard(0.008, 0.068, -0.042),
        # A straight magazine, barely raked.
        (P, slab([(0.074, -0.045), (0.085, -0.15), (0.148, -0.15), (0.138, -0.045)], -0.013, 0.013)),
        (P, box((0, -0.155, 0.117), (0.03, 0.01, 0.068))),
        # Short square handguard with a gas tube over the barrel to the front sight block.
        (P, rod(0.18, 0.33, 0.037, 0.037, sides=4)),
        (G, rod(0.175, 0.19, 0.04, 0.04, sides=4)),
        (G, rod(0.33, 0.44, 0.007, 0.007, y=0.053, sides=6)),
        (G, rod(0.33, 0.58, 0.0085, 0.008)),
        (G, box((0, 0.042, 0.455), (0.022, 0.04, 0.03))),
        (G, slab([(0.447, 0.062), (0.463, 0.062), (0.458, 0.088), (0.452, 0.088)], -0.005, 0.005)),
        # A muzzle booster, fat then narrowing to the bore.
        (G, rod(0.57, 0.64, 0.0135, 0.0135)),
        (G, rod(0.64, 0.67, 0.0135, 0.0102)),
    ])


def shotgun():
    G, W = "GunMetal", "Wood"
    return gun("Shotgun", [
        # Solid wooden stock with a rubber pad, its wrist dropping into the grip.
        (W, slab([(-0.29, 0.052), (-0.29, -0.112), (-0.045, -0.03), (-0.02, 0.01), (-0.02, 0.048)], -0.021, 0.021)),
        (W, slab([(-0.245, 0.054), (-0.245, 0.002), (-0.07, 0.04), (-0.07, 0.056)], -0.018, 0.018)),
        ("Polymer", box((0, -0.03, -0.295), (0.044, 0.17, 0.01))),
        (W, slab([(0.018, 0.005), (-0.03, 0.005), (-0.06, -0.1), (-0.018, -0.108)], -0.016, 0.016)),
        # Receiver, ejection port, trigger guard.
        (G, box((0, 0.025, 0.09), (0.046, 0.075, 0.23))),
        (G, box((0, 0.066, 0.09), (0.034, 0.008, 0.2))),
        ("Polymer", box((-0.0235, 0.035, 0.11), (0.003, 0.022, 0.07))),
        *trigger_guard(0.01, 0.075, -0.03),
        # Thick barrel with a vented rib and a bead, the magazine tube under it with its cap and clamp.
        (G, rod(0.205, 0.77, 0.0102, 0.0102)),
        (G, box((0, 0.0425, 0.48), (0.007, 0.004, 0.56))),
        (G, box((0, 0.0475, 0.755), (0.005, 0.006, 0.006))),
        (G, rod(0.205, 0.70, 0.0095, 0.0095, y=0.008)),
        (G, rod(0.70, 0.715, 0.0105, 0.0085, y=0.008)),
        (G, box((0, 0.02, 0.665), (0.012, 0.042, 0.014))),
        # The pump: a ribbed fore-end round the tube, on two bars back into the receiver.
        (W, rod(0.30, 0.50, 0.021, 0.021, y=0.006, squash=1.1)),
        *[(W, rod(z, z + 0.012, 0.0235, 0.0235, y=0.006, squash=1.1)) for z in (0.33, 0.36, 0.39, 0.42, 0.45)],
        (G, box((0.012, 0.0, 0.255), (0.004, 0.008, 0.1))),
        (G, box((-0.012, 0.0, 0.255), (0.004, 0.008, 0.1))),
    ])


def sniper():
    G, P, L = "GunMetal", "Polymer", "Lens"
    scope_y = 0.098
    return gun("Sniper", [
        # Thumbhole stock: butt, the comb over the hole with a cheek rest on it, a bar under the hole.
        (P, slab([(-0.35, 0.052), (-0.35, -0.105), (-0.225, -0.095), (-0.225, 0.052)], -0.02, 0.02)),
        (P, slab([(-0.225, 0.052), (-0.225, 0.005), (-0.04, 0.008), (-0.04, 0.05)], -0.018, 0.018)),
        (P, slab([(-0.30, 0.052), (-0.30, 0.04), (-0.12, 0.04), (-0.14, 0.072), (-0.28, 0.072)], -0.016, 0.016)),
        (P, slab([(-0.225, -0.095), (-0.225, -0.072), (-0.06, -0.085), (-0.045, -0.108)], -0.015, 0.015)),
        (P, box((0, -0.025, -0.347), (0.042, 0.16, 0.006))),
        grip(P, depth=0.105, rake=0.03),
        # Fore-end under the barrel, trigger guard, a small magazine.
        (P, slab([(-0.04, 0.02), (-0.04, -0.02), (0.38, -0.025), (0.40, -0.005), (0.40, 0.02)], -0.026, 0.026)),
        *trigger_guard(0.008, 0.07, -0.035),
        (G, box((0, -0.045, 0.12), (0.028, 0.05, 0.07))),
        # Round receiver with its rail, and the bolt's handle out on the right, the knob turned down.
        (G, rod(-0.06, 0.24, 0.018, 0.018)),
        (G, box((0, 0.052, 0.09), (0.022, 0.008, 0.3))),
        (G, moved(prism(0.012, 0.07, 0.005, 0.005, sides=6), (-0.005, 0.04, -0.03), quat_axis((0, 0, 1), 110))),
        (G, moved(prism(-0.012, 0.012, 0.009, 0.009, sides=8), (-0.074, 0.018, -0.03), quat_axis((0, 0, 1), 90))),
        # Long thin barrel, the muzzle brake's ported blocks.
        (G, rod(0.24, 0.86, 0.0105, 0.0072)),
        (G, box((0, BORE, 0.89), (0.018, 0.014, 0.06))),
        *[(G, box((0, BORE, z), (0.032, 0.0178, 0.01))) for z in (0.865, 0.89, 0.915)],
        # The scope: rings on the rail, the tube, bells at both ends with their glass, turrets.
        (G, box((0, 0.07, 0.02), (0.024, 0.04, 0.018))),
        (G, box((0, 0.07, 0.17), (0.024, 0.04, 0.018))),
        (G, rod(-0.03, 0.23, 0.013, 0.013, y=scope_y)),
        (G, rod(0.22, 0.26, 0.013, 0.021, y=scope_y)),
        (G, rod(0.26, 0.31, 0.021, 0.021, y=scope_y)),
        (L, rod(0.31, 0.313, 0.018, 0.018, y=scope_y)),
        (G, rod(-0.03, -0.05, 0.013, 0.018, y=scope_y)),
        (G, rod(-0.05, -0.1, 0.018, 0.018, y=scope_y)),
        (L, rod(-0.1, -0.103, 0.015, 0.015, y=scope_y)),
        (G, prism(scope_y, scope_y + 0.026, 0.01, 0.01, centre=(0, 0.09))),
        (G, moved(prism(0, 0.026, 0.01, 0.01), (0, scope_y, 0.09), quat_axis((0, 0, 1), -90))),
        # The bipod folded forward under the fore-end.
        (G, box((0, -0.032, 0.31), (0.04, 0.018, 0.03))),
        *[(G, box((x, -0.043, 0.43), (0.008, 0.008, 0.24))) for x in (-0.014, 0.014)],
        *[(G, box((x, -0.043, 0.555), (0.012, 0.012, 0.012))) for x in (-0.014, 0.014)],
    ])


MODELS = [soldier, rifle, carbine, shotgun, sniper]

# ---------------------------------------------------------------------------------------------------
# glTF binary.

FLOAT, UNSIGNED_BYTE, UNSIGNED_SHORT = 5126, 5121, 5123
PACK = {FLOAT: "f", UNSIGNED_BYTE: "B", UNSIGNED_SHORT: "H"}
ARRAY_BUFFER, ELEMENT_ARRAY_BUFFER = 34962, 34963


class Writer:
    def __init__(self):
        self.bin, self.views, self.accessors = bytearray(), [], []

    def accessor(self, kind, ctype, rows, target=None, bounds=False):
        """rows: one tuple per element (a 1-tuple for SCALAR); its own buffer view, 4-byte aligned."""
        self.bin += b"\0" * (-len(self.bin) % 4)
        data = b"".join(struct.pack("<%d%s" % (len(r), PACK[ctype]), *r) for r in rows)
        view = {"buffer": 0, "byteOffset": len(self.bin), "byteLength": len(data)}
        if target:
            view["target"] = target
        self.bin += data
        self.views.append(view)
        acc = {"bufferView": len(self.views) - 1, "componentType": ctype, "count": len(rows), "type": kind}
        if bounds:
            cols = list(zip(*rows))
            acc["min"] = [f32(min(c)) if ctype == FLOAT else min(c) for c in cols]
            acc["max"] = [f32(max(c)) if ctype == FLOAT else max(c) for c in cols]
        self.accessors.append(acc)
        return len(self.accessors) - 1


def skin_weights(sk, part, local):
    i = sk.index(part.bone)
    if part.blend <= 0 or sk.parents[i] < 0:
        return (i, 0, 0, 0), (1.0, 0.0, 0.0, 0.0)
    w = 0.5 * max(0.0, 1.0 - abs(local[1]) / part.blend)
    if w <= 0:
        return (i, 0, 0, 0), (1.0, 0.0, 0.0, 0.0)
    return (i, sk.parents[i], 0, 0), (1.0 - w, w, 0.0, 0.0)


def primitives(model, w):
    sk = model.skeleton
    used = [m for m in MATERIALS if any(p.material == m[0] for p in model.parts)]
    prims, materials = [], []
    for name, colour, metallic, rough in used:
        pos, nrm, joints, weights, idx = [], [], [], [], []
        for part in (p for p in model.parts if p.material == name):
            bt, bq = sk.world(part.bone) if sk else ((0.0, 0.0, 0.0), IDENTITY)
            for face in part.faces:
                n = rotate(bq, newell(face))
                base = len(pos)
                for p in face:
                    pos.append(tuple(f32(tidy(c)) for c in add(bt, rotate(bq, p))))
                    nrm.append(tuple(f32(c) for c in n))
                    if sk:
                        j, wt = skin_weights(sk, part, p)
                        joints.append(j)
                        weights.append(wt)
                for k in range(1, len(face) - 1):
                    idx.append((base, base + k, base + k + 1))
        assert len(pos) < 65536
        attrs = {
            "POSITION": w.accessor("VEC3", FLOAT, pos, ARRAY_BUFFER, bounds=True),
            "NORMAL": w.accessor("VEC3", FLOAT, nrm, ARRAY_BUFFER),
        }
        if sk:
            attrs["JOINTS_0"] = w.accessor("VEC4", UNSIGNED_BYTE, joints, ARRAY_BUFFER)
            attrs["WEIGHTS_0"] = w.accessor("VEC4", FLOAT, weights, ARRAY_BUFFER)
        indices = w.accessor("SCALAR", UNSIGNED_SHORT, [(i,) for tri in idx for i in tri], ELEMENT_ARRAY_BUFFER)
        prims.append({"attributes": attrs, "indices": indices, "material": len(materials), "mode": 4})
        materials.append({"name": name, "pbrMetallicRoughness": {
            "baseColorFactor": list(colour) + [1.0], "metallicFactor": metallic, "roughnessFactor": rough},
            "emissiveFactor": [0.0, 0.0, 0.0]})
    return prims, materials


def column_major(t, q):
    x, y, z, s = q
    m = [[1 - 2 * (y * y + z * z), 2 * (x * y - z * s), 2 * (x * z + y * s)],
         [2 * (x * y + z * s), 1 - 2 * (x * x + z * z), 2 * (y * z - x * s)],
         [2 * (x * z - y * s), 2 * (y * z + x * s), 1 - 2 * (x * x + y * y)]]
    return [m[0][0], m[1][0], m[2][0], 0.0, m[0][1], m[1][1], m[2][1], 0.0,
            m[0][2], m[1][2], m[2][2], 0.0, t[0], t[1], t[2], 1.0]


def animation(clip, sk, w, first_joint_node):
    n = round(clip.length * clip.rate)
    times = [clip.length * i / n for i in range(n + 1)]
    keys = [clip.pose(t) for t in times]
    if clip.loop:
        keys[-1] = keys[0]
    samplers, channels = [], []
    time_acc = w.accessor("SCALAR", FLOAT, [(t,) for t in times], bounds=True)
    for i, bone in enumerate(sk.names):
        rows, prev = [], None
        for pose, _ in keys:
            q = quat_unit(quat_mul(sk.rest_q[i], pose.get(bone, IDENTITY)))
            if prev is not None and sum(a * b for a, b in zip(prev, q)) < 0:
                q = tuple(-c for c in q)  # the short way round between keys
            rows.append(q)
            prev = q
        samplers.append({"input": time_acc, "interpolation": "LINEAR", "output": w.accessor("VEC4", FLOAT, rows)})
        channels.append({"sampler": len(samplers) - 1, "target": {"node": first_joint_node + i, "path": "rotation"}})
    root = sk.parents.index(-1)
    rows = [add(sk.rest_t[root], offset) for _, offset in keys]
    samplers.append({"input": time_acc, "interpolation": "LINEAR", "output": w.accessor("VEC3", FLOAT, rows)})
    channels.append({"sampler": len(samplers) - 1, "target": {"node": first_joint_node + root, "path": "translation"}})
    return {"name": clip.name, "channels": channels, "samplers": samplers}


def finish(doc, w):
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(w.bin), b"BIN\0") + bytes(w.bin)
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


def static_glb(model):
    """One root node holding the mesh: no skin, no clips."""
    w = Writer()
    prims, materials = primitives(model, w)
    w.bin += b"\0" * (-len(w.bin) % 4)
    return finish({
        "asset": {"version": "2.0", "generator": "Trevanix assets/models/make_models.py"},
        "scene": 0,
        "scenes": [{"name": model.name, "nodes": [0]}],
        "nodes": [{"name": model.name, "mesh": 0}],
        "meshes": [{"name": model.name + "Body", "primitives": prims}],
        "materials": materials,
        "accessors": w.accessors,
        "bufferViews": w.views,
        "buffers": [{"byteLength": len(w.bin)}],
    }, w)


def glb(model):
    if model.skeleton is None:
        return static_glb(model)
    sk, w = model.skeleton, Writer()
    prims, materials = primitives(model, w)
    first_joint = 2
    nodes = [{"name": model.name, "children": [1, first_joint + sk.parents.index(-1)]},
             {"name": model.name + "Body", "mesh": 0, "skin": 0}]
    for i, name in enumerate(sk.names):
        node = {"name": name, "translation": list(sk.rest_t[i]), "rotation": list(sk.rest_q[i])}
        kids = [first_joint + j for j, p in enumerate(sk.parents) if p == i]
        if kids:
            node["children"] = kids
        nodes.append(node)
    ibm = w.accessor("MAT4", FLOAT, [column_major(*inverse(*sk.world(n))) for n in sk.names])
    anims = [animation(c, sk, w, first_joint) for c in model.clips]
    w.bin += b"\0" * (-len(w.bin) % 4)
    doc = {
        "asset": {"version": "2.0", "generator": "Trevanix assets/models/make_models.py"},
        "scene": 0,
        "scenes": [{"name": model.name, "nodes": [0]}],
        "nodes": nodes,
        "meshes": [{"name": model.name + "Body", "primitives": prims}],
        "skins": [{"name": model.name + "Skeleton", "inverseBindMatrices": ibm,
                   "skeleton": first_joint + sk.parents.index(-1),
                   "joints": [first_joint + i for i in range(len(sk.names))]}],
        "materials": materials,
        "animations": anims,
        "accessors": w.accessors,
        "bufferViews": w.views,
        "buffers": [{"byteLength": len(w.bin)}],
    }
    if not anims:
        del doc["animations"]  # glTF allows no empty lists
    return finish(doc, w)


def inverse(t, q):
    qi = quat_conj(q)
    return mul(rotate(qi, t), -1), qi


def main():
    ap = argparse.ArgumentParser(description="Builds the game's 3D models.")
    ap.add_argument("--out", default=HERE, help="folder to write into (default: this script's own)")
    out = ap.parse_args().out
    os.makedirs(out, exist_ok=True)
    for build in MODELS:
        model = build()
        with open(os.path.join(out, model.name + ".glb"), "wb") as f:
            f.write(glb(model))


if __name__ == "__main__":
    main()
