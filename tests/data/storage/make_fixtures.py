#!/usr/bin/env python3
"""Writes the damaged save files the storage tests open: a real save of the game's layout, then one
fault each, made by editing its bytes as a failing disk or a careless tool would."""
import os
import sqlite3

HERE = os.path.dirname(os.path.abspath(__file__))
SCHEMA = (
    "CREATE TABLE saved_state (\n"
    "  key   TEXT PRIMARY KEY NOT NULL,\n"
    "  type  TEXT NOT NULL CHECK (type IN ('int', 'string')),\n"
    "  value NOT NULL,\n"
    "  CHECK ((type = 'int' AND typeof(value) = 'integer') OR (type = 'string' AND typeof(value) = 'text'))\n"
    ") WITHOUT ROWID"
)
APPLICATION_ID = 0x54525658
ROWS = [
    ("ChapterUnlocked", "int", 2),
    ("LevelsUnlocked0", "int", 6),
    ("LevelsUnlocked1", "int", 2),
    ("Music", "int", 0),
    ("TotalCash", "int", 34500),
    ("sysString", "string", "-8584291871842775808"),
]


def save_bytes():
    path = os.path.join(HERE, "build.tmp")
    if os.path.exists(path):
        os.remove(path)
    db = sqlite3.connect(path, isolation_level=None)
    db.execute("PRAGMA journal_mode=WAL")
    db.execute(f"PRAGMA application_id={APPLICATION_ID}")
    db.execute("PRAGMA user_version=1")
    db.execute(SCHEMA)
    db.executemany("INSERT INTO saved_state VALUES (?, ?, ?)", ROWS)
    db.close()
    with open(path, "rb") as f:
        data = bytearray(f.read())
    os.remove(path)
    return data


def replace_once(data, old, new):
    at = data.find(old)
    assert at >= 0 and data.find(old, at + 1) < 0, old
    data[at:at + len(old)] = new
    return data


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as f:
        f.write(bytes(data))


base = save_bytes()
write("intact.db", base)
# "Music" renamed "Zusic" in place: the row now stands before "TotalCash" out of key order.
write("out-of-order.db", replace_once(bytearray(base), b"Music", b"Zusic"))
# "LevelsUnlocked1" renamed in place to the key before it: one key stored twice.
write("key-twice.db", replace_once(bytearray(base), b"LevelsUnlocked1int", b"LevelsUnlocked0int"))
# The record header of "Music" says its value is NULL (serial type 0 where 8, the integer 0, stood).
write("null-value.db", replace_once(bytearray(base), b"\x04\x17\x13\x08Music", b"\x04\x17\x13\x00Music"))
# The read version byte (19) names a format no SQLite reads.
data = bytearray(base)
data[19] = 3
write("read-version.db", data)
# The write version byte (18) names a format SQLite only reads: every write would fail.
data = bytearray(base)
data[18] = 3
write("write-version.db", data)
# The file cut inside its header.
write("short-header.db", base[:60])
