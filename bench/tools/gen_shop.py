#!/usr/bin/env python3
"""Writes the shop templates under Content/Resources/Shop (the JSON files are the content; this keeps
them consistent when the layout changes). Street side is +Z, the door gap at x 0.8-2.4 with 0.08 m frames,
1.44 m clear. The walls' colliders (ShopColliders) and the doorway's navigation area in the gameplay scene
are written from the same numbers."""
import json, os, math
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Content", "Resources", "Shop")

def r(v): return [round(x, 3) for x in v]

def mr(mesh, mat, extra):
    c = {"type": "MeshRenderer", "mesh": mesh}
    if mat: c["material"] = "Shop/" + mat
    c.update(extra)
    return c

def node(name, pos=(0,0,0), rot=None, scale=None, comps=None, children=None, **kw):
    n = {"name": name, "position": r(pos)}
    if rot: n["rotation"] = r(rot)
    if scale: n["scale"] = r(scale)
    n.update(kw)
    if comps: n["components"] = comps
    if children: n["children"] = children
    return n

def bx(name, x0, x1, y0, y1, z0, z1, mat, mesh="Cube", rot=None, **extra):
    return node(name, ((x0+x1)/2, (y0+y1)/2, (z0+z1)/2), rot, (abs(x1-x0), abs(y1-y0), abs(z1-z0)), [mr(mesh, mat, extra)])

def prim(name, pos, size, mat, mesh="Cube", rot=None, **extra):
    return node(name, pos, rot, size, [mr(mesh, mat, extra)])

def tref(path, pos=(0,0,0), rot=None, name=None):
    n = {"template": path, "position": r(pos)}
    if rot: n["rotation"] = r(rot)
    if name: n["name"] = name
    return n

def dump(name, root):
    # One object per line keeps the files readable and diffable.
    def fmt(n, ind):
        kids = n.get("children")
        head = {k: v for k, v in n.items() if k != "children"}
        s = json.dumps(head, separators=(", ", ": "))
        if not kids: return " " * ind + s
        s = s[:-1] + ', "children": [\n' + ",\n".join(fmt(c, ind + 2) for c in kids) + "\n" + " " * ind + "]}"
        return " " * ind + s
    with open(os.path.join(OUT, name + ".json"), "w") as f:
        f.write(fmt(root, 0) + "\n")

H = 3.2      # ceiling height
X0, X1 = -7.0, 7.0
Z0, Z1 = -7.0, 7.0
T = 0.2      # wall thickness

# ---------------------------------------------------------------- interior shell
interior = node("Interior", children=[
    bx("Floor", X0, X1, -0.1, 0, Z0, Z1, "FloorTiles"),
    bx("Ceiling", X0, X1, H, H + 0.12, Z0, Z1, "Ceiling"),
    bx("BackWall", X0, X1, 0, H, Z0 - T, Z0, "WallCream"),
    bx("BackWallBase", -0.6, X1, 0, 1.0, Z0 - 0.02, Z0 + 0.02, "WallAccent"),
    bx("BackWallTrim", -0.6, X1, 1.0, 1.06, Z0 - 0.03, Z0 + 0.04, "DarkWood"),
    bx("WestWall", X0 - 0.1, X0, 0, H, Z0, Z1, "WallCream"),
    bx("WestWallOutside", X0 - T, X0 - 0.1, 0, H + 1.1, Z0 - T, Z1 + T, "Brick"),
    bx("WestWallBase", X0, X0 + 0.02, 0, 1.0, -3.4, Z1, "WallAccent"),
    bx("WestWallTrim", X0, X0 + 0.05, 1.0, 1.06, -3.4, Z1, "DarkWood"),
    bx("PictureFrame", X0, X0 + 0.04, 1.5, 2.5, 1.0, 3.0, "DarkWood"),
    bx("Picture", X0 + 0.04, X0 + 0.05, 1.58, 2.42, 1.08, 2.92, None, color=[0.95, 0.78, 0.4, 1]),
    prim("PictureSun", (X0 + 0.06, 2.1, 2.0), (0.5, 0.01, 0.5), None, "Cylinder", (0, 0, 90), color=[0.86, 0.3, 0.16, 1]),
] + [
    bx(f"CeilingLight_{i}", x - 0.6, x + 0.6, H - 0.04, H, z - 0.3, z + 0.3, "LightPanel")
    for i, (x, z) in enumerate((x, z) for z in (-4.5, 0.0, 4.2) for x in (-4.0, 0.0, 4.0))
])

