"""Reads a glTF binary back and checks the models the game loads: the container, every accessor against
its buffer view and buffer; for the soldier the skin, the skeleton and the clips, and that the skeleton
really poses the mesh (the rest pose skinned stays put, the arms hold the rifle, the dead lie on the
ground); for each gun that it is a static mesh of the right size, held at the grip with its muzzle where
the shots leave from, and (lineup_problems) that the guns differ in length as they should.
problems() and gun_problems() list what is wrong, so one run names every fault at once."""
import json
import math
import struct

BONES = ["Hips", "Spine", "Chest", "Neck", "Head", "LeftUpperArm", "LeftForearm", "LeftHand",
         "RightUpperArm", "RightForearm", "RightHand", "LeftThigh", "LeftShin", "LeftFoot",
         "RightThigh", "RightShin", "RightFoot"]
CLIPS = {"Idle": (2.0, True), "RunForward": (0.6, True), "RunBack": (0.7, True), "RunLeft": (0.6, True),
         "RunRight": (0.6, True), "Hit": (0.4, False), "Die": (1.2, False)}
MATERIALS = ["Cloth", "Vest", "Skin", "Helmet", "Boots", "Pack"]
RIGHT_GRIP, LEFT_GRIP = (-0.30, 1.35, 0.30), (-0.05, 1.35, 0.60)

# The guns: muzzle z, the stock's rear z, the materials each must have at least.
GUNS = {"Rifle": (0.72, -0.22, ["GunMetal", "Polymer"]),
        "Carbine": (0.67, -0.14, ["GunMetal", "Polymer"]),
        "Shotgun": (0.77, -0.30, ["GunMetal", "Wood"]),
        "Sniper": (0.92, -0.35, ["GunMetal", "Polymer", "Lens"])}
MUZZLE_Y = 0.03
# Base colour, metallic, roughness the game's lighting is tuned for.
GUN_MATERIALS = {"GunMetal": ((0.12, 0.12, 0.13), 0.8, 0.4), "Polymer": ((0.07, 0.07, 0.07), 0.0, 0.8),
                 "Wood": ((0.42, 0.26, 0.14), 0.0, 0.7), "Lens": ((0.2, 0.35, 0.5), 0.2, 0.1)}

COMPONENTS = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT4": 16}
CTYPES = {5120: "b", 5121: "B", 5122: "h", 5123: "H", 5125: "I", 5126: "f"}


class GlbError(Exception):
    pass


def read_glb(data):
    """The JSON document and the BIN chunk; raises GlbError when the container itself is broken."""
    if len(data) < 20:
        raise GlbError("shorter than a glTF header and a chunk")
    magic, version, length = struct.unpack_from("<4sII", data, 0)
    if magic != b"glTF":
        raise GlbError("magic is %r, not b'glTF'" % magic)
    if version != 2:
        raise GlbError("version %d, not 2" % version)
    if length != len(data):
        raise GlbError("header says %d bytes, the file has %d" % (length, len(data)))
    chunks, at = [], 12
    while at < len(data):
        if at + 8 > len(data):
            raise GlbError("a chunk header runs past the end")
        size, kind = struct.unpack_from("<I4s", data, at)
        if size % 4:
            raise GlbError("chunk %r is %d bytes, not a multiple of 4" % (kind, size))
        if at + 8 + size > len(data):
            raise GlbError("chunk %r runs past the end" % kind)
        chunks.append((kind, data[at + 8:at + 8 + size]))
        at += 8 + size
    if [k for k, _ in chunks] != [b"JSON", b"BIN\0"]:
        raise GlbError("chunks are %r, not a JSON chunk then a BIN chunk" % [k for k, _ in chunks])
    text = chunks[0][1]
    if text.rstrip(b" ") != text.rstrip(b" \t\r\n") or b"\0" in text:
        raise GlbError("the JSON chunk is not padded with spaces")
    try:
        doc = json.loads(text.decode("utf-8"))
    except ValueError as e:
        raise GlbError("the JSON chunk does not parse: %s" % e)
    return doc, chunks[1][1]


