#!/usr/bin/env python3
"""Draws the store's catalogue icons (simple flat shapes) as 128x128 PNGs next to this script."""
import math, os, struct, zlib

N = 128
HERE = os.path.dirname(os.path.abspath(__file__))


def png(path, px):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in px)
    def chunk(t, d):
        return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xFFFFFFFF)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", N, N, 8, 6, 0, 0, 0))
    data += chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def hexc(h):
    return tuple(int(h[i:i + 2], 16) for i in (0, 2, 4))


class Canvas:
    def __init__(self):
        self.px = [[(0, 0, 0, 0)] * N for _ in range(N)]

    def fill(self, inside, colour, alpha=255):
        c = hexc(colour)
        for y in range(N):
            for x in range(N):
                # 2x2 supersampling for soft edges
                cov = sum(inside(x + dx, y + dy) for dx in (0.25, 0.75) for dy in (0.25, 0.75)) / 4
                if cov <= 0:
                    continue
                r, g, b, a = self.px[y][x]
                k = cov * alpha / 255
                na = min(255, int(a + (255 - a) * k))
                mix = lambda o, n: int(o * (1 - k) + n * k)
                self.px[y][x] = (mix(r, c[0]), mix(g, c[1]), mix(b, c[2]), na)

    def rrect(self, x0, y0, x1, y1, r, colour):
        def inside(x, y):
            cx = min(max(x, x0 + r), x1 - r)
            cy = min(max(y, y0 + r), y1 - r)
            return (x - cx) ** 2 + (y - cy) ** 2 <= r * r and x0 <= x <= x1 and y0 <= y <= y1
        self.fill(inside, colour)

    def circle(self, cx, cy, r, colour, hole=0):
        self.fill(lambda x, y: hole * hole <= (x - cx) ** 2 + (y - cy) ** 2 <= r * r, colour)

    def poly(self, pts, colour):
        def inside(x, y):
            c = False
            for i in range(len(pts)):
                (xa, ya), (xb, yb) = pts[i], pts[i - 1]
                if (ya > y) != (yb > y) and x < (xb - xa) * (y - ya) / (yb - ya) + xa:
                    c = not c
            return c
        self.fill(inside, colour)


def bottle(c, body, cap):
    c.rrect(48, 40, 80, 112, 10, body)
    c.rrect(56, 22, 72, 44, 4, body)
    c.rrect(54, 14, 74, 24, 3, cap)
    c.rrect(48, 64, 80, 88, 2, "ffffff")


def can(c, body, band):
    c.rrect(40, 26, 88, 110, 10, body)
    c.rrect(44, 20, 84, 30, 5, "c8c8c8")
    c.rrect(40, 56, 88, 78, 0, band)


def cup(c, body, lid):
    c.poly([(38, 40), (90, 40), (82, 112), (46, 112)], body)
    c.rrect(34, 32, 94, 44, 5, lid)
    c.rrect(66, 10, 72, 36, 2, "ff6f61")


def fries(c):
    for i, x in enumerate(range(42, 86, 9)):
        c.rrect(x, 20 + (i % 2) * 8, x + 7, 80, 2, "ffd54a")
    c.poly([(34, 60), (94, 60), (84, 114), (44, 114)], "d7372b")


def burger(c, bun="e0a050"):
    c.fill(lambda x, y: (x - 64) ** 2 / 44 ** 2 + (y - 56) ** 2 / 30 ** 2 <= 1 and y <= 56, bun)
    c.rrect(22, 58, 106, 66, 4, "4caf50")
    c.rrect(22, 66, 106, 80, 6, "6d3b1f")
    c.rrect(24, 82, 104, 98, 8, bun)


def dip(c, sauce):
    c.fill(lambda x, y: (x - 64) ** 2 / 44 ** 2 + (y - 60) ** 2 / 14 ** 2 <= 1, sauce)
    c.poly([(20, 60), (108, 60), (94, 104), (34, 104)], "f5f5f5")
    c.fill(lambda x, y: (x - 64) ** 2 / 44 ** 2 + (y - 60) ** 2 / 12 ** 2 <= 1, sauce)


def donut(c, glaze):
    c.circle(64, 64, 46, "d9964a", 18)
    c.circle(64, 62, 40, glaze, 20)


def scoop(c, cream, cone="e0a050"):
    c.poly([(40, 60), (88, 60), (64, 116)], cone)
    c.circle(64, 50, 28, cream)


def wrap(c):
    c.poly([(30, 100), (70, 20), (100, 50), (60, 112)], "e8c07a")
    c.poly([(62, 40), (74, 24), (96, 48), (84, 60)], "4caf50")


def chicken(c, meat="c26a2a"):
    c.circle(56, 52, 30, meat)
    c.rrect(72, 70, 84, 108, 5, "f5f5f5")
    c.circle(78, 110, 8, "f5f5f5")


def waffle(c):
    c.rrect(26, 26, 102, 102, 12, "e0a050")
    for k in range(3):
        for j in range(3):
            c.rrect(34 + k * 23, 34 + j * 23, 52 + k * 23, 52 + j * 23, 3, "b87830")


def muffin(c):
    c.poly([(36, 64), (92, 64), (84, 112), (44, 112)], "e57373")
    c.circle(64, 58, 30, "8d5524")


