#!/usr/bin/env python3
"""Runs every asset generator into a scratch folder and checks that each file it writes is the committed
one, byte for byte, so no generated file is edited by hand or left behind its generator. Then checks the
committed soldier and gun models (glb_check.py), and that those checks do catch broken copies of them.
Usage: generators_match.py [--assets DIR]  (default: the repository's assets/)"""
import argparse
import os
import struct
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # no __pycache__ left in the source tree
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import glb_check  # noqa: E402

# Folder under assets/ and its generator. The sprites' generator also writes ../textures beside its folder,
# so the scratch folder mirrors assets/ and every file lands at the path it is compared with.
GENERATORS = [("models", "make_models.py"), ("sprites", "make_sprites.py"), ("audio", "make_sounds.py")]


def generated_mismatches(assets, scratch):
    """Runs the generators side by side; returns (files compared, list of failures)."""
    runs = []
    for folder, script in GENERATORS:
        cmd = [sys.executable, os.path.join(assets, folder, script), "--out", os.path.join(scratch, folder)]
        runs.append((folder, script, subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)))
    failures = []
    for folder, script, proc in runs:
        output = proc.communicate()[0].decode(errors="replace")
        if proc.returncode != 0:
            failures.append("%s/%s failed (exit %d):\n%s" % (folder, script, proc.returncode, output))
        elif not os.listdir(os.path.join(scratch, folder)):
            failures.append("%s/%s wrote nothing" % (folder, script))
    compared = 0
    for root, dirs, files in os.walk(scratch):
        dirs.sort()
        for name in sorted(files):
            rel = os.path.relpath(os.path.join(root, name), scratch)
            committed = os.path.join(assets, rel)
            with open(os.path.join(root, name), "rb") as f:
                made = f.read()
            compared += 1
            if not os.path.exists(committed):
                failures.append("assets/%s is written by its generator but not committed" % rel)
                continue
            with open(committed, "rb") as f:
                if f.read() != made:
                    failures.append("assets/%s differs from what its generator writes: run the generator again "
                                    "and commit the result, or change the generator instead of the file" % rel)
    return compared, failures


# ---------------------------------------------------------------------------------------------------
# Broken copies of the model, each of which the checks must reject with the fault named.


def first_primitive_accessor(doc, attribute):
    return doc["meshes"][0]["primitives"][0]["attributes"][attribute]


def patch_floats(doc, binary, accessor, fn):
    """binary with every float of the accessor replaced by fn(element index, element)."""
    a = doc["accessors"][accessor]
    view = doc["bufferViews"][a["bufferView"]]
    n = glb_check.COMPONENTS[a["type"]]
    start = view.get("byteOffset", 0) + a.get("byteOffset", 0)
    out = bytearray(binary)
    for i, row in enumerate(glb_check.accessor_rows(doc, binary, accessor)):
        struct.pack_into("<%df" % n, out, start + i * n * 4, *fn(i, row))
    return bytes(out)


def unit(q):
    n = sum(c * c for c in q) ** 0.5
    return tuple(c / n for c in q)


def break_magic(doc, binary):
    return b"gltf" + glb_check.write_glb(doc, binary)[4:]


def break_bone_name(doc, binary):
    next(n for n in doc["nodes"] if n.get("name") == "LeftShin")["name"] = "LeftCalf"
    return glb_check.write_glb(doc, binary)


def break_accessor_count(doc, binary):
    doc["accessors"][first_primitive_accessor(doc, "NORMAL")]["count"] += 1
    return glb_check.write_glb(doc, binary)


def break_view_length(doc, binary):
    doc["bufferViews"][-1]["byteLength"] += 8
    return glb_check.write_glb(doc, binary)


def break_weight(doc, binary):
    acc = first_primitive_accessor(doc, "WEIGHTS_0")
    return glb_check.write_glb(doc, patch_floats(doc, binary, acc, lambda i, w: (w[0] * 0.5,) + w[1:] if i == 7 else w))


def break_bind_matrices(doc, binary):
    # Row-major instead of column-major: the commonest way to get these wrong.
    acc = doc["skins"][0]["inverseBindMatrices"]
    return glb_check.write_glb(doc, patch_floats(doc, binary, acc, lambda i, m: tuple(m[c * 4 + r] for r in range(4) for c in range(4))))


