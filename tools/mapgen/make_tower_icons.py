#!/usr/bin/env python3
"""Writes the choice window's tower pictures, assets/sprites/defense/tower_icon_<NameTower>.svg:
the class's base with the head of its gun count in its tier's colour, as the towers are drawn
in the world (values from assets/data/defense/towers.json).

    python3 tools/mapgen/make_tower_icons.py
"""
import json
import os
import re

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets")


def inner(path):
    text = open(os.path.join(ROOT, path)).read()
    return re.sub(r"^<svg[^>]*>|</svg>\s*$", "", text.strip())


towers = json.load(open(os.path.join(ROOT, "data", "defense", "towers.json")))["Towers"]
for t in towers:
    base = inner(t["BaseSprite"])
    head = inner(t["HeadSprite"]).replace('fill="#ffffff"', 'fill="%s"' % t["HeadTint"])
    svg = ('<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 64 64">%s'
           '<g transform="translate(3.2 3.2) scale(0.9)">%s</g></svg>\n' % (base, head))
    out = os.path.join(ROOT, "sprites", "defense", "tower_icon_%s.svg" % t["NameTower"])
    open(out, "w").write(svg)
print(len(towers), "tower pictures")
