#!/usr/bin/env python3
"""Writes assets/maps/MapSurvival.tmj, the survival map, as a Tiled JSON map.

An open field of 3200 x 3200 units: a safe clearing in the middle, rings of growing danger
around it (easy, normal, hard), five small villages ("Location 1" to "Location 5") whose houses
hide chests under their roofs, three walled dungeons and a boss yard in the corners, where the
strongest enemies come from and the best chests wait. Spawn points of the six enemy groups are
laid on a grid by their distance from the middle; the player starts at a place of the easy,
normal or hard zone. Run it again after changing the layout; the map can then be edited in Tiled.

    python3 tools/mapgen/make_survival_map.py [output.tmj]
"""
import math
import os
import sys

from tiled import MapBuilder

TILE = 16
W, H = 200, 200
MW, MH = W * TILE, H * TILE
CX, CY = MW // 2, MH // 2
WALL = 16

_map = MapBuilder()
objects = _map.objects
add = _map.add
rect = _map.rect


def dist(x, y):
    return math.hypot(x - CX, y - CY)


# --- Edge of the world -------------------------------------------------------------------------
for name, x0, y0, x1, y1 in [("EdgeNorth", 0, 0, MW, WALL), ("EdgeSouth", 0, MH - WALL, MW, MH),
                             ("EdgeWest", 0, 0, WALL, MH), ("EdgeEast", MW - WALL, 0, MW, MH)]:
    rect("Walls", "Wall", name, x0, y0, x1, y1)
add("Walls", "OutMap", "LineOutMap", WALL, WALL, polyline=[
    {"x": 0, "y": 0}, {"x": MW - 2 * WALL, "y": 0}, {"x": MW - 2 * WALL, "y": MH - 2 * WALL},
    {"x": 0, "y": MH - 2 * WALL}, {"x": 0, "y": 0}])

# Roads from the clearing to the corners and the villages.
for name, (x0, y0, x1, y1) in {
        "RoadNorth": (CX - 40, 200, CX + 40, CY), "RoadSouth": (CX - 40, CY, CX + 40, MH - 200),
        "RoadWest": (200, CY - 40, CX, CY + 40), "RoadEast": (CX, CY - 40, MW - 200, CY + 40)}.items():
    rect("Ground", "Path", name, x0, y0, x1, y1)
rect("Ground", "Floor", "Clearing", CX - 220, CY - 220, CX + 220, CY + 220)

blocked = []  # rectangles (x0, y0, x1, y1) where nothing else may stand


def walled(prefix, x0, y0, x1, y1, door):
    """A walled yard with one door: door is (side, a, b), side in N S W E, a..b along it."""
    side, a, b = door
    for s, fixed, start, end, horizontal in [("N", y0, x0, x1, True), ("S", y1 - WALL, x0, x1, True),
                                             ("W", x0, y0, y1, False), ("E", x1 - WALL, y0, y1, False)]:
        cuts = [start, a, b, end] if s == side else [start, end]
        for i in range(0, len(cuts), 2):
            p, q = cuts[i], cuts[i + 1]
            if q <= p:
                continue
            if horizontal:
                rect("Walls", "Wall", "%s%s%d" % (prefix, s, i), p, fixed, q, fixed + WALL)
            else:
                rect("Walls", "Wall", "%s%s%d" % (prefix, s, i), fixed, p, fixed + WALL, q)
    blocked.append((x0 - 24, y0 - 24, x1 + 24, y1 + 24))


def free(x, y, margin=40):
    if x < 80 or y < 80 or x > MW - 80 or y > MH - 80:
        return False
    for x0, y0, x1, y1 in blocked:
        if x0 - margin < x < x1 + margin and y0 - margin < y < y1 + margin:
            return False
    return True