# ---------------------------------------------------------------- front wall with windows and door
def front_piece(name, x0, x1, y0, y1):
    return [bx(name, x0, x1, y0, y1, Z1, Z1 + 0.1, "WallCream"),
            bx(name + "Outside", x0, x1, y0, y1, Z1 + 0.1, Z1 + T, "Brick")]
DOOR0, DOOR1 = 0.8, 2.4
FRAME = 0.08                                     # door frame width on either side
CLEAR0, CLEAR1 = DOOR0 + FRAME, DOOR1 - FRAME     # the clear opening, 1.44 m
DOOR_H = 2.4                                     # top of the door frame

def sign_letters():
    # "PIZZA" in bars on the sign board: (x0, y0, x1, y1) in letter units of 0.1 m, rotation about Z.
    bars = {
        "P": [(0, 0, 1, 5, 0), (0, 4, 3, 5, 0), (0, 2, 3, 3, 0), (2, 2.5, 3, 4.5, 0)],
        "I": [(1, 0, 2, 5, 0)],
        "Z": [(0, 4, 3, 5, 0), (0, 0, 3, 1, 0), (1, 0.3, 2, 4.7, -34)],
        "A": [(0.2, 0, 1.2, 5, -12), (1.8, 0, 2.8, 5, 12), (0.6, 1.8, 2.4, 2.6, 0)],
    }
    # Read from the street (looking along -Z), so the text runs towards -X.
    out = []
    x = 4.3
    for li, ch in enumerate("PIZZA"):
        for bi, (a, b, c, d, rz) in enumerate(bars[ch]):
            cx, cy = x - (a + c) / 2 * 0.1, H + 0.3 + (b + d) / 2 * 0.1
            out.append(prim(f"Sign{ch}{li}_{bi}", (cx, cy, Z1 + T + 0.14), ((c - a) * 0.1, (d - b) * 0.1, 0.04), None,
                            rot=(0, 0, -rz) if rz else None, color=[0.99, 0.9, 0.68, 1], emission=0.6))
        x -= 0.42 if ch == "I" else 0.9
    return out