def write_glb(doc, binary):
    """The inverse of read_glb, for making broken copies."""
    text = json.dumps(doc, separators=(",", ":")).encode()
    text += b" " * (-len(text) % 4)
    binary = bytes(binary) + b"\0" * (-len(binary) % 4)
    body = struct.pack("<I4s", len(text), b"JSON") + text + struct.pack("<I4s", len(binary), b"BIN\0") + binary
    return struct.pack("<4sII", b"glTF", 2, 12 + len(body)) + body


def accessor_rows(doc, binary, index):
    a = doc["accessors"][index]
    view = doc["bufferViews"][a["bufferView"]]
    n, code = COMPONENTS[a["type"]], CTYPES[a["componentType"]]
    size = struct.calcsize("<" + code)
    stride = view.get("byteStride", n * size)
    start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    return [struct.unpack_from("<%d%s" % (n, code), binary, start + i * stride) for i in range(a["count"])]


# ---------------------------------------------------------------------------------------------------
# Transforms as column-major 4x4 lists, as glTF keeps them.


def trs(t=(0, 0, 0), q=(0, 0, 0, 1)):
    x, y, z, w = q
    return [1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w), 0,
            2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w), 0,
            2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y), 0,
            t[0], t[1], t[2], 1]


def matmul(a, b):
    return [sum(a[k * 4 + r] * b[c * 4 + k] for k in range(4)) for c in range(4) for r in range(4)]


def apply(m, p, w=1.0):
    return tuple(m[r] * p[0] + m[4 + r] * p[1] + m[8 + r] * p[2] + m[12 + r] * w for r in range(3))


def node_parents(doc):
    parents = {}
    for i, n in enumerate(doc["nodes"]):
        for c in n.get("children", []):
            parents[c] = i
    return parents


def world_matrices(doc, pose=None):
    """Every node's matrix in the scene; pose maps a node to the rotation or translation a clip gives it."""
    pose, parents, cache = pose or {}, node_parents(doc), {}

    def world(i):
        if i not in cache:
            n = doc["nodes"][i]
            if "matrix" in n:
                local = list(n["matrix"])
            else:
                got = pose.get(i, {})
                local = trs(got.get("translation", n.get("translation", (0, 0, 0))),
                            got.get("rotation", n.get("rotation", (0, 0, 0, 1))))
            cache[i] = matmul(world(parents[i]), local) if i in parents else local
        return cache[i]
    return [world(i) for i in range(len(doc["nodes"]))]


def clip_keys(doc, binary, anim):
    """The clip's key times and, for each key, the pose it gives: {node: {path: value}}."""
    times, poses = None, []
    for ch in anim["channels"]:
        s = anim["samplers"][ch["sampler"]]
        t = [r[0] for r in accessor_rows(doc, binary, s["input"])]
        times = times or t
        if t != times:
            continue  # every sampler of our clips shares its key times; problems() names any that does not
        for k, v in enumerate(accessor_rows(doc, binary, s["output"])):
            while len(poses) <= k:
                poses.append({})
            poses[k].setdefault(ch["target"]["node"], {})[ch["target"]["path"]] = v
    return times or [], poses


def skinned(doc, binary, mats):
    """Every vertex of the skinned mesh, posed by the node matrices mats."""
    body = next(i for i, n in enumerate(doc["nodes"]) if "skin" in n)
    skin = doc["skins"][doc["nodes"][body]["skin"]]
    ibm = accessor_rows(doc, binary, skin["inverseBindMatrices"])
    joint = [matmul(mats[j], list(ibm[k])) for k, j in enumerate(skin["joints"])]
    out = []
    for prim in doc["meshes"][doc["nodes"][body]["mesh"]]["primitives"]:
        a = prim["attributes"]
        for p, js, ws in zip(*(accessor_rows(doc, binary, a[k]) for k in ("POSITION", "JOINTS_0", "WEIGHTS_0"))):
            acc = [0.0, 0.0, 0.0]
            for j, w in zip(js, ws):
                if w:
                    q = apply(joint[j], p)
                    acc = [acc[i] + w * q[i] for i in range(3)]
            out.append(tuple(acc))
    return out