def break_position_bounds(doc, binary):
    acc = doc["accessors"][first_primitive_accessor(doc, "POSITION")]
    acc["max"] = [v + 0.01 for v in acc["max"]]
    return glb_check.write_glb(doc, binary)


def break_loop(doc, binary):
    run = next(a for a in doc["animations"] if a["name"] == "RunForward")
    out = run["samplers"][run["channels"][0]["sampler"]]["output"]
    count = doc["accessors"][out]["count"]
    return glb_check.write_glb(doc, patch_floats(doc, binary, out, lambda i, q: unit((q[0] + 0.05,) + q[1:]) if i == count - 1 else q))


def break_death(doc, binary):
    die = next(a for a in doc["animations"] if a["name"] == "Die")
    hips = [n.get("name") for n in doc["nodes"]].index("Hips")
    ch = next(c for c in die["channels"] if c["target"] == {"node": hips, "path": "translation"})
    out = die["samplers"][ch["sampler"]]["output"]
    return glb_check.write_glb(doc, patch_floats(doc, binary, out, lambda i, t: (t[0], 1.0, t[2])))


def break_knee(doc, binary):
    run = next(a for a in doc["animations"] if a["name"] == "RunBack")
    shin = [n.get("name") for n in doc["nodes"]].index("LeftShin")
    ch = next(c for c in run["channels"] if c["target"] == {"node": shin, "path": "rotation"})
    out = run["samplers"][ch["sampler"]]["output"]
    return glb_check.write_glb(doc, patch_floats(doc, binary, out, lambda i, q: (-q[0], q[1], q[2], q[3])))


BREAKAGES = [  # how to break it, a word the report must then contain
    (break_magic, "magic"),
    (break_bone_name, "joints"),
    (break_accessor_count, "accessor"),
    (break_view_length, "bufferView"),
    (break_weight, "weights"),
    (break_bind_matrices, "inverse bind matrices"),
    (break_position_bounds, "min/max"),
    (break_loop, "loops"),
    (break_death, "Die"),
    (break_knee, "knee"),
]


def checker_misses(data):
    misses = []
    for breaker, word in BREAKAGES:
        doc, binary = glb_check.read_glb(data)
        found = glb_check.problems(breaker(doc, binary))
        if not any(word in p for p in found):
            misses.append("%s: the checks did not report %r, they said %s" % (breaker.__name__, word, found))
    return misses


# Broken copies of a gun.


def moved_muzzle(dy):
    """Lifts the muzzle's face by dy, keeping POSITION min/max true, so only the muzzle is wrong."""
    def breaker(doc, binary):
        top = max(p[2] for p in glb_check.gun_points(doc, binary))
        for prim in doc["meshes"][0]["primitives"]:
            acc = prim["attributes"]["POSITION"]
            binary = patch_floats(doc, binary, acc, lambda i, p: (p[0], p[1] + dy, p[2]) if p[2] >= top - 5e-4 else p)
            rows = glb_check.accessor_rows(doc, binary, acc)
            doc["accessors"][acc]["min"] = [min(r[i] for r in rows) for i in range(3)]
            doc["accessors"][acc]["max"] = [max(r[i] for r in rows) for i in range(3)]
        return glb_check.write_glb(doc, binary)
    breaker.__name__ = "moved_muzzle(%g)" % dy
    return breaker


def break_gun_skin(doc, binary):
    doc["skins"] = [{"joints": [0]}]
    doc["nodes"][0]["skin"] = 0
    return glb_check.write_glb(doc, binary)


def break_gun_animation(doc, binary):
    doc["animations"] = [{"name": "Recoil", "channels": [], "samplers": []}]
    return glb_check.write_glb(doc, binary)


def break_gun_name(doc, binary):
    doc["nodes"][0]["name"] = "Gun"
    return glb_check.write_glb(doc, binary)


def break_gun_offset(doc, binary):
    # The root moved: the mesh's own coordinates would no longer be where the hand holds it.
    doc["nodes"][0]["translation"] = [0.0, 0.0, 0.1]
    return glb_check.write_glb(doc, binary)