front = []
front += front_piece("PierLeft", X0, -6.2, 0, H)
front += front_piece("SillLeft", -6.2, -0.4, 0, 0.9)
front += front_piece("HeaderLeft", -6.2, -0.4, 2.6, H)
front += front_piece("PierMiddle", -0.4, DOOR0, 0, H)
front += front_piece("HeaderDoor", DOOR0, DOOR1, 2.4, H)
front += front_piece("PierRight", DOOR1, 3.2, 0, H)
front += front_piece("SillRight", 3.2, 6.4, 0, 0.9)
front += front_piece("HeaderRight", 3.2, 6.4, 2.6, H)
front += front_piece("PierEnd", 6.4, X1, 0, H)
front += [
    bx("WindowLeft", -6.2, -0.4, 0.9, 2.6, Z1 + 0.08, Z1 + 0.12, "Glass"),
    bx("WindowRight", 3.2, 6.4, 0.9, 2.6, Z1 + 0.08, Z1 + 0.12, "Glass"),
    bx("WindowLeftMullion", -3.35, -3.25, 0.9, 2.6, Z1 + 0.04, Z1 + 0.16, "DarkWood"),
    bx("WindowRightMullion", 4.75, 4.85, 0.9, 2.6, Z1 + 0.04, Z1 + 0.16, "DarkWood"),
    bx("SillLeftBoard", -6.25, -0.35, 0.88, 0.94, Z1 - 0.08, Z1 + 0.3, "DarkWood"),
    bx("SillRightBoard", 3.15, 6.45, 0.88, 0.94, Z1 - 0.08, Z1 + 0.3, "DarkWood"),
    bx("DoorFrameLeft", DOOR0, CLEAR0, 0, DOOR_H, Z1 - 0.02, Z1 + T + 0.04, "DarkWood"),
    bx("DoorFrameRight", CLEAR1, DOOR1, 0, DOOR_H, Z1 - 0.02, Z1 + T + 0.04, "DarkWood"),
    bx("DoorFrameTop", DOOR0, DOOR1, DOOR_H - FRAME, DOOR_H, Z1 - 0.02, Z1 + T + 0.04, "DarkWood"),
    bx("DoorMat", DOOR0 + 0.1, DOOR1 - 0.1, 0, 0.015, Z1 - 1.0, Z1 - 0.1, None, color=[0.36, 0.22, 0.16, 1]),
    # Facade above the ceiling line, the shop sign and the awnings.
    bx("Parapet", X0, X1, H, H + 1.1, Z1, Z1 + T, "Brick"),
    bx("ParapetCap", X0 - 0.05, X1 + 0.05, H + 1.1, H + 1.2, Z1 - 0.05, Z1 + T + 0.1, "Kerb"),
    bx("SignBoard", -3.2, 5.4, H + 0.15, H + 0.95, Z1 + T, Z1 + T + 0.12, None, color=[0.18, 0.3, 0.22, 1]),
    bx("SignFrame", -3.3, 5.5, H + 0.1, H + 1.0, Z1 + T, Z1 + T + 0.08, "DarkWood"),
    prim("SignCrust", (-2.2, H + 0.55, Z1 + T + 0.16), (0.72, 0.04, 0.72), None, "Cylinder", (90, 0, 0), color=[0.86, 0.58, 0.28, 1]),
    prim("SignSauce", (-2.2, H + 0.55, Z1 + T + 0.19), (0.6, 0.03, 0.6), None, "Cylinder", (90, 0, 0), color=[0.78, 0.18, 0.12, 1]),
    prim("SignCheese", (-2.2, H + 0.55, Z1 + T + 0.21), (0.5, 0.02, 0.5), None, "Cylinder", (90, 0, 0), color=[0.98, 0.84, 0.4, 1]),
] + [
    prim(f"SignPepperoni_{i}", (-2.2 + 0.14 * math.cos(a), H + 0.55 + 0.14 * math.sin(a), Z1 + T + 0.225), (0.1, 0.02, 0.1), None, "Cylinder", (90, 0, 0), color=[0.66, 0.12, 0.08, 1])
    for i, a in enumerate([0.3, 2.1, 3.9, 5.4])
] + sign_letters() + [
    prim("AwningLeft", (-3.3, 2.85, Z1 + 0.75), (6.2, 0.06, 1.3), "Awning", rot=(-20, 0, 0)),
    prim("AwningRight", (4.8, 2.85, Z1 + 0.75), (3.6, 0.06, 1.3), "Awning", rot=(-20, 0, 0)),
    prim("AwningDoor", (1.6, 2.7, Z1 + 0.55), (1.9, 0.05, 0.9), "Awning", rot=(-15, 0, 0)),
]
facade = node("Front", children=front)

# ---------------------------------------------------------------- counter, till and shop computer
counter = node("Counter", children=[
    bx("Body", -2.3, 2.3, 0, 0.95, -0.35, 0.35, "Wood"),
    bx("Top", -2.38, 2.38, 0.95, 1.0, -0.42, 0.42, None, color=[0.92, 0.88, 0.8, 1], specular=0.4),
    bx("FrontPanel", -2.3, 2.3, 0.1, 0.85, 0.35, 0.37, "WallAccent"),
    bx("Kick", -2.28, 2.28, 0, 0.1, 0.3, 0.34, "Plastic"),
    node("Till", (0.3, 1.0, -0.05), children=[
        bx("Base", -0.25, 0.25, 0, 0.1, -0.2, 0.2, "Plastic"),
        bx("Drawer", -0.22, 0.22, 0.02, 0.08, -0.21, -0.19, "Steel"),
        bx("Keypad", -0.2, 0.05, 0.1, 0.13, -0.15, 0.05, None, color=[0.85, 0.85, 0.82, 1]),
        bx("ScreenStand", 0.1, 0.16, 0.1, 0.32, 0.05, 0.11, "Plastic"),
        prim("Screen", (0.13, 0.38, 0.05), (0.3, 0.2, 0.03), "Screen", rot=(-10, 0, 0)),
        bx("CardReader", -0.42, -0.3, 0, 0.06, -0.1, 0.1, "Plastic"),
    ]),
    bx("SideOrderTray", 1.3, 2.1, 1.0, 1.03, -0.3, 0.3, "Steel"),
])