def dist(a, b):
    return math.sqrt(sum((x - y) ** 2 for x, y in zip(a, b)))


# ---------------------------------------------------------------------------------------------------


def document_problems(data, content_problems):
    """The problems of a glb file: its container and layout, then, when those are sound, what
    content_problems(doc, binary) finds in what it holds."""
    try:
        doc, binary = read_glb(data)
    except GlbError as e:
        return [str(e)]
    out = []
    try:
        out += layout_problems(doc, binary)
        if out:
            return out  # reading accessors that stray outside their views would only add noise
        out += content_problems(doc, binary)
    except (KeyError, IndexError, TypeError, ValueError, StopIteration, struct.error) as e:
        out.append("malformed document: %s: %s" % (type(e).__name__, e))
    return out


def soldier_content_problems(doc, binary):
    out = mesh_problems(doc, binary) + skeleton_problems(doc, binary)
    if set(BONES) <= {n.get("name") for n in doc["nodes"]}:  # the clips' checks find bones by name
        out += clip_problems(doc, binary)
    return out


def problems(data):
    return document_problems(data, soldier_content_problems)


def layout_problems(doc, binary):
    out = []
    if doc.get("asset", {}).get("version") != "2.0":
        out.append("asset.version is not 2.0")
    buffers = doc.get("buffers", [])
    if len(buffers) != 1 or "uri" in buffers[0]:
        out.append("wants one buffer, the BIN chunk")
        return out
    size = buffers[0]["byteLength"]
    if not size <= len(binary) < size + 4:
        out.append("buffer of %d bytes in a BIN chunk of %d" % (size, len(binary)))
    elif any(binary[size:]):
        out.append("the BIN chunk is not padded with zeros")
    for i, v in enumerate(doc.get("bufferViews", [])):
        if v.get("byteOffset", 0) + v["byteLength"] > size:
            out.append("bufferView %d ends at %d, past the buffer's %d bytes" % (i, v.get("byteOffset", 0) + v["byteLength"], size))
    for i, a in enumerate(doc.get("accessors", [])):
        view = doc["bufferViews"][a["bufferView"]]
        csize = struct.calcsize("<" + CTYPES[a["componentType"]])
        elem = COMPONENTS[a["type"]] * csize
        stride = view.get("byteStride", elem)
        end = a.get("byteOffset", 0) + stride * (a["count"] - 1) + elem
        if a["count"] < 1 or end > view["byteLength"]:
            out.append("accessor %d ends at %d, past its bufferView's %d bytes" % (i, end, view["byteLength"]))
        if (view.get("byteOffset", 0) + a.get("byteOffset", 0)) % csize or stride % csize:
            out.append("accessor %d is not aligned to its component size" % i)
    return out


def primitive_problems(doc, binary, k, prim, wanted):
    """One primitive's attributes (wanted names those it must have), POSITION bounds, normals and
    indices: (problems, its positions or None when too broken to read, its triangles)."""
    a = prim["attributes"]
    missing = [n for n in wanted if n not in a]
    if missing or "indices" not in prim:
        return ["primitive %d lacks %s" % (k, missing or ["indices"])], None, 0
    acc = {n: doc["accessors"][a[n]] for n in a}
    if len({x["count"] for x in acc.values()}) != 1:
        return ["primitive %d: its attributes differ in count" % k], None, 0
    out = []
    pos = accessor_rows(doc, binary, a["POSITION"])
    got_lo = [min(p[i] for p in pos) for i in range(3)]
    got_hi = [max(p[i] for p in pos) for i in range(3)]
    if acc["POSITION"].get("min") != got_lo or acc["POSITION"].get("max") != got_hi:
        out.append("primitive %d: POSITION min/max %s/%s, the data's %s/%s" % (
            k, acc["POSITION"].get("min"), acc["POSITION"].get("max"), got_lo, got_hi))
    for v, n in enumerate(accessor_rows(doc, binary, a["NORMAL"])):
        if abs(math.sqrt(sum(c * c for c in n)) - 1) > 1e-3:
            out.append("primitive %d: normal %d is not of unit length" % (k, v))
            break
    idx = [r[0] for r in accessor_rows(doc, binary, prim["indices"])]
    if doc["accessors"][prim["indices"]]["componentType"] not in (5123, 5125) or len(idx) % 3:
        out.append("primitive %d: indices of the wrong type or not whole triangles" % k)
    if idx and max(idx) >= len(pos):
        out.append("primitive %d: index %d past its %d vertices" % (k, max(idx), len(pos)))
    return out, pos, len(idx) // 3


