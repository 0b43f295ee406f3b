#pragma once
// Names of the 32 physics layers and layer masks built from them.
#include <cstdint>
#include <initializer_list>
#include <string>

namespace engine {

class LayerMask {
 public:
  // The layer of that name, or -1.
  static int NameToLayer(const std::string& name);
  // The name of a layer, or "" for an unnamed or invalid one.
  static std::string LayerToName(int layer);
  // Names a layer (an empty name clears it). False with an error for a layer outside 0..31 or a
  // name already used by another layer.
  static bool SetLayerName(int layer, const std::string& name);
  // The layer of that name; if none has it yet, names `preferred` when free, else the first free
  // layer from 8 up. 0 with an error when every layer is taken.
  static int NameToLayerOrClaim(const std::string& name, int preferred);
  // The mask of the named layers; unknown names log an error and add nothing.
  static uint32_t GetMask(std::initializer_list<std::string> names);
  // Back to the built-in names: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
  // 5 "UI".
  static void ResetNames();
};

}  // namespace engine
