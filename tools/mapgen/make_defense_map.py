#!/usr/bin/env python3
"""Writes assets/maps/MapDefenseBase.tmj, the base defense map, as a Tiled JSON map.

A walled base in the middle of a field: two open entrances on the east side where the enemy
roads arrive, openings north and south, two side doors with sliding gates, the cores of the eight
levels inside, a start pad per level, tower places of the three classes around each level's
cores, supply boxes, and the enemies' holes outside. Run it again after changing the layout;
the map can then be edited in Tiled as well.

    python3 tools/mapgen/make_defense_map.py [output.tmj]
"""
import os
import sys

from tiled import MapBuilder, prop

TILE = 16
W, H = 80, 60          # tiles
MW, MH = W * TILE, H * TILE
BX0, BY0, BX1, BY1 = 160, 200, 800, 760   # the base's outer wall (Tiled pixels, y down)
WALL = 16

_map = MapBuilder()
objects = _map.objects
add = _map.add
rect = _map.rect


# --- Ground: the field, the base floor and the roads -------------------------------------
rect("Ground", "Floor", "BaseFloor", BX0, BY0, BX1, BY1)
for name, (x0, y0, x1, y1) in {
    "RoadEastNorth": (BX1 - WALL, 300, MW, 364),
    "RoadEastSouth": (BX1 - WALL, 600, MW, 664),
    "RoadNorth": (1000, 0, 1064, 364),
    "RoadSouth": (1000, 600, 1064, MH),
    "RoadWest": (0, 440, BX0 + WALL, 520),
    "RoadNorthGate": (440, 0, 520, BY0 + WALL),
    "RoadSouthGap": (440, BY1 - WALL, 520, MH),
}.items():
    rect("Ground", "Path", name, x0, y0, x1, y1)

# --- Walls: the field's edge and the base, with its openings ------------------------------
edge = [("EdgeNorth", 0, 0, MW, WALL), ("EdgeSouth", 0, MH - WALL, MW, MH),
        ("EdgeWest", 0, 0, WALL, MH), ("EdgeEast", MW - WALL, 0, MW, MH)]
for name, x0, y0, x1, y1 in edge:
    rect("Walls", "Wall", name, x0, y0, x1, y1)