def nuggets(c):
    for (x, y) in ((44, 52), (80, 50), (60, 84), (88, 86)):
        c.fill(lambda px, py, x=x, y=y: (px - x) ** 2 / 20 ** 2 + (py - y) ** 2 / 15 ** 2 <= 1, "e0a050")


def fridge(c):
    c.rrect(34, 12, 94, 116, 8, "e3f2fd")
    c.rrect(38, 16, 90, 112, 5, "90caf9")
    for y in (40, 64, 88):
        c.rrect(40, y, 88, y + 3, 1, "e3f2fd")
    c.rrect(80, 24, 85, 50, 2, "455a64")


def rack(c):
    c.rrect(26, 16, 102, 112, 6, "8d6e63")
    c.rrect(32, 22, 96, 106, 3, "ffcc80")
    for y in (48, 76):
        c.rrect(32, y, 96, y + 5, 1, "8d6e63")
    for x, y in ((40, 32), (68, 32), (44, 60), (72, 88)):
        c.circle(x + 8, y + 6, 9, "e57373")


def chairs(c):
    c.rrect(30, 52, 98, 62, 4, "8d6e63")
    c.rrect(58, 62, 70, 110, 3, "6d4c41")
    for x in (14, 98):
        c.rrect(x, 70, x + 16, 78, 2, "a1887f")
        c.rrect(x + (0 if x < 60 else 12), 40, x + (4 if x < 60 else 16), 110, 2, "a1887f")


def oven(c, pizza):
    c.rrect(18, 22, 110, 110, 10, "546e7a")
    c.rrect(26, 30, 102, 46, 4, "37474f")
    c.rrect(28, 52, 100, 102, 6, "263238")
    c.circle(64, 77, 20, pizza)
    for x in (40, 56, 72, 88):
        c.circle(x, 38, 4, "ffb74d")


def pizza(c, sauce, topping, crust="e0a050", cheese="ffe082"):
    c.circle(64, 64, 46, crust)
    c.circle(64, 64, 39, sauce)
    c.circle(64, 64, 33, cheese)
    for x, y in ((50, 48), (78, 50), (44, 74), (70, 80), (86, 70), (62, 62)):
        c.circle(x, y, 6, topping)


DRINK = {"Water": ("4fc3f7", "0277bd", bottle), "Cola": ("b71c1c", "ffffff", can), "LemonPop": ("cddc39", "ffffff", can),
         "Fantastic": ("ff9800", "ffffff", can), "ColdCan": ("8d6e63", "ffe082", can), "CreamShake": ("f8bbd0", "ec407a", cup),
         "LemonDrink": ("fff176", "fbc02d", bottle), "MonsterDrink": ("1b5e20", "76ff03", can), "ColdCoffee": ("6d4c41", "d7ccc8", cup),
         "RedBull": ("1565c0", "e53935", can), "BobaTea": ("d7b899", "5d4037", cup), "MilkShake": ("fff8e1", "8d6e63", cup)}
FOOD = {"Fries": fries, "Burger": burger, "Wrap": wrap, "FriedChicken": chicken, "Waffles": waffle, "Muffins": muffin,
        "Nuggets": nuggets, "Wings": lambda c: chicken(c, "d84315"),
        "HotSauce": lambda c: dip(c, "e53935"), "Ranch": lambda c: dip(c, "fffde7"), "SweetChilli": lambda c: dip(c, "ff7043"),
        "Donut": lambda c: donut(c, "f48fb1"), "IceCream": lambda c: scoop(c, "f8bbd0")}
OVENS = {"OvenCheese": "ffd54f", "OvenPepperoni": "e53935", "OvenNewYork": "ffb74d", "OvenDeepDish": "bf360c",
         "OvenStromboli": "d7a86e", "OvenStuffed": "ffe082", "OvenTomato": "d32f2f", "OvenApizza": "ff8a65"}


PIZZAS = {"CheesePizza": ("d84315", "fff176"), "Pepperoni": ("d84315", "c62828"),
          "NewYorkPizza": ("e64a19", "8d6e63"), "StromboliPizza": ("bf360c", "6d4c41"),
          "ChicagoDeepDishPizza": ("b71c1c", "558b2f"), "TomatoPie": ("c62828", "e53935"),
          "StuffedPizza": ("d84315", "ffcc80"), "Apizza": ("e53935", "fafafa")}


def make(folder, name, draw, back):
    c = Canvas()
    c.rrect(0, 0, N - 1, N - 1, 22, back)
    draw(c)
    png(os.path.join(HERE, folder, name + ".png"), c.px)


for name, (body, accent, shape) in DRINK.items():
    make("SideOrders", name, lambda c, b=body, a=accent, s=shape: s(c, b, a), "fff3e0")
for name, draw in FOOD.items():
    make("SideOrders", name, draw, "fff3e0")
make("Furniture", "Fridge", fridge, "e8f4fd")
make("Furniture", "HeatedRack", rack, "fff3e0")
make("Furniture", "ChairsSet", chairs, "f1ebe4")
for name, colour in OVENS.items():
    make("Furniture", name, lambda c, col=colour: oven(c, col), "eceff1")
os.makedirs(os.path.join(HERE, "Pizzas"), exist_ok=True)
for name, (sauce, topping) in PIZZAS.items():
    make("Pizzas", name, lambda c, s=sauce, t=topping: pizza(c, s, t), "fff3e0")