# --- Areas: named zones the player's display reports on entering ---------------------------
rect("Areas", "Area", "AreaSafe", CX - 260, CY - 260, CX + 260, CY + 260, props={"Tag": "Area_Safe"})
for i, (x0, y0, x1, y1, tag) in enumerate([
        (CX - 900, CY - 900, CX + 900, CY - 260, "Area_Easy"),
        (CX - 900, CY + 260, CX + 900, CY + 900, "Area_Easy"),
        (CX - 900, CY - 260, CX - 260, CY + 260, "Area_Easy"),
        (CX + 260, CY - 260, CX + 900, CY + 260, "Area_Easy"),
        (CX - 1400, CY - 1400, CX + 1400, CY - 900, "Area_Normal"),
        (CX - 1400, CY + 900, CX + 1400, CY + 1400, "Area_Normal"),
        (CX - 1400, CY - 900, CX - 900, CY + 900, "Area_Normal"),
        (CX + 900, CY - 900, CX + 1400, CY + 900, "Area_Normal"),
        (0, 0, MW, CY - 1400, "Area_Hard"), (0, CY + 1400, MW, MH, "Area_Hard"),
        (0, CY - 1400, CX - 1400, CY + 1400, "Area_Hard"),
        (CX + 1400, CY - 1400, MW, CY + 1400, "Area_Hard")]):
    rect("Areas", "Area", "Area%d" % i, x0, y0, x1, y1, props={"Tag": tag})

# --- Villages: houses with a door, a roof and a chest inside ---------------------------------
villages = [(CX, CY - 700), (CX + 700, CY + 150), (CX - 720, CY + 120), (CX - 300, CY + 1050),
            (CX + 1050, CY - 1000)]
house = 0
chest = 0
for v, (vx, vy) in enumerate(villages):
    rect("Areas", "Area", "Location%d" % (v + 1), vx - 260, vy - 200, vx + 260, vy + 200,
         props={"Tag": "Area_Location_%d" % (v + 1)})
    for hx, hy in [(vx - 140, vy - 60), (vx + 140, vy + 60)]:
        x0, y0, x1, y1 = hx - 90, hy - 70, hx + 90, hy + 70
        rect("Ground", "Floor", "HouseFloor%d" % house, x0, y0, x1, y1)
        walled("House%d" % house, x0, y0, x1, y1, ("S", hx - 24, hx + 24))
        rect("Roofs", "Roof", "Roof%d" % house, x0, y0, x1, y1)
        add("Chests", "Chest", "Chest%d" % chest, hx, hy - 10, point=True,
            props={"ChanceSpawn": 70.0, "GiveLootMin": 1, "GiveLootMax": 3})
        chest += 1
        house += 1

# --- Dungeons and the boss yard in the corners ------------------------------------------------
corners = [("Area_Dungeon_1", 240, 240, 880, 880, ("E", 520, 600)),
           ("Area_Dungeon_2", MW - 880, 240, MW - 240, 880, ("W", 520, 600)),
           ("Area_Dungeon_3", 240, MH - 880, 880, MH - 240, ("E", MH - 600, MH - 520)),
           ("Area_Boss", MW - 880, MH - 880, MW - 240, MH - 240, ("W", MH - 600, MH - 520))]
dungeon_points = []
for i, (tag, x0, y0, x1, y1, door) in enumerate(corners):
    walled("Yard%d" % i, x0, y0, x1, y1, door)
    rect("Areas", "Area", tag.replace("Area_", ""), x0, y0, x1, y1, props={"Tag": tag})
    mx, my = (x0 + x1) // 2, (y0 + y1) // 2
    for k, (dx, dy) in enumerate([(-160, -160), (160, -160), (-160, 160), (160, 160), (0, 0)]):
        add("Chests", "Chest", "Chest%d" % chest, mx + dx, my + dy, point=True,
            props={"ChanceSpawn": 85.0 if k < 4 else 100.0, "GiveLootMin": 2,
                   "GiveLootMax": 5 if tag != "Area_Boss" else 8})
        chest += 1
    for dx in (-220, 0, 220):
        for dy in (-220, 220):
            dungeon_points.append((mx + dx, my + dy, "VeryHard" if tag == "Area_Boss" else "Hard"))