def break_gun_material(doc, binary):
    for m in doc["materials"]:
        if m["name"] == "Wood":
            m["name"] = "Polymer"
    return glb_check.write_glb(doc, binary)


def break_gun_glow(doc, binary):
    doc["materials"][0]["emissiveFactor"] = [0.5, 0.5, 0.5]
    return glb_check.write_glb(doc, binary)


def break_gun_width(doc, binary):
    acc = doc["meshes"][0]["primitives"][0]["attributes"]["POSITION"]
    binary = patch_floats(doc, binary, acc, lambda i, p: (p[0] * 3, p[1], p[2]))
    rows = glb_check.accessor_rows(doc, binary, acc)
    doc["accessors"][acc]["min"] = [min(r[i] for r in rows) for i in range(3)]
    doc["accessors"][acc]["max"] = [max(r[i] for r in rows) for i in range(3)]
    return glb_check.write_glb(doc, binary)


GUN_BREAKAGES = [  # the gun, how to break it, a word the report must then contain
    ("Rifle", moved_muzzle(0.02), "muzzle"),
    ("Carbine", moved_muzzle(-0.015), "muzzle"),
    ("Shotgun", moved_muzzle(0.012), "muzzle"),
    ("Sniper", moved_muzzle(0.05), "muzzle"),
    ("Rifle", break_gun_skin, "skin"),
    ("Carbine", break_gun_animation, "animations"),
    ("Sniper", break_gun_name, "named Sniper"),
    ("Rifle", break_gun_offset, "frame"),
    ("Shotgun", break_gun_material, "Wood"),
    ("Carbine", break_gun_glow, "glows"),
    ("Shotgun", break_gun_width, "spans"),
    ("Rifle", break_position_bounds, "min/max"),
    ("Sniper", break_view_length, "bufferView"),
]


def gun_checker_misses(guns):
    misses = []
    for name, breaker, word in GUN_BREAKAGES:
        doc, binary = glb_check.read_glb(guns[name])
        found = glb_check.gun_problems(breaker(doc, binary), name)
        if not any(word in p for p in found):
            misses.append("%s %s: the checks did not report %r, they said %s" % (name, breaker.__name__, word, found))
    # A carbine as long as the rifle, and the rifle as short as the carbine, must be noticed too.
    swapped = dict(guns, Rifle=guns["Carbine"], Carbine=guns["Rifle"])
    found = glb_check.lineup_problems(swapped)
    if not any("shortest" in p for p in found):
        misses.append("the rifle and carbine swapped: the checks did not report 'shortest', they said %s" % found)
    longer = dict(guns, Sniper=guns["Carbine"])
    found = glb_check.lineup_problems(longer)
    if not any("longest" in p for p in found):
        misses.append("the sniper rifle as short as the carbine: the checks did not report 'longest', they said %s" % found)
    return misses


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets"))
    assets = os.path.abspath(ap.parse_args().assets)
    failures = []
    with tempfile.TemporaryDirectory() as scratch:
        compared, found = generated_mismatches(assets, scratch)
        failures += found
    with open(os.path.join(assets, "models", "Soldier.glb"), "rb") as f:
        model = f.read()
    failures += ["assets/models/Soldier.glb: " + p for p in glb_check.problems(model)]
    guns = {}
    for name in glb_check.GUNS:
        with open(os.path.join(assets, "models", name + ".glb"), "rb") as f:
            guns[name] = f.read()
        failures += ["assets/models/%s.glb: %s" % (name, p) for p in glb_check.gun_problems(guns[name], name)]
    failures += ["the guns: " + p for p in glb_check.lineup_problems(guns)]
    if not failures:
        failures += checker_misses(model)
        failures += gun_checker_misses(guns)
    for f in failures:
        print("FAIL " + f)
    print("%d generated files compared, Soldier.glb, %d guns and %d broken copies of them checked: %s" % (
        compared, len(guns), len(BREAKAGES) + len(GUN_BREAKAGES) + 2,
        "%d failures" % len(failures) if failures else "all as they should be"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
