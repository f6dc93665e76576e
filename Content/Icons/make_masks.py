#!/usr/bin/env python3
"""Draws the spotlight's source shapes (white, opaque where the cut-out goes) and its pointing hand
as PNGs under Masks/ next to this script."""
import math, os, struct, zlib

HERE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "Masks")


def write_png(name, n, pixel):
    rows = []
    for y in range(n):
        row = bytearray(b"\x00")
        for x in range(n):
            # 4x4 supersampling for soft edges
            cov = sum(pixel((x + (i + 0.5) / 4) / n, (y + (j + 0.5) / 4) / n) for i in range(4) for j in range(4)) / 16
            row += bytes((255, 255, 255, int(round(cov * 255))))
        rows.append(bytes(row))
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", n, n, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + chunk(b"IEND", b"")
    os.makedirs(HERE, exist_ok=True)
    with open(os.path.join(HERE, name + ".png"), "wb") as f:
        f.write(data)


def round_square(r):
    def inside(u, v):
        cx, cy = min(max(u, r), 1 - r), min(max(v, r), 1 - r)
        return (u - cx) ** 2 + (v - cy) ** 2 <= r * r
    return inside


def hand(u, v):
    # A fist with the index finger pointing up, the other fingers folded, the thumb across the front.
    finger = 0.30 <= u <= 0.44 and 0.10 <= v <= 0.60 or (u - 0.37) ** 2 + (v - 0.10) ** 2 <= 0.07 ** 2
    fist = 0.28 <= u <= 0.82 and 0.52 <= v <= 0.92 and (min(max(u, 0.40), 0.70) - u) ** 2 + (min(max(v, 0.64), 0.80) - v) ** 2 <= 0.12 ** 2
    knuckles = any((u - cx) ** 2 + (v - 0.54) ** 2 <= 0.065 ** 2 for cx in (0.52, 0.64, 0.755))
    thumb = (u - 0.36) ** 2 / 0.16 ** 2 + (v - 0.70) ** 2 / 0.06 ** 2 <= 1
    return finger or fist or knuckles or thumb


write_png("Square", 64, lambda u, v: True)
write_png("RoundSquare", 128, round_square(0.22))
write_png("Circle", 128, lambda u, v: (u - 0.5) ** 2 + (v - 0.5) ** 2 <= 0.25)
write_png("Hand", 128, hand)
