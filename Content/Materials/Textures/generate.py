#!/usr/bin/env python3
"""Writes the shop's small tiling textures (deterministic). Run from this folder."""
import random, struct, zlib

def png(path, w, h, px):
    raw = b"".join(b"\x00" + bytes(v for p in px[y * w:(y + 1) * w] for v in p) for y in range(h))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
                + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))

def clamp(v):
    return max(0, min(255, int(v)))

def shade(c, k):
    return tuple(clamp(x * k) for x in c)

def make(path, w, h, fn, seed):
    rnd = random.Random(seed)
    png(path, w, h, [fn(x, y, rnd) for y in range(h) for x in range(w)])

# 2 x 2 checker (one repeat = 1 m at tiling 1) with grout lines.
def floor(x, y, r):
    cream, terra = (236, 224, 198), (188, 104, 70)
    t = 32
    c = cream if ((x // t) + (y // t)) % 2 == 0 else terra
    if x % t == 0 or y % t == 0:
        c = (150, 136, 120)
    return shade(c, 0.96 + 0.08 * r.random())

def kitchen(x, y, r):
    t = 16
    c = (238, 240, 238) if x % t and y % t else (170, 176, 178)
    return shade(c, 0.97 + 0.05 * r.random())

def wood(x, y, r):
    plank = y // 16
    base = [(176, 118, 72), (164, 108, 64), (186, 128, 80), (170, 112, 68)][plank % 4]
    if y % 16 == 0 or (x + plank * 23) % 64 == 0:
        return (110, 70, 40)
    grain = 0.92 + 0.08 * ((x * 7 + plank * 13) % 11) / 10 + 0.04 * r.random()
    return shade(base, grain)

def brick(x, y, r):
    row = y // 16
    off = 16 if row % 2 else 0
    if y % 16 < 2 or (x + off) % 32 < 2:
        return (200, 190, 176)
    tone = 0.86 + 0.2 * (((x + off) // 32 * 7 + row * 5) % 5) / 4
    return shade((170, 78, 52), tone + 0.04 * r.random())

def pavement(x, y, r):
    t = 32
    if x % t == 0 or y % t == 0:
        return (128, 126, 122)
    return shade((186, 182, 174), 0.94 + 0.1 * r.random())

def asphalt(x, y, r):
    return shade((74, 74, 78), 0.85 + 0.3 * r.random())

def awning(x, y, r):
    c = (196, 52, 44) if (x // 16) % 2 == 0 else (244, 236, 220)
    return shade(c, 0.97 + 0.03 * r.random())

def hazard(x, y, r):
    return (236, 186, 40) if ((x + y) // 16) % 2 == 0 else (40, 36, 34)

for name, w, h, fn in [("FloorTiles", 64, 64, floor), ("KitchenTiles", 64, 64, kitchen), ("Wood", 64, 64, wood),
                       ("Brick", 64, 64, brick), ("Pavement", 64, 64, pavement), ("Asphalt", 64, 64, asphalt),
                       ("Awning", 64, 64, awning), ("Hazard", 64, 64, hazard)]:
    make(name + ".png", w, h, fn, name)
