/*
 * Turns map JSON into layers of typed objects, and those into scene objects. Load reads the text
 * and hands it to Parse, which flattens the layer tree and converts each object to world
 * coordinates, giving up on the whole map at the first malformed part. Instantiate then walks the
 * result and passes each new scene object to the handler for its type. Handlers sit in one
 * process-wide table that parsing does not consult, so a type has to be registered before
 * Instantiate, not before Load.
 */
#include "platform/maps/TiledMap.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/files/AssetFile.h"

namespace engine {
namespace {
using nlohmann::json;

std::map<std::string, TiledMap::Handler>& Handlers() {
  static std::map<std::string, TiledMap::Handler> h;
  return h;
}

// A missing key and a value of the wrong kind both read as 0, so callers cannot tell either from a
// real 0.
float Num(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_number() ? it->get<float>() : 0.0f;
}

std::string Str(const json& j, const char* key) {
  auto it = j.find(key);
  return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The declared type is tried first, then the kind of the JSON value. This matters for whole
// numbers: a "float" property with value 2 is stored as float 2, while the same value with no type
// becomes int 2. A repeated name keeps the last value. A null, list or object value is an error.
bool ReadProperties(const json& j, std::map<std::string, MapProperty>& out, std::string& error) {
  auto it = j.find("properties");
  if (it == j.end()) return true;
  if (!it->is_array()) {
    error = "\"properties\" is not a list";
    return false;
  }
  for (const json& p : *it) {
    if (!p.is_object() || !p.contains("name") || !p["name"].is_string() || !p.contains("value")) {
      error = "a property without a name or value";
      return false;
    }
    const std::string name = p["name"].get<std::string>();
    const std::string type = Str(p, "type");
    const json& v = p["value"];
    if (type == "bool" && v.is_boolean()) {
      out[name] = v.get<bool>();
    } else if ((type == "int" || type == "object") && v.is_number()) {
      out[name] = static_cast<int>(v.get<double>());
    } else if (type == "float" && v.is_number()) {
      out[name] = v.get<float>();
    } else if (v.is_string()) {
      out[name] = v.get<std::string>();  // string, color, file
    } else if (v.is_boolean()) {
      out[name] = v.get<bool>();
    } else if (v.is_number_integer()) {
      out[name] = v.get<int>();
    } else if (v.is_number()) {
      out[name] = v.get<float>();
    } else {
      error = "property \"" + name + "\" has a value of an unknown kind";
      return false;
    }
  }
  return true;
}

// Tiled rotates clockwise about an object's top-left corner in y-down pixels.
Vector2 ToWorld(float x, float y) { return {x, -y}; }

bool ReadObject(const json& o, const std::string& layer, MapObject& m, std::string& error) {
  if (!o.is_object()) {
    error = "an object that is not a JSON object in layer \"" + layer + "\"";
    return false;
  }
  m.id = static_cast<int>(Num(o, "id"));
  m.name = Str(o, "name");
  m.type = Str(o, "type");
  if (m.type.empty()) m.type = Str(o, "class");
  m.layer = layer;
  float x = Num(o, "x"), y = Num(o, "y"), w = Num(o, "width"), h = Num(o, "height");
  float rot = Num(o, "rotation");
  m.rotation = -rot;
  auto flag = [&](const char* k) { return o.contains(k) && o[k].is_boolean() && o[k].get<bool>(); };
  const json* poly = nullptr;
  if (o.contains("polygon")) {
    m.shape = MapShape::Polygon;
    poly = &o["polygon"];
  } else if (o.contains("polyline")) {
    m.shape = MapShape::Polyline;
    poly = &o["polyline"];
  } else if (flag("point")) {
    m.shape = MapShape::Point;
  } else if (flag("ellipse")) {
    m.shape = MapShape::Ellipse;
  }
  if (poly) {
    if (!poly->is_array()) {
      error = "object " + std::to_string(m.id) + " has a malformed point list";
      return false;
    }
    for (const json& p : *poly) {
      if (!p.is_object()) {
        error = "object " + std::to_string(m.id) + " has a malformed point";
        return false;
      }
      // Vertices stay relative to the anchor and unrotated; only y is flipped. The object's
      // rotation is kept in m.rotation and must not be applied here too.
      m.points.push_back({Num(p, "x"), -Num(p, "y")});
    }
    m.position = ToWorld(x, y);
  } else if (m.shape == MapShape::Point) {
    m.position = ToWorld(x, y);
  } else {
    m.size = {w, h};
    // Moves from the top-left corner to the centre, turning the half-size offset because the
    // corner is the pivot. For x 100, y 50, size 40 by 20 and a Tiled rotation of 90, the offset
    // (20, -10) turned by -90 is (-10, -20), so the centre is (90, -70).
    m.position = ToWorld(x, y) + Vector2{w / 2, -h / 2}.Rotated(m.rotation);
  }
  return ReadProperties(o, m.properties, error);
}
}  // namespace

// An int counts as true when it is not 0; a float or string gives the fallback.
bool MapObject::GetBool(const std::string& key, bool fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  if (auto* b = std::get_if<bool>(&it->second)) return *b;
  if (auto* i = std::get_if<int>(&it->second)) return *i != 0;
  return fallback;
}

// Floats are cut toward zero, so 2.7 gives 2 and -2.7 gives -2. Strings are not parsed and give
// the fallback.
int MapObject::GetInt(const std::string& key, int fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  if (auto* f = std::get_if<float>(&it->second)) return static_cast<int>(*f);
  if (auto* b = std::get_if<bool>(&it->second)) return *b ? 1 : 0;
  return fallback;
}

// Unlike GetInt, this does not convert a bool; it gives the fallback.
float MapObject::GetFloat(const std::string& key, float fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return fallback;
}

std::string MapObject::GetString(const std::string& key, const std::string& fallback) const {
  auto it = properties.find(key);
  if (it == properties.end()) return fallback;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return fallback;
}

std::optional<TiledMap> TiledMap::Load(const std::string& path, std::string* error) {
  std::string text;
  if (!AssetFile::Read(path, text)) {
    if (error) *error = "cannot open map file " + path;
    return std::nullopt;
  }
  std::string why;
  auto map = Parse(text, &why);
  // error is written only on failure, so a caller's string keeps its old content after a
  // successful load.
  if (!map && error) *error = path + ": " + why;
  return map;
}

std::optional<TiledMap> TiledMap::Parse(const std::string& text, std::string* error) {
  std::string why;
  // With exceptions turned off, bad text comes back as a discarded value, which the check below
  // turns into an ordinary failure.
  json j = json::parse(text, nullptr, false);
  TiledMap map;
  auto fail = [&](const std::string& reason) -> std::optional<TiledMap> {
    if (error) *error = reason;
    return std::nullopt;
  };
  if (j.is_discarded()) return fail("malformed JSON");
  if (!j.is_object()) return fail("a map is a JSON object");
  map.width = static_cast<int>(Num(j, "width"));
  map.height = static_cast<int>(Num(j, "height"));
  map.tile_width = static_cast<int>(Num(j, "tilewidth"));
  map.tile_height = static_cast<int>(Num(j, "tileheight"));
  if (!ReadProperties(j, map.properties, why)) return fail(why);
  if (!j.contains("layers") || !j["layers"].is_array())
    return fail("a map needs a \"layers\" list");
  // Group layers nest; flatten them in drawing order.
  std::vector<const json*> stack;
  // Pushed in reverse so that popping from the back gives file order. With layers A, G (a group of
  // B and C) and D, A is popped first, then G, whose children go on top of D, giving A, B, C, D.
  // The stack holds pointers into j, so j must not change during the walk.
  for (auto it = j["layers"].rbegin(); it != j["layers"].rend(); ++it) stack.push_back(&*it);
  while (!stack.empty()) {
    const json& l = *stack.back();
    stack.pop_back();
    if (!l.is_object()) return fail("a layer that is not a JSON object");
    std::string type = Str(l, "type");
    if (type == "group" && l.contains("layers") && l["layers"].is_array()) {
      for (auto it = l["layers"].rbegin(); it != l["layers"].rend(); ++it) stack.push_back(&*it);
      continue;
    }
    if (type != "objectgroup") continue;  // tile and image layers are drawn art, not objects
    MapLayer layer;
    layer.name = Str(l, "name");
    // Only an explicit false hides a layer; a missing or non-boolean value counts as visible.
    layer.visible =
        !l.contains("visible") || !l["visible"].is_boolean() || l["visible"].get<bool>();
    if (l.contains("objects")) {
      if (!l["objects"].is_array()) return fail("layer \"" + layer.name + "\" has no object list");
      for (const json& o : l["objects"]) {
        MapObject m;
        if (!ReadObject(o, layer.name, m, why)) return fail(why);
        layer.objects.push_back(std::move(m));
      }
    }
    map.layers.push_back(std::move(layer));
  }
  return map;
}

void TiledMap::RegisterType(const std::string& type, Handler handler) {
  Handlers()[type] = std::move(handler);
}

bool TiledMap::HasType(const std::string& type) { return Handlers().count(type) > 0; }

// The pointers lead into this map's own layers, so they hold only while the map lives and its
// layer and object lists are left unchanged.
std::vector<const MapObject*> TiledMap::ObjectsOfType(const std::string& type) const {
  std::vector<const MapObject*> out;
  for (const auto& l : layers)
    for (const auto& o : l.objects)
      if (o.type == type) out.push_back(&o);
  return out;
}

// The visible flag is not looked at, so hidden layers are built as well; a caller that wants them
// left out has to filter them itself.
GameObject* TiledMap::Instantiate(const std::string& root_name) const {
  BuildScope build;
  GameObject* root = NewObject(root_name);
  std::set<std::string> unknown;
  for (const auto& l : layers) {
    GameObject* layer = NewObject(l.name, root);
    for (const auto& o : l.objects) {
      GameObject* go = NewObject(o.name.empty() ? o.type : o.name, layer);
      // The pose is set before the handler runs, so the handler can read the final place or change
      // it.
      go->transform()->SetPosition(o.position);
      go->transform()->SetRotation(o.rotation);
      auto it = Handlers().find(o.type);
      if (it != Handlers().end()) {
        it->second(*go, o);
      } else if (unknown.insert(o.type).second) {
        Log::Warning("Map object type \"" + o.type + "\" has no handler; kept as a plain object");
      }
    }
  }
  return root;
}

}  // namespace engine