# ---------------------------------------------------------------- kitchen corner (back left)
KX1, KZ1 = -0.6, -3.6
kitchen = node("Kitchen", children=[
    bx("KitchenFloor", X0, KX1, 0, 0.01, Z0, KZ1, "KitchenFloor"),
    bx("BackSplash", X0, KX1, 0, 2.0, Z0 - 0.02, Z0 + 0.02, "KitchenWall"),
    bx("SideSplash", X0 + 0.0, X0 + 0.04, 0, 2.0, Z0, KZ1, "KitchenWall"),
    bx("Divider", KX1 - 0.15, KX1, 0, 1.1, Z0, KZ1 - 1.0, "Wood"),
    bx("DividerTop", KX1 - 0.2, KX1 + 0.05, 1.1, 1.15, Z0, KZ1 - 1.0, "DarkWood"),
    bx("DividerPost", KX1 - 0.12, KX1 - 0.03, 1.15, H, KZ1 - 1.08, KZ1 - 0.99, "DarkWood"),
    bx("Hood", -6.6, -3.2, 2.5, 2.75, Z0, Z0 + 1.0, "Steel"),
    bx("HoodDuct", -5.2, -4.6, 2.75, H, Z0, Z0 + 0.5, "Steel"),
    bx("WallShelf", X0, X0 + 0.35, 1.7, 1.74, -6.5, -4.2, "DarkWood"),
    bx("WallShelfHigh", X0, X0 + 0.35, 2.2, 2.24, -6.5, -4.2, "DarkWood"),
] + [
    prim(f"Jar_{i}", (X0 + 0.18, 1.83, -6.2 + i * 0.45), (0.16, 0.18, 0.16), None, "Cylinder",
         color=[[0.9, 0.55, 0.2, 1], [0.85, 0.2, 0.15, 1], [0.95, 0.85, 0.5, 1], [0.4, 0.6, 0.3, 1], [0.9, 0.9, 0.85, 1]][i])
    for i in range(5)
] + [
    prim(f"Pan_{i}", (X0 + 0.2, 2.33, -6.0 + i * 0.7), (0.3, 0.04, 0.3), "Steel", "Cylinder") for i in range(3)
])

