#!/usr/bin/env python3
"""Runs every asset generator into a scratch folder and checks that each file it writes is the committed
one, byte for byte, so no generated file is edited by hand or left behind its generator. Then checks the
committed soldier model (glb_check.py), and that those checks do catch a broken copy of it.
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
    if not failures:
        failures += checker_misses(model)
    for f in failures:
        print("FAIL " + f)
    print("%d generated files compared, Soldier.glb and %d broken copies of it checked: %s" % (
        compared, len(BREAKAGES), "%d failures" % len(failures) if failures else "all as they should be"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