def mesh_problems(doc, binary):
    out = []
    joints = len(doc["skins"][0]["joints"])
    lo, hi, triangles = [math.inf] * 3, [-math.inf] * 3, 0
    names = [doc["materials"][p["material"]]["name"] for m in doc["meshes"] for p in m["primitives"]]
    if sorted(names) != sorted(MATERIALS):
        out.append("materials of the primitives are %s, not one each of %s" % (names, MATERIALS))
    for m in doc["meshes"]:
        for k, prim in enumerate(m["primitives"]):
            found, pos, tris = primitive_problems(doc, binary, k, prim, ("POSITION", "NORMAL", "JOINTS_0", "WEIGHTS_0"))
            out += found
            if pos is None:
                continue
            a = prim["attributes"]
            acc = {n: doc["accessors"][a[n]] for n in a}
            if acc["JOINTS_0"]["componentType"] not in (5121, 5123) or acc["WEIGHTS_0"]["componentType"] != 5126:
                out.append("primitive %d: JOINTS_0 or WEIGHTS_0 of the wrong component type" % k)
            lo = [min(x, y) for x, y in zip(lo, [min(p[i] for p in pos) for i in range(3)])]
            hi = [max(x, y) for x, y in zip(hi, [max(p[i] for p in pos) for i in range(3)])]
            for v, (js, ws) in enumerate(zip(accessor_rows(doc, binary, a["JOINTS_0"]), accessor_rows(doc, binary, a["WEIGHTS_0"]))):
                if abs(sum(ws) - 1) > 1e-3 or min(ws) < 0:
                    out.append("primitive %d: vertex %d has weights %s" % (k, v, ws))
                    break
                if max(js) >= joints:
                    out.append("primitive %d: vertex %d names joint %s of %d" % (k, v, js, joints))
                    break
            triangles += tris
    if not 600 <= triangles <= 2500:
        out.append("%d triangles: not a low-poly model of 600 to 2500" % triangles)
    if not (-0.45 <= lo[0] and hi[0] <= 0.7 and -0.45 <= lo[2] and hi[2] <= 0.7 and 0 <= lo[1] and hi[1] <= 2.2):
        out.append("rest pose spans %s to %s, outside x,z [-0.45, 0.7], y [0, 2.2]" % (lo, hi))
    elif lo[1] > 0.01 or hi[1] < 2.0:
        out.append("rest pose spans y %.3f to %.3f: not standing on y = 0 or not about 2.1 m tall" % (lo[1], hi[1]))
    return out


