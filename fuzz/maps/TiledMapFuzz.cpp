// Feeds arbitrary text to the Tiled map parser (a map file is content anyone can edit). A map
// that parses is walked the way the scenes read it: every object's shape, points and typed
// properties.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz/support/QuietLog.h"
#include "platform/maps/TiledMap.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzzsupport::QuietLog();
  std::string text(reinterpret_cast<const char*>(data), size);
  std::string error;
  auto map = engine::TiledMap::Parse(text, &error);
  if (!map) {
    if (error.empty()) std::abort();  // a refusal always says why
    return 0;
  }
  (void)map->WorldSize();
  for (const engine::MapLayer& layer : map->layers) {
    for (const engine::MapObject& o : layer.objects) {
      for (const auto& [key, value] : o.properties) {
        (void)o.GetBool(key);
        (void)o.GetInt(key);
        (void)o.GetFloat(key);
        (void)o.GetString(key);
      }
      for (const engine::Vector2& p : o.points) (void)(p.x + p.y);
      if (map->ObjectsOfType(o.type).empty()) std::abort();
    }
  }
  return 0;
}