# --- Enemy spawn points: a grid, each point's group by its distance from the middle ----------
def group_of(d):
    if d < 500:
        return "SoEasy"
    if d < 850:
        return "Easy"
    if d < 1150:
        return "Normal"
    if d < 1350:
        return "Medium"
    if d < 1600:
        return "Hard"
    return "VeryHard"


n = 0
for gx in range(160, MW - 80, 240):
    for gy in range(160, MH - 80, 240):
        if dist(gx, gy) < 260 or not free(gx, gy, 10):
            continue
        add("Spawns", "SurvivalSpawn", "Spawn%d" % n, gx, gy, point=True,
            props={"Group": group_of(dist(gx, gy))})
        n += 1
for x, y, g in dungeon_points:
    add("Spawns", "SurvivalSpawn", "Spawn%d" % n, x, y, point=True, props={"Group": g})
    n += 1

# --- The player's start places by zone -------------------------------------------------------
for i, (x, y) in enumerate([(CX - 120, CY), (CX + 120, CY), (CX, CY - 120), (CX, CY + 120)]):
    add("Starts", "PlayerSpawn", "StartEasy%d" % i, x, y, point=True, props={"Zone": "Easy"})
for i, (x, y) in enumerate([(CX - 950, CY - 150), (CX + 950, CY + 200), (CX + 200, CY + 950)]):
    add("Starts", "PlayerSpawn", "StartNormal%d" % i, x, y, point=True, props={"Zone": "Normal"})
for i, (x, y) in enumerate([(CX - 1450, CY + 300), (CX + 1450, CY - 300)]):
    add("Starts", "PlayerSpawn", "StartHard%d" % i, x, y, point=True, props={"Zone": "Hard"})

# --- Props: barrels and candy crates scattered over the field --------------------------------
props = 0
for k in range(60):
    a = k * 2.399963  # golden angle: an even scatter
    r = 300 + (k * 97) % 1250
    x, y = int(CX + r * math.cos(a)), int(CY + r * math.sin(a))
    if not free(x, y):
        continue
    if k % 3 == 0:
        add("Props", "Barrel", "Barrel%d" % props, x, y, point=True)
    else:
        kind = ["Pumpkin", "Cauldron", "Grave"][k % 3 if k % 7 else 2]
        add("Props", "Crate", "Crate%d" % props, x, y, point=True, props={"Kind": kind})
    props += 1

# A lookout in the clearing zooms the view out; the clearing's rim brings it back.
rect("Props", "CameraZone", "ZoomOutLookout", CX - 40, CY - 40, CX + 40, CY + 40,
     props={"SizeCameraMax": 190, "triggerOpen": True, "triggerExit": False})
for i, (x0, y0, x1, y1) in enumerate([(CX - 300, CY - 300, CX + 300, CY - 270),
                                      (CX - 300, CY + 270, CX + 300, CY + 300),
                                      (CX - 300, CY - 270, CX - 270, CY + 270),
                                      (CX + 270, CY - 270, CX + 300, CY + 270)]):
    rect("Props", "CameraZone", "ZoomInRim%d" % i, x0, y0, x1, y1,
         props={"SizeCameraMax": 190, "triggerOpen": False, "triggerExit": True})

layer_order = ["Ground", "Walls", "Areas", "Spawns", "Starts", "Chests", "Props", "Roofs"]
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "maps", "MapSurvival.tmj")
_map.write(out, W, H, TILE, layer_order)
counts = {g: 0 for g in ("SoEasy", "Easy", "Normal", "Medium", "Hard", "VeryHard")}
for o in objects["Spawns"]:
    counts[o["properties"][0]["value"]] += 1
print(out, "spawns", counts, "chests", chest, "houses", house, "props", props)
