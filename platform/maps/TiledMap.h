#pragma once
// Maps made in Tiled (JSON, .tmj). Each object of an object layer becomes a scene object; its
// type (Tiled's "type", or "class" since Tiled 1.9) names what it becomes through a handler the
// game registers, and its custom properties carry the scene values.
//
// Coordinates: one Tiled pixel is one world unit; Tiled's y axis points down, the world's up, so
// a map object at Tiled (x, y) stands at world (x, -y). Rotations turn from Tiled's clockwise
// degrees into the world's counter-clockwise ones.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

enum class MapShape { Rectangle, Ellipse, Point, Polygon, Polyline };

using MapProperty = std::variant<bool, int, float, std::string>;

struct MapObject {
  int id = 0;
  std::string name;
  std::string type;
  std::string layer;
  MapShape shape = MapShape::Rectangle;
  Vector2 position;             // world centre of the shape (the anchor for points and poly shapes)
  Vector2 size;                 // width and height in world units (0 for points and poly shapes)
  float rotation = 0;           // world degrees, counter-clockwise
  std::vector<Vector2> points;  // polygon / polyline vertices, world units relative to position
  std::map<std::string, MapProperty> properties;

  bool Has(const std::string& key) const { return properties.count(key) > 0; }
  bool GetBool(const std::string& key, bool fallback = false) const;
  int GetInt(const std::string& key, int fallback = 0) const;
  float GetFloat(const std::string& key, float fallback = 0) const;
  std::string GetString(const std::string& key, const std::string& fallback = "") const;
};

struct MapLayer {
  std::string name;
  bool visible = true;
  std::vector<MapObject> objects;
};

class TiledMap {
 public:
  using Handler = std::function<void(GameObject& object, const MapObject& source)>;

  // Parses a map file; nullopt with a one-line reason for a missing file or malformed map.
  static std::optional<TiledMap> Load(const std::string& path, std::string* error = nullptr);
  static std::optional<TiledMap> Parse(const std::string& json, std::string* error = nullptr);

  // What an object of this type becomes: the handler fills the object made for it.
  static void RegisterType(const std::string& type, Handler handler);
  static bool HasType(const std::string& type);

  // Makes one scene object per map object under a root named after the map, each layer a child
  // of the root. Objects of a type with no handler are kept as plain objects and logged once per
  // type as a warning. Returns the root.
  GameObject* Instantiate(const std::string& root_name) const;

  int width = 0, height = 0;            // in tiles
  int tile_width = 0, tile_height = 0;  // in pixels
  Vector2 WorldSize() const {
    return {static_cast<float>(width * tile_width), static_cast<float>(height * tile_height)};
  }
  std::map<std::string, MapProperty> properties;
  std::vector<MapLayer> layers;

  std::vector<const MapObject*> ObjectsOfType(const std::string& type) const;
};

}  // namespace engine
