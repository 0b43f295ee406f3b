#!/usr/bin/env python3
"""Writes assets/maps/MapWaves.tmj, the online waves arena, as a Tiled JSON map.

An old walled market square of 1280 x 960 units: a paved square in the middle with a dry
fountain, broken market stalls and sandbag lines for cover, crates and barrels, and six gaps in
the outer wall where the waves come in (two spawn holes behind each gap, one in each corner
yard). The two players start on either side of the fountain, far enough apart to move on their
own. Run it again after changing the layout; the map can then be edited in Tiled as well.

    python3 tools/mapgen/make_waves_map.py [output.tmj]
"""
import os
import sys

from tiled import MapBuilder, prop

TILE = 16
W, H = 80, 60
MW, MH = W * TILE, H * TILE
CX, CY = MW // 2, MH // 2
WALL = 16
INNER = 96  # the square's wall stands this far inside the map's edge

_map = MapBuilder()
objects = _map.objects
add = _map.add
rect = _map.rect

# --- Ground: the paved square and the lanes that lead in through the gaps --------------------
rect("Ground", "Floor", "Square", INNER, INNER, MW - INNER, MH - INNER)
GAPS = {  # side -> centres along it (the gaps are 64 wide)
    "N": [CX - 320, CX + 320], "S": [CX - 320, CX + 320], "W": [CY], "E": [CY]}
for side, centres in GAPS.items():
    for i, c in enumerate(centres):
        if side in "NS":
            y0, y1 = (0, INNER + WALL) if side == "N" else (MH - INNER - WALL, MH)
            rect("Ground", "Path", "Lane%s%d" % (side, i), c - 40, y0, c + 40, y1)
        else:
            x0, x1 = (0, INNER + WALL) if side == "W" else (MW - INNER - WALL, MW)
            rect("Ground", "Path", "Lane%s%d" % (side, i), x0, c - 40, x1, c + 40)
rect("Ground", "Path", "Crossing", CX - 48, INNER, CX + 48, MH - INNER)

# --- Walls: the map's edge and the square's wall with its gaps -----------------------------
for name, x0, y0, x1, y1 in [("EdgeNorth", 0, 0, MW, WALL), ("EdgeSouth", 0, MH - WALL, MW, MH),
                             ("EdgeWest", 0, 0, WALL, MH), ("EdgeEast", MW - WALL, 0, MW, MH)]:
    rect("Walls", "Wall", name, x0, y0, x1, y1)
add("Walls", "OutMap", "LineOutMap", WALL, WALL, polyline=[
    {"x": 0, "y": 0}, {"x": MW - 2 * WALL, "y": 0}, {"x": MW - 2 * WALL, "y": MH - 2 * WALL},
    {"x": 0, "y": MH - 2 * WALL}, {"x": 0, "y": 0}])


def wall_with_gaps(name, horizontal, fixed, start, end, centres):
    cuts = [start]
    for c in sorted(centres):
        cuts += [c - 32, c + 32]
    cuts.append(end)
    for i in range(0, len(cuts), 2):
        a, b = cuts[i], cuts[i + 1]
        if horizontal:
            rect("Walls", "Wall", "%s%d" % (name, i // 2), a, fixed, b, fixed + WALL)
        else:
            rect("Walls", "Wall", "%s%d" % (name, i // 2), fixed, a, fixed + WALL, b)


wall_with_gaps("SquareNorth", True, INNER, INNER, MW - INNER, GAPS["N"])
wall_with_gaps("SquareSouth", True, MH - INNER - WALL, INNER, MW - INNER, GAPS["S"])
wall_with_gaps("SquareWest", False, INNER, INNER + WALL, MH - INNER - WALL, GAPS["W"])
wall_with_gaps("SquareEast", False, MW - INNER - WALL, INNER + WALL, MH - INNER - WALL, GAPS["E"])

# The dry fountain in the middle and the broken stalls around it.
rect("Walls", "Wall", "FountainNorth", CX - 40, CY - 40, CX + 40, CY - 28)
rect("Walls", "Wall", "FountainSouth", CX - 40, CY + 28, CX + 40, CY + 40)
rect("Walls", "Wall", "FountainWest", CX - 40, CY - 28, CX - 28, CY + 28)
rect("Walls", "Wall", "FountainEast", CX + 28, CY - 28, CX + 40, CY + 28)
for i, (x, y, w, h) in enumerate([(300, 260, 96, 16), (884, 260, 96, 16), (300, 684, 96, 16),
                                  (884, 684, 96, 16), (250, 430, 16, 100), (1014, 430, 16, 100)]):
    rect("Walls", "Wall", "Stall%d" % i, x, y, x + w, y + h)

# --- Cover: sandbag lines ----------------------------------------------------------------
for i, (x, y) in enumerate([(CX - 200, CY - 150), (CX + 200, CY - 150), (CX - 200, CY + 150),
                            (CX + 200, CY + 150)]):
    rect("Structures", "Structure", "Sandbags%d" % i, x - 24, y - 10, x + 24, y + 10,
         props={"NameStructure": "Sandbags"})

# --- Spawns: two holes behind each gap, one in each corner yard ----------------------------
YARD = INNER // 2  # the middle of the yard between the map's edge and the square's wall
spawns = []
for side, centres in GAPS.items():
    for c in centres:
        for d in (-20, 20):
            if side == "N":
                spawns.append((c + d, YARD))
            elif side == "S":
                spawns.append((c + d, MH - YARD))
            elif side == "W":
                spawns.append((YARD, c + d))
            else:
                spawns.append((MW - YARD, c + d))
spawns += [(YARD, YARD), (MW - YARD, YARD), (YARD, MH - YARD),
           (MW - YARD, MH - YARD)]
for i, (x, y) in enumerate(spawns):
    add("Spawns", "WaveSpawn", "Spawn%d" % i, x, y, point=True, props={"Index": i})

# --- Players: one start each side of the fountain -------------------------------------------
add("Starts", "WavesStart", "Start1", CX - 110, CY, point=True, props={"Actor": 1})
add("Starts", "WavesStart", "Start2", CX + 110, CY, point=True, props={"Actor": 2})

# --- Props ------------------------------------------------------------------------------
for i, (x, y) in enumerate([(CX - 330, CY - 40), (CX + 330, CY + 40), (CX - 60, CY - 250),
                            (CX + 60, CY + 250)]):
    add("Props", "Barrel", "Barrel%d" % i, x, y, point=True)
for i, (x, y, kind) in enumerate([(CX - 360, CY + 200, "Grave"), (CX + 360, CY - 200, "Grave"),
                                  (CX - 120, CY + 300, "Pumpkin"), (CX + 120, CY - 300, "Pumpkin")]):
    add("Props", "Crate", "Crate%d" % i, x, y, point=True, props={"Kind": kind})


def _check():
    """Every spawn hole and start stands on open ground, clear of walls and cover."""
    solid = [o for o in objects["Walls"] + objects["Structures"] if o["type"] != "OutMap"]
    bad = []
    for o in objects["Spawns"] + objects["Starts"]:
        for s in solid:
            if s["x"] - 10 <= o["x"] <= s["x"] + s["width"] + 10 and \
               s["y"] - 10 <= o["y"] <= s["y"] + s["height"] + 10:
                bad.append("%s stands in %s" % (o["name"], s["name"]))
    if bad:
        sys.exit("layout problems:\n  " + "\n  ".join(bad))


_check()

layer_order = ["Ground", "Walls", "Structures", "Spawns", "Starts", "Props"]
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "maps", "MapWaves.tmj")
_map.write(out, W, H, TILE, layer_order, [prop("Arena", "Old market square")])
print(out)