def skeleton_problems(doc, binary):
    out = []
    nodes, parents = doc["nodes"], node_parents(doc)
    names = [n.get("name") for n in nodes]
    scene = doc["scenes"][doc.get("scene", 0)]
    if len(scene["nodes"]) != 1 or names[scene["nodes"][0]] != "Soldier":
        return ["the scene's one root is not a node named Soldier"]
    root = scene["nodes"][0]
    kids = [names[c] for c in nodes[root].get("children", [])]
    if sorted(kids) != ["Hips", "SoldierBody"]:
        out.append("Soldier holds %s, not SoldierBody and Hips" % kids)
    body = [i for i, n in enumerate(nodes) if "skin" in n]
    if len(body) != 1 or names[body[0]] != "SoldierBody" or "mesh" not in nodes[body[0]]:
        out.append("not one skinned mesh node named SoldierBody")
    skin = doc["skins"][0]
    joints = skin["joints"]
    if sorted(names[j] for j in joints) != sorted(BONES):
        out.append("the skin's joints are %s" % [names[j] for j in joints])
        return out
    if names[joints[0]] != "Hips" or parents.get(joints[0]) != root:
        out.append("Hips is not the first joint, straight under Soldier")
    for k, j in enumerate(joints[1:], 1):
        if parents.get(j) not in joints[:k]:
            out.append("joint %s comes before its parent, or its parent is no joint" % names[j])
    for j in joints:
        q = nodes[j].get("rotation", (0, 0, 0, 1))
        if abs(math.sqrt(sum(c * c for c in q)) - 1) > 1e-5:
            out.append("%s rests with a rotation that is not a unit quaternion" % names[j])
    ibm = accessor_rows(doc, binary, skin["inverseBindMatrices"])
    if len(ibm) != len(joints):
        return out + ["%d inverse bind matrices for %d joints" % (len(ibm), len(joints))]
    mats = world_matrices(doc)
    rest = [p for m in doc["meshes"] for pr in m["primitives"] for p in accessor_rows(doc, binary, pr["attributes"]["POSITION"])]
    moved = max(dist(a, b) for a, b in zip(rest, skinned(doc, binary, mats)))
    if moved > 1e-3:
        out.append("skinning the rest pose moves a vertex %.3f m: the inverse bind matrices do not match the nodes" % moved)
    hips_y = mats[joints[0]][13]
    if abs(hips_y - 1.0) > 0.05:
        out.append("Hips stands at y %.3f, not about 1.0" % hips_y)
    for bone, want in (("RightHand", RIGHT_GRIP), ("LeftHand", LEFT_GRIP)):
        got = tuple(mats[names.index(bone)][12:15])
        if dist(got, want) > 0.03:
            out.append("%s rests at %s, not near %s" % (bone, tuple(round(c, 3) for c in got), want))
    return out


def knee_bends_backwards(mats, names):
    """True when a knee folds the wrong way: the shin must fold back behind the thigh, about the hips' X."""
    hips_x = mats[names.index("Hips")][0:3]
    for side in ("Left", "Right"):
        hip, knee, ankle = (tuple(mats[names.index(side + b)][12:15]) for b in ("Thigh", "Shin", "Foot"))
        d1, d2 = [k - h for k, h in zip(knee, hip)], [a - k for a, k in zip(ankle, knee)]
        c = (d1[1] * d2[2] - d1[2] * d2[1], d1[2] * d2[0] - d1[0] * d2[2], d1[0] * d2[1] - d1[1] * d2[0])
        if sum(x * y for x, y in zip(c, hips_x)) < -0.01:
            return True
    return False


def clip_problems(doc, binary):
    out = []
    names = [n.get("name") for n in doc["nodes"]]
    anims = {a.get("name"): a for a in doc.get("animations", [])}
    if sorted(anims) != sorted(CLIPS):
        return ["clips are %s, not %s" % (sorted(anims), sorted(CLIPS))]
    hips = names.index("Hips")
    for name, (length, loops) in CLIPS.items():
        a = anims[name]
        for ch in a["channels"]:
            s, path, node = a["samplers"][ch["sampler"]], ch["target"]["path"], ch["target"]["node"]
            if s.get("interpolation", "LINEAR") != "LINEAR":
                out.append("%s: a sampler is not LINEAR" % name)
            if path != "rotation" and not (path == "translation" and node == hips):
                out.append("%s: animates %s of %s" % (name, path, names[node]))
            t = [r[0] for r in accessor_rows(doc, binary, s["input"])]
            v = accessor_rows(doc, binary, s["output"])
            if len(t) != len(v):
                out.append("%s: %d key times for %d values of %s" % (name, len(t), len(v), names[node]))
            if t[0] != 0 or abs(t[-1] - length) > 1e-6 or any(b <= a for a, b in zip(t, t[1:])):
                out.append("%s: key times of %s do not rise strictly from 0 to %g" % (name, names[node], length))
            if loops and v[0] != v[-1]:
                out.append("%s loops, but its last %s key of %s is not its first" % (name, path, names[node]))
            if path == "rotation":
                if any(abs(math.sqrt(sum(c * c for c in q)) - 1) > 1e-5 for q in v):
                    out.append("%s: a rotation of %s is not a unit quaternion" % (name, names[node]))
                if any(sum(x * y for x, y in zip(p, q)) < 0 for p, q in zip(v, v[1:])):
                    out.append("%s: a rotation of %s flips sign between keys, so it would turn the long way" % (name, names[node]))
        times, poses = clip_keys(doc, binary, a)
        if len(poses) != len(times):
            out.append("%s: its samplers do not share key times" % name)
            continue
        mats = [world_matrices(doc, p) for p in poses]
        if any(knee_bends_backwards(m, names) for m in mats):
            out.append("%s: a knee bends the wrong way" % name)
        out += motion_problems(doc, binary, name, poses, mats, names)
    return out