# ---------------------------------------------------------------- dining corner (front right), rack wall
dining = node("Dining", children=[
    bx("DiningFloor", 2.6, X1, 0, 0.008, 0.8, Z1 - 0.3, "Wood"),
    bx("Banquette", X1 - 0.55, X1, 0, 0.45, 1.0, 6.2, "WallAccent"),
    bx("BanquetteBack", X1 - 0.2, X1, 0.45, 1.1, 1.0, 6.2, "WallAccent"),
    bx("WallPanel", X1 - 0.04, X1, 1.1, 1.16, 1.0, 6.2, "DarkWood"),
] + [
    node(f"Pendant_{i}", (4.6, 0, z), children=[
        prim("Cord", (0, 2.85, 0), (0.015, 0.7, 0.015), "Plastic", "Cylinder"),
        prim("Shade", (0, 2.45, 0), (0.42, 0.25, 0.42), None, "Cone", color=[0.2, 0.32, 0.26, 1]),
        prim("Bulb", (0, 2.32, 0), (0.16, 0.16, 0.16), "LightPanel", "Sphere"),
    ]) for i, z in enumerate((2.0, 4.8))
] + [
    node("Plant", (6.4, 0, 6.5), children=[
        prim("Pot", (0, 0.25, 0), (0.45, 0.5, 0.45), "Terracotta", "Cylinder"),
        prim("Leaves", (0, 0.85, 0), (0.8, 0.9, 0.8), "Foliage", "Sphere"),
    ]),
    # Menu board and posters on the back wall above the display racks.
    bx("MenuBoard", 1.2, 6.6, 1.85, 2.85, Z0 + 0.02, Z0 + 0.08, None, color=[0.16, 0.17, 0.18, 1]),
    bx("MenuFrame", 1.1, 6.7, 1.78, 2.92, Z0 + 0.0, Z0 + 0.05, "DarkWood"),
] + [
    bx(f"MenuLine_{i}", 1.5 + (i % 2) * 2.7, 3.8 + (i % 2) * 2.7, 2.6 - (i // 2) * 0.22, 2.66 - (i // 2) * 0.22, Z0 + 0.08, Z0 + 0.09, None, color=[0.96, 0.93, 0.82, 1], emission=0.4)
    for i in range(8)
] + [
    bx("PosterLeft", X1 - 0.03, X1, 1.5, 2.6, -2.6, -1.0, None, color=[0.95, 0.76, 0.35, 1]),
    prim("PosterPizza", (X1 - 0.05, 2.05, -1.8), (0.8, 0.02, 0.8), None, "Cylinder", (0, 0, 90), color=[0.8, 0.25, 0.15, 1]),
])

# ---------------------------------------------------------------- street, pavement, delivery points
PZ0, PZ1 = Z1 + T, 11.0
street = node("Street", children=[
    bx("Ground", -80, 80, -0.6, -0.42, -80, 80, None, color=[0.5, 0.56, 0.4, 1]),
    bx("Pavement", -16, 24, -0.1, 0, PZ0, PZ1, "Pavement"),
    bx("Kerb", -16, 24, -0.25, 0, PZ1, PZ1 + 0.25, "Kerb"),
    bx("Road", -16, 24, -0.4, -0.15, PZ1 + 0.25, 19.0, "Asphalt"),
    bx("KerbFar", -16, 24, -0.25, 0, 19.0, 19.25, "Kerb"),
    bx("PavementFar", -16, 24, -0.1, 0, 19.25, 21.5, "Pavement"),
] + [
    bx(f"LaneMark_{i}", x - 0.9, x + 0.9, -0.15, -0.14, 15.0, 15.2, "LaneMark") for i, x in enumerate(range(-14, 24, 4))
] + [
    node(f"StreetLamp_{i}", (x, 0, 10.6), children=[
        prim("Pole", (0, 2.0, 0), (0.12, 4.0, 0.12), "Plastic", "Cylinder"),
        prim("Arm", (0, 4.0, 0.3), (0.08, 0.08, 0.7), "Plastic"),
        prim("Lamp", (0, 3.92, 0.6), (0.4, 0.12, 0.25), "LightPanel"),
    ]) for i, x in enumerate((-9.0, 6.5, 14.0))
] + [
    node(f"Tree_{i}", (x, 0, 10.1), children=[
        prim("Trunk", (0, 1.1, 0), (0.22, 2.2, 0.22), None, "Cylinder", color=[0.42, 0.3, 0.2, 1]),
        prim("Crown", (0, 2.8, 0), (1.9, 1.9, 1.9), "Foliage", "Sphere"),
        bx("Grate", -0.6, 0.6, 0, 0.02, -0.6, 0.6, "Plastic"),
    ]) for i, x in enumerate((-4.5, 10.5))
] + [
    node("Bench", (-1.8, 0, 9.9), children=[
        bx("Seat", -0.8, 0.8, 0.42, 0.48, -0.2, 0.2, "Wood"),
        bx("Back", -0.8, 0.8, 0.55, 0.85, 0.18, 0.22, "Wood"),
        bx("LegL", -0.72, -0.66, 0, 0.42, -0.18, 0.18, "Plastic"),
        bx("LegR", 0.66, 0.72, 0, 0.42, -0.18, 0.18, "Plastic"),
    ]),
])
# Buildings across the road give the street a backdrop.
houses = []
for i, (x0, x1, h, col) in enumerate([(-17, -10.5, 7.5, [0.86, 0.66, 0.44, 1]), (-10.3, -4.0, 9.5, [0.72, 0.42, 0.34, 1]),
                                     (-3.8, 2.4, 6.5, [0.9, 0.82, 0.62, 1]), (2.6, 9.0, 8.5, [0.64, 0.5, 0.42, 1]),
                                     (9.2, 17.0, 7.0, [0.82, 0.56, 0.4, 1]), (17.2, 24.0, 10.0, [0.76, 0.62, 0.5, 1])]):
    kids = [bx("Block", x0, x1, 0, h, 21.5, 28, None, color=col)]
    for j, wx in enumerate(range(int(x0) + 1, int(x1) - 1, 2)):
        kids.append(bx(f"Window_{j}", wx + 0.2, wx + 1.2, 3.6, 5.0, 21.47, 21.5, None, color=[0.32, 0.4, 0.48, 1], specular=0.8))
    kids.append(bx("ShopFront", x0 + 0.6, x1 - 0.6, 0.3, 2.6, 21.46, 21.5, None, color=[0.36, 0.44, 0.5, 1], specular=0.8))
    kids.append(bx("Cornice", x0, x1, h, h + 0.3, 21.3, 28, None, color=[c * 0.8 for c in col[:3]] + [1]))
    houses.append(node(f"House_{i}", children=kids))
street["children"] += houses

delivery = node("DeliveryPoints", children=[
    bx("Zone", -0.4, 3.6, 0, 0.006, 7.8, 9.1, None, color=[0.52, 0.5, 0.46, 1]),
    bx("ZoneEdgeFront", -0.4, 3.6, 0, 0.012, 9.0, 9.1, "DeliveryMark"),
    bx("ZoneEdgeBack", -0.4, 3.6, 0, 0.012, 7.8, 7.9, "DeliveryMark"),
    bx("ZoneEdgeLeft", -0.4, -0.3, 0, 0.012, 7.8, 9.1, "DeliveryMark"),
    bx("ZoneEdgeRight", 3.5, 3.6, 0, 0.012, 7.8, 9.1, "DeliveryMark"),
] + [node(f"DeliveryPoint_{i}", (x, 0, 8.44), rot=(0, 90, 0)) for i, x in enumerate((1.6, 0.4, 2.8))])

# ---------------------------------------------------------------- growth section (a closed room, 6 m wide)
# Local frame: the partition to the previous room is at x = -3; sections line up eastwards and the last
# one is closed by the end wall.
GW = 6.0
gx0, gx1 = -GW / 2, GW / 2
growth = node("GrowthSection", children=[
    node("Partition", children=[
        bx("Boards", gx0 - 0.1, gx0 + 0.02, 0, H, Z0, Z1, "Plywood"),
        bx("StripeLow", gx0 - 0.14, gx0 - 0.1, 0.1, 0.35, Z0 + 0.3, Z1 - 0.3, "Hazard"),
        bx("StripeHigh", gx0 - 0.14, gx0 - 0.1, 2.2, 2.45, Z0 + 0.3, Z1 - 0.3, "Hazard"),
        bx("StudA", gx0 - 0.16, gx0 - 0.1, 0, H, -3.05, -2.95, "DarkWood"),
        bx("StudB", gx0 - 0.16, gx0 - 0.1, 0, H, 2.95, 3.05, "DarkWood"),
    ]),
    node("Room", children=[
        bx("Floor", gx0, gx1, -0.1, 0, Z0, Z1, "FloorTiles"),
        bx("Ceiling", gx0, gx1, H, H + 0.12, Z0, Z1, "Ceiling"),
        bx("FrontWall", gx0, gx1, 0, H + 1.1, Z1, Z1 + T, "Brick"),
        bx("FrontWallInside", gx0, gx1, 0, H, Z1 - 0.02, Z1, "WallCream"),
        bx("BackWall", gx0, gx1, 0, H + 1.1, Z0 - T, Z0, "Brick"),
        bx("BackWallInside", gx0, gx1, 0, H, Z0, Z0 + 0.02, "WallCream"),
        bx("Roof", gx0, gx1 + T, H + 0.12, H + 0.2, Z0 - T, Z1 + T, "Kerb"),
        bx("CeilingLight_0", -0.6, 0.6, H - 0.04, H, -3.3, -2.7, "LightPanel"),
        bx("CeilingLight_1", -0.6, 0.6, H - 0.04, H, 2.7, 3.3, "LightPanel"),
        bx("Planks", 0.5, 2.5, 0, 0.2, -1.0, -0.6, "Plywood"),
        prim("PaintBucket", (1.8, 0.2, 1.5), (0.3, 0.4, 0.3), None, "Cylinder", color=[0.9, 0.9, 0.86, 1]),
    ]),
])

# ---------------------------------------------------------------- the shop
shop = node("Shop", children=[
    interior, facade,
    tref("Shop/Counter", (-3.9, 0, -2.2)),
    kitchen, dining,
    tref("Shop/Street"),
    tref("Shop/DeliveryPoints"),
    node("GrowthSections", children=[
        tref("Shop/GrowthSection", (X1 + GW / 2, 0, 0), name="GrowthSection_1"),
        tref("Shop/GrowthSection", (X1 + GW * 1.5, 0, 0), name="GrowthSection_2"),
        bx("EndWall", X1 + 2 * GW, X1 + 2 * GW + T, 0, H + 1.1, Z0 - T, Z1 + T, "Brick"),
    ]),
])


# ---------------------------------------------------------------- shop computer (on the counter, at -5.4, 1.0, -2.2)
station = node("ShopComputerStation", tag="ShopComputer", layer=18, comps=[
    {"type": "BoxCollider", "size": [0.62, 0.5, 0.3], "center": [0, 0.36, 0.06]},
    {"type": "Outline"},
    {"type": "ShopComputer", "transitionDuration": 0.5, "cameraPosition": "ComputerView", "outline": "."},
], children=[
    bx("MonitorFoot", -0.12, 0.12, 0, 0.02, -0.0, 0.16, "Plastic"),
    bx("MonitorNeck", -0.03, 0.03, 0.02, 0.25, 0.1, 0.14, "Plastic"),
    bx("Monitor", -0.3, 0.3, 0.2, 0.56, 0.02, 0.1, "Plastic"),
    bx("MonitorScreen", -0.27, 0.27, 0.23, 0.53, -0.0, 0.02, "Screen"),
    bx("Keyboard", -0.22, 0.22, 0, 0.025, -0.3, -0.15, None, color=[0.2, 0.2, 0.22, 1]),
    bx("Keys", -0.2, 0.2, 0.025, 0.032, -0.29, -0.16, None, color=[0.78, 0.78, 0.76, 1]),
    bx("Mouse", 0.3, 0.36, 0, 0.03, -0.28, -0.2, "Plastic"),
    node("ComputerView", (0, 0.46, -0.62), (8, 0, 0)),
])
dump("Counter", counter)
dump("ShopComputerStation", station)
dump("Street", street)
dump("DeliveryPoints", delivery)
dump("GrowthSection", growth)
dump("Shop", shop)

# Sun, fill light and environment; ShopLighting is the same rig without a camera, for scenes whose camera
# comes from elsewhere (the player's eyes in the gameplay scene).
lights = [
    node("Sun", (0, 10, 0), (48, 155, 0), comps=[{"type": "Light", "color": [1.0, 0.94, 0.84, 1], "intensity": 0.6}]),
    node("Fill", (0, 10, 0), (30, -30, 0), comps=[{"type": "Light", "color": [0.85, 0.9, 1.0, 1], "intensity": 0.2}]),
    node("Environment", comps=[{"type": "RenderSettings",
        "ambientSky": [0.52, 0.5, 0.48, 1], "ambientGround": [0.5, 0.45, 0.4, 1],
        "fog": True, "fogMode": "Linear", "fogColor": [0.8, 0.84, 0.88, 1], "fogStart": 25, "fogEnd": 110,
        "skyTop": [0.36, 0.56, 0.86, 1], "skyHorizon": [0.88, 0.9, 0.92, 1], "skyBottom": [0.5, 0.47, 0.44, 1]}]),
]
camera = node("ShopCamera", children=[
    node("Main Camera", (1.6, 1.6, 6.2), (8, 180, 0), tag="MainCamera",
         comps=[{"type": "Camera", "fieldOfView": 62, "nearClipPlane": 0.05, "farClipPlane": 120}]),
] + lights)
dump("ShopCamera", camera)
dump("ShopLighting", node("ShopLighting", children=lights))

# ---------------------------------------------------------------- colliders (walls, floors, props)
def col(name, x0, x1, y0, y1, z0, z1, layer=0):
    return node(name, ((x0 + x1) / 2, (y0 + y1) / 2, (z0 + z1) / 2), layer=layer,
                comps=[{"type": "BoxCollider", "size": r((abs(x1 - x0), abs(y1 - y0), abs(z1 - z0)))}])

def fixed(name, pos, size, layer=0):
    return node(name, pos, layer=layer, comps=[{"type": "BoxCollider", "size": list(size)}])

FRONT_Z0, FRONT_Z1 = Z1 - 0.05, Z1 + T + 0.05   # the front wall's collider, a little deeper than the wall
colliders = node("ShopColliders", children=[
    node("Floors", children=[
        fixed("ShopFloor", (-0.1, -0.05, 0.0), (14.2, 0.1, 14.4), 3),
        fixed("GrowthFloor", (13.1, -0.05, 0.0), (12.2, 0.1, 14.4), 3),
        fixed("Pavement", (4.0, -0.05, 9.1), (40, 0.1, 3.8), 3),
    ]),
    node("Walls", children=[
        fixed("BackWall", (-0.1, 1.6, -7.1), (14.2, 3.2, 0.2)),
        fixed("WestWall", (-7.1, 2.15, 0.0), (0.2, 4.3, 14.4)),
        # Either side of and above the clear opening between the door frames.
        col("FrontLeft", X0, CLEAR0, 0, H, FRONT_Z0, FRONT_Z1),
        col("FrontRight", CLEAR1, X1, 0, H, FRONT_Z0, FRONT_Z1),
        col("FrontOverDoor", CLEAR0, CLEAR1, DOOR_H - FRAME, H, FRONT_Z0, FRONT_Z1),
        fixed("GrowthFrontWall", (13.1, 2.15, 7.1), (12.2, 4.3, 0.2)),
        fixed("GrowthBackWall", (13.1, 2.15, -7.1), (12.2, 4.3, 0.2)),
        fixed("EndWall", (19.1, 2.15, 0.0), (0.2, 4.3, 14.4)),
    ]),
    node("GrowthPartitions", children=[
        fixed("GrowthPartition_1", (6.94, 1.6, 0.0), (0.16, 3.2, 14.0)),
        fixed("GrowthPartition_2", (12.94, 1.6, 0.0), (0.16, 3.2, 14.0)),
    ]),
    node("Furnishing", children=[
        fixed("Counter", (-3.9, 0.5, -2.2), (4.76, 1.0, 0.84)),
        fixed("KitchenDivider", (-0.675, 0.575, -5.8), (0.25, 1.15, 2.4)),
        fixed("KitchenDividerPost", (-0.675, 2.175, -4.635), (0.09, 2.05, 0.09)),
        fixed("KitchenShelves", (-6.825, 2.05, -5.35), (0.35, 0.7, 2.3)),
        fixed("Banquette", (6.725, 0.225, 3.6), (0.55, 0.45, 5.2)),
        fixed("BanquetteBack", (6.9, 0.805, 3.6), (0.2, 0.71, 5.2)),
        fixed("Plant", (6.4, 0.65, 6.5), (0.8, 1.3, 0.8)),
    ]),
    node("StreetProps", children=[
        fixed("Bench", (-1.8, 0.425, 9.91), (1.6, 0.85, 0.42)),
        fixed("StreetLamp_0", (-9.0, 2.0, 10.6), (0.16, 4.0, 0.16)),
        fixed("StreetLamp_1", (6.5, 2.0, 10.6), (0.16, 4.0, 0.16)),
        fixed("StreetLamp_2", (14.0, 2.0, 10.6), (0.16, 4.0, 0.16)),
        fixed("Tree_0", (-4.5, 1.1, 10.1), (0.26, 2.2, 0.26)),
        fixed("Tree_1", (10.5, 1.1, 10.1), (0.26, 2.2, 0.26)),
    ]),
    node("StreetBounds", children=[
        fixed("KerbEdge", (4.0, 1.5, 11.1), (40.4, 3.0, 0.2)),
        fixed("WestEnd", (-16.1, 1.5, 9.0), (0.2, 3.0, 4.0)),
        fixed("EastEnd", (24.1, 1.5, 9.0), (0.2, 3.0, 4.0)),
        fixed("WestBehind", (-11.6, 1.5, 7.1), (8.8, 3.0, 0.2)),
        fixed("EastBehind", (21.6, 1.5, 7.1), (4.8, 3.0, 0.2)),
    ]),
])
dump("ShopColliders", colliders)

# ---------------------------------------------------------------- the doorway's navigation area
# The gameplay scene's "Doorway" volume spans the clear opening across the wall's depth and a little beyond.
SCENE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "Content", "Scenes", "Gameplay.json")
with open(SCENE) as f:
    scene = json.load(f)
def find_named(nodes, name):
    for n in nodes:
        if n.get("name") == name: return n
        hit = find_named(n.get("children", []), name)
        if hit: return hit
    return None
doorway = find_named(scene["objects"], "DoorwayArea")
doorway["position"] = r(((CLEAR0 + CLEAR1) / 2, 0, Z1 + T / 2))
volume = next(c for c in doorway["components"] if c["type"] == "NavMeshModifierVolume")
volume["size"] = r((CLEAR1 - CLEAR0, 2, 1.2))
with open(SCENE, "w") as f:
    f.write(json.dumps(scene, indent=2, ensure_ascii=False) + "\n")
