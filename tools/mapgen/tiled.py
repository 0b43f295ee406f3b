"""Building a Tiled JSON map of object layers, as the map generators of this folder do."""
import json


def prop(name, value):
    kind = {bool: "bool", int: "int", float: "float", str: "string"}[type(value)]
    return {"name": name, "type": kind, "value": value}


class MapBuilder:
    def __init__(self):
        self.objects = {}  # layer name -> list of objects
        self.next_id = 1

    def add(self, layer, type_, name, x, y, w=0, h=0, point=False, props=None, rotation=0,
            **extra):
        o = {"id": self.next_id, "name": name, "type": type_, "x": x, "y": y,
             "width": w, "height": h, "rotation": rotation, "visible": True}
        if point:
            o["point"] = True
        if props:
            o["properties"] = [prop(k, v) for k, v in props.items()]
        o.update(extra)
        self.next_id += 1
        self.objects.setdefault(layer, []).append(o)
        return o

    def rect(self, layer, type_, name, x0, y0, x1, y1, props=None):
        return self.add(layer, type_, name, x0, y0, x1 - x0, y1 - y0, props=props)

    def write(self, path, width, height, tile, layer_order, properties=()):
        layers = [{"id": i + 1, "name": name, "type": "objectgroup", "visible": True,
                   "opacity": 1, "x": 0, "y": 0, "draworder": "topdown",
                   "objects": self.objects.get(name, [])}
                  for i, name in enumerate(layer_order)]
        tmj = {
            "type": "map", "version": "1.10", "tiledversion": "1.10.2",
            "orientation": "orthogonal", "renderorder": "right-down", "width": width,
            "height": height, "tilewidth": tile, "tileheight": tile, "infinite": False,
            "nextlayerid": len(layers) + 1, "nextobjectid": self.next_id,
            "properties": list(properties), "tilesets": [], "layers": layers,
        }
        with open(path, "w") as f:
            json.dump(tmj, f, indent=1)
            f.write("\n")