def wall_with_gaps(name, horizontal, fixed, start, end, gaps):
    """A straight wall from start to end with gaps [(a, b), ...] along its length."""
    cuts = [start]
    for a, b in sorted(gaps):
        cuts += [a, b]
    cuts.append(end)
    for i in range(0, len(cuts), 2):
        a, b = cuts[i], cuts[i + 1]
        if b <= a:
            continue
        if horizontal:
            rect("Walls", "Wall", "%s%d" % (name, i // 2), a, fixed, b, fixed + WALL)
        else:
            rect("Walls", "Wall", "%s%d" % (name, i // 2), fixed, a, fixed + WALL, b)


NORTH_GATE = (420, 500)    # x range of the north door (a gate)
SOUTH_GAP = (440, 520)     # x range of the south opening
WEST_GATE = (440, 520)     # y range of the west door (a gate)
EAST_GAPS = [(300, 364), (600, 664)]
wall_with_gaps("BaseNorth", True, BY0, BX0, BX1, [NORTH_GATE])
wall_with_gaps("BaseSouth", True, BY1 - WALL, BX0, BX1, [SOUTH_GAP])
wall_with_gaps("BaseWest", False, BX0, BY0, BY1, [WEST_GATE])
wall_with_gaps("BaseEast", False, BX1 - WALL, BY0, BY1, EAST_GAPS)
# An inner keep around the heart of the base, open to the east.
wall_with_gaps("KeepNorth", True, 384, 272, 560, [])
wall_with_gaps("KeepSouth", True, 576 - WALL, 272, 560, [])
wall_with_gaps("KeepWest", False, 272, 384, 576, [])

# The map's boundary line (tower bullets are spent on it).
add("Walls", "OutMap", "LineOutMap", WALL, WALL, polyline=[
    {"x": 0, "y": 0}, {"x": MW - 2 * WALL, "y": 0}, {"x": MW - 2 * WALL, "y": MH - 2 * WALL},
    {"x": 0, "y": MH - 2 * WALL}, {"x": 0, "y": 0}])

# Sandbags that shelter the entrances; tower bullets stop on them.
for i, (x, y) in enumerate([(720, 250), (720, 410), (720, 550), (720, 710)]):
    rect("Structures", "Structure", "Sandbags%d" % i, x - 20, y - 10, x + 20, y + 10,
         props={"NameStructure": "Sandbags"})

# --- Gates: each a closed leaf over its door; it slides SlideX, SlideY towards its cover -----
gx = (NORTH_GATE[0] + NORTH_GATE[1]) // 2
rect("Gates", "Gate", "NorthGate", NORTH_GATE[0], BY0, NORTH_GATE[1], BY0 + WALL,
     props={"OpenOnLevel": 3, "AutoOpenWhenLevelComplete": True, "Speed_open": 1.0,
            "SlideX": 1, "SlideY": 0, "ZoneMargin": 40})
rect("Gates", "Gate", "WestGate", BX0, WEST_GATE[0], BX0 + WALL, WEST_GATE[1],
     props={"OpenOnLevel": 5, "AutoOpenWhenLevelComplete": False, "Speed_open": 1.0,
            "SlideX": 0, "SlideY": 1, "ZoneMargin": 40})

# --- Levels --------------------------------------------------------------------------------
# Per level: its start pad, its cores (x, y, hp, main), its enemy holes and its tower places
# (x, y, class, special).
L, M, R = "LowTower", "MiddleTower", "RangeTower"
levels = [
    {"pad": (560, 300), "cores": [(680, 332, 1000, False)],
     "spawns": [(1220, 300), (1220, 360), (1180, 330)],
     "towers": [(650, 280, L, False), (650, 384, L, False), (560, 250, M, False),
                (740, 332, R, True), (600, 340, R, False)]},
    {"pad": (560, 660), "cores": [(680, 632, 1000, False)],
     "spawns": [(1220, 600), (1220, 680), (1180, 630)],
     "towers": [(650, 580, L, False), (650, 684, L, False), (560, 710, M, False),
                (740, 632, R, True), (600, 620, R, False)]},
    {"pad": (620, 480), "cores": [(660, 450, 1200, False), (660, 510, 1200, False)],
     "spawns": [(1220, 330), (1220, 630), (1032, 60)],
     "towers": [(700, 480, L, False), (620, 420, L, False), (620, 540, M, False),
                (760, 480, M, True), (560, 480, R, False)]},
    {"pad": (300, 240), "cores": [(460, 270, 1200, False), (340, 270, 1200, False)],
     "spawns": [(480, 60), (1032, 60), (800, 60)],
     "towers": [(400, 240, L, False), (520, 240, L, False), (280, 300, M, False),
                (460, 320, R, False), (400, 300, L, True)]},
    {"pad": (300, 720), "cores": [(460, 690, 1400, False), (340, 690, 1400, False)],
     "spawns": [(480, 900), (1032, 900), (800, 900)],
     "towers": [(400, 720, L, False), (520, 720, L, False), (280, 660, M, False),
                (460, 640, R, False), (400, 660, M, True)]},
    {"pad": (200, 420), "cores": [(220, 300, 1500, False), (220, 660, 1500, False)],
     "spawns": [(60, 300), (60, 660), (60, 480)],
     "towers": [(250, 360, L, False), (250, 600, L, False), (200, 470, M, False),
                (235, 480, R, False), (200, 240, R, True)]},
    {"pad": (240, 560), "cores": [(360, 350, 1600, False), (360, 610, 1600, False),
                                  (210, 540, 1600, False)],
     "spawns": [(60, 480), (480, 60), (480, 900), (1220, 480)],
     "towers": [(420, 350, L, False), (420, 610, L, False), (250, 420, M, False),
                (300, 620, R, False), (520, 350, M, True), (520, 610, L, True)]},
    {"pad": (480, 480), "cores": [(360, 480, 3000, True), (440, 440, 1500, False),
                                  (440, 520, 1500, False)],
     "spawns": [(1220, 330), (1220, 630), (1032, 60), (1032, 900), (60, 480), (480, 60)],
     "towers": [(320, 440, L, False), (320, 520, L, False), (500, 440, M, False),
                (500, 520, M, False), (580, 400, R, False), (580, 560, R, False),
                (320, 480, R, True)]},
]
for lvl, spec in enumerate(levels):
    x, y = spec["pad"]
    add("Levels", "LevelTrigger", "LevelTrigger%d" % lvl, x - 18, y - 18, 36, 36,
        ellipse=True, props={"ForLevel": lvl})
    for i, (cx, cy, hp, main) in enumerate(spec["cores"]):
        add("Cores", "Core", "Core%d_%d" % (lvl, i), cx, cy, point=True,
            props={"CoreAtLevel": lvl, "Hp": float(hp), "MainCore": main})
    for i, (sx, sy) in enumerate(spec["spawns"]):
        add("Spawns", "SpawnPlace", "Spawn%d_%d" % (lvl, i), sx, sy, point=True,
            props={"SpawnForLevel": lvl})
    for i, (tx, ty, cls, special) in enumerate(spec["towers"]):
        add("TowerPlaces", "TowerPlace", "TowerPlace%d_%d" % (lvl, i), tx, ty, point=True,
            props={"TypeTower": cls, "CanPlaceAtLevel": lvl, "InSpecialSpawnSlot": special})

# --- Supply boxes, camera zones, props, the player's start ----------------------------------
add("Props", "SupplyBox", "HealthBox0", 220, 700, point=True, props={"type": 0})
add("Props", "SupplyBox", "HealthBox1", 600, 720, point=True, props={"type": 0})
rect("Props", "CameraZone", "ZoomOutCourtyard", 560, 420, 640, 540,
     props={"SizeCameraMax": 170, "triggerOpen": True, "triggerExit": False})
rect("Props", "CameraZone", "ZoomInKeep", 300, 420, 360, 540,
     props={"SizeCameraMax": 170, "triggerOpen": False, "triggerExit": True})
for i, (x, y) in enumerate([(900, 280), (900, 690), (1100, 200), (1100, 780), (1010, 480),
                            (80, 400), (480, 120)]):
    add("Props", "Barrel", "Barrel%d" % i, x, y, point=True)
for i, (kind, x, y) in enumerate([("Pumpkin", 940, 420), ("Cauldron", 1150, 520),
                                  ("Grave", 120, 820), ("Pumpkin", 620, 120)]):
    add("Props", "Crate", "Crate%d" % i, x, y, point=True, props={"Kind": kind})
add("Props", "PlayerStart", "PlayerStart", 520, 480, point=True)


# --- Checks: nothing that stands on the ground overlaps a wall or another such thing ---------
def _points():
    for layer in ("Levels", "Cores", "Spawns", "TowerPlaces", "Props"):
        for o in objects.get(layer, []):
            if o["type"] in ("CameraZone",):
                continue
            x, y = o["x"] + o["width"] / 2, o["y"] + o["height"] / 2
            yield o["name"], x, y


def _check():
    clearance = 16   # from a wall's edge
    spacing = 34     # between centres
    walls = [o for o in objects["Walls"] + objects["Structures"] + objects["Gates"]
             if o["type"] != "OutMap"]
    pts = list(_points())
    bad = []
    for name, x, y in pts:
        for w in walls:
            if (w["x"] - clearance < x < w["x"] + w["width"] + clearance and
                    w["y"] - clearance < y < w["y"] + w["height"] + clearance):
                bad.append("%s is in or against %s" % (name, w["name"]))
    for i, (a, ax, ay) in enumerate(pts):
        for b, bx, by in pts[i + 1:]:
            if a.startswith("Spawn") and b.startswith("Spawn"):
                continue  # levels may share a hole
            if (ax - bx) ** 2 + (ay - by) ** 2 < spacing ** 2:
                bad.append("%s and %s are too close" % (a, b))
    if bad:
        sys.exit("layout problems:\n  " + "\n  ".join(bad))


_check()

layer_order = ["Ground", "Walls", "Structures", "Gates", "Levels", "Cores", "Spawns",
               "TowerPlaces", "Props"]
out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(
    os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "maps", "MapDefenseBase.tmj")
_map.write(out, W, H, TILE, layer_order, [prop("CompleteAllLevels", True)])
print(out)