def motion_problems(doc, binary, name, poses, mats, names):
    out = []
    hips = names.index("Hips")
    rest = world_matrices(doc)
    if name == "RunForward":
        ys = [p[hips]["translation"][1] for p in poses if "translation" in p.get(hips, {})]
        if not ys or not 0.035 <= max(ys) - min(ys) <= 0.055:
            out.append("RunForward: the hips bob %s m, not 4 to 5 cm" % (round(max(ys) - min(ys), 3) if ys else None))
        for side in ("Left", "Right"):
            thigh = names.index(side + "Thigh")
            # The angle of the thigh's bone (its -Y) forward of straight down.
            swing = max(abs(math.degrees(math.atan2(-m[thigh][6], m[thigh][5]))) for m in mats)
            if not 30 <= swing <= 40:
                out.append("RunForward: the %s thigh swings at most %.0f degrees, not about 35" % (side.lower(), swing))
    for clip, bone, sign in (("RunLeft", "LeftFoot", 1), ("RunRight", "RightFoot", -1)):
        if name == clip:
            i = names.index(bone)
            reach = max(sign * (m[i][12] - m[hips][12]) for m in mats) - sign * (rest[i][12] - rest[hips][12])
            if reach < 0.1:
                out.append("%s: the %s never reaches out to that side (%.3f m)" % (clip, bone, reach))
    if name == "Die":
        end = mats[-1]
        up = end[hips][4:7]
        back = math.degrees(math.atan2(-up[2], up[1]))
        if not 0.2 <= end[hips][13] <= 0.3 or not 70 <= back <= 90:
            out.append("Die: ends with the hips at y %.3f, turned %.0f degrees back" % (end[hips][13], back))
        pts = skinned(doc, binary, end)
        low, high = min(p[1] for p in pts), max(p[1] for p in pts)
        if low < -0.05 or high > 0.7:
            out.append("Die: the body ends between y %.3f and %.3f, not lying on the ground" % (low, high))
        if poses[-1] != poses[-2]:
            out.append("Die: the body still moves at the end instead of staying down")
    return out


# ---------------------------------------------------------------------------------------------------
# The guns.


def gun_points(doc, binary):
    return [p for m in doc["meshes"] for pr in m["primitives"] for p in accessor_rows(doc, binary, pr["attributes"]["POSITION"])]


def gun_problems(data, name):
    muzzle_z, rear_z, wanted = GUNS[name]
    return document_problems(data, lambda doc, binary: gun_mesh_problems(doc, binary, name, muzzle_z, rear_z, wanted))


def gun_mesh_problems(doc, binary, name, muzzle_z, rear_z, wanted):
    out = []
    if doc.get("skins") or any("skin" in n for n in doc["nodes"]):
        out.append("%s has a skin: a gun is a static mesh" % name)
    if doc.get("animations"):
        out.append("%s has animations: a gun is a static mesh" % name)
    scene = doc["scenes"][doc.get("scene", 0)]
    if len(scene["nodes"]) != 1 or doc["nodes"][scene["nodes"][0]].get("name") != name:
        return out + ["the scene's one root is not a node named %s" % name]
    root = doc["nodes"][scene["nodes"][0]]
    if "mesh" not in root or len(doc["meshes"]) != 1:
        out.append("the %s node does not hold the one mesh" % name)
    if any(k in root for k in ("matrix", "translation", "rotation", "scale")) or root.get("children"):
        out.append("the %s node moves or holds more than its mesh: its vertices would not be the gun's frame" % name)
    names = [doc["materials"][p["material"]]["name"] for m in doc["meshes"] for p in m["primitives"]]
    if not set(wanted) <= set(names):
        out.append("%s's materials are %s, wanting at least %s" % (name, names, wanted))
    for mat in doc.get("materials", []):
        pbr, want = mat.get("pbrMetallicRoughness", {}), GUN_MATERIALS.get(mat.get("name"))
        if any(mat.get("emissiveFactor", (0, 0, 0))):
            out.append("material %s glows" % mat.get("name"))
        if want:
            colour = pbr.get("baseColorFactor", (1, 1, 1, 1))[:3]
            if (max(abs(a - b) for a, b in zip(colour, want[0])) > 0.05 or abs(pbr.get("metallicFactor", 1) - want[1]) > 0.1
                    or abs(pbr.get("roughnessFactor", 1) - want[2]) > 0.1):
                out.append("material %s is %s, metallic %s, roughness %s, not about %s" % (
                    mat["name"], colour, pbr.get("metallicFactor", 1), pbr.get("roughnessFactor", 1), want))
    pts, triangles = [], 0
    for m in doc["meshes"]:
        for k, prim in enumerate(m["primitives"]):
            found, pos, tris = primitive_problems(doc, binary, k, prim, ("POSITION", "NORMAL"))
            out += found
            pts += pos or []
            triangles += tris
    if not pts:
        return out + ["%s has no vertices" % name]
    if not 150 <= triangles <= 700:
        out.append("%d triangles: not a low-poly gun of 150 to 700" % triangles)
    lo = [min(p[i] for p in pts) for i in range(3)]
    hi = [max(p[i] for p in pts) for i in range(3)]
    right = -0.09 if name == "Sniper" else -0.06  # the bolt handle sticks out on the gun's right
    if lo[0] < right or hi[0] > 0.06 or lo[1] < -0.2 or hi[1] > 0.14:
        out.append("%s spans x %.3f to %.3f, y %.3f to %.3f: outside x [%g, 0.06], y [-0.2, 0.14]" % (
            name, lo[0], hi[0], lo[1], hi[1], right))
    if abs(lo[2] - rear_z) > 0.03:
        out.append("%s's stock ends at z %.3f, not about %g" % (name, lo[2], rear_z))
    # Every vertex of the muzzle's face, not just one of them, must be at the point the shots leave from.
    face = [p for p in pts if p[2] >= hi[2] - 5e-4]
    far = [p for p in face if abs(p[0]) > 0.03 or abs(p[1] - MUZZLE_Y) > 0.01 or abs(p[2] - muzzle_z) > 0.01]
    if far:
        out.append("%s's muzzle has a vertex at %s, not within 1 cm of (0, %g, %g)" % (
            name, tuple(round(c, 3) for c in far[0]), MUZZLE_Y, muzzle_z))
    return out


def gun_length(data):
    doc, binary = read_glb(data)
    zs = [p[2] for p in gun_points(doc, binary)]
    return max(zs) - min(zs)


def lineup_problems(guns):
    """guns: each gun's name to its file. The sniper rifle the longest, the carbine the shortest."""
    try:
        length = {name: gun_length(data) for name, data in guns.items()}
    except (GlbError, KeyError, IndexError, TypeError, ValueError, struct.error) as e:
        return ["cannot measure the guns: %s" % e]
    out = []
    if max(length, key=length.get) != "Sniper":
        out.append("the longest gun is the %s (%.3f m), not the Sniper" % (max(length, key=length.get), max(length.values())))
    if min(length, key=length.get) != "Carbine":
        out.append("the shortest gun is the %s (%.3f m), not the Carbine" % (min(length, key=length.get), min(length.values())))
    return out
