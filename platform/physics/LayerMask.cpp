/*
 * Keeps one process-wide table of layer names and turns names into layer numbers and bit masks.
 * SetLayerName refuses a name held by another layer, so a lookup has one answer at most. The table
 * is filled on first use.
 */
#include "platform/physics/LayerMask.h"

#include <array>

#include "platform/core/Log.h"
#include "platform/physics/Physics2D.h"

namespace engine {
namespace {
using Names = std::array<std::string, Physics2D::kLayerCount>;

Names BuiltIn() {
  Names n;
  n[0] = "Default";
  n[1] = "TransparentFX";
  n[2] = "Ignore Raycast";
  n[4] = "Water";
  n[5] = "UI";
  return n;
}

Names& Table() {
  static Names names = BuiltIn();
  return names;
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
  // An empty string marks an unnamed layer, so without this check the first of those would match.
  // SetLayerName also relies on it: clearing a name finds no other owner.
  if (name.empty()) return -1;
  const Names& t = Table();
  for (int i = 0; i < Physics2D::kLayerCount; ++i)
    if (t[i] == name) return i;
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= Physics2D::kLayerCount) return "";
  return Table()[layer];
}

bool LayerMask::SetLayerName(int layer, const std::string& name) {
  if (layer < 0 || layer >= Physics2D::kLayerCount) {
    Log::Error("LayerMask: layer " + std::to_string(layer) + " is outside 0..31");
    return false;
  }
  int other = NameToLayer(name);
  if (other >= 0 && other != layer) {
    Log::Error("LayerMask: the name \"" + name + "\" already belongs to layer " +
               std::to_string(other));
    return false;
  }
  Table()[layer] = name;
  return true;
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
  uint32_t mask = 0;
  for (const std::string& n : names) {
    int l = NameToLayer(n);
    if (l < 0) {
      Log::Error("LayerMask: no layer is named \"" + n + "\"");
      continue;
    }
    // "Default" and "UI" under the built-in names give 1 | 32 = 33.
    mask |= 1u << l;
  }
  return mask;
}

void LayerMask::ResetNames() { Table() = BuiltIn(); }

int LayerMask::NameToLayerOrClaim(const std::string& name, int preferred) {
  int layer = NameToLayer(name);
  if (layer >= 0) return layer;
  // An out-of-range preferred also reads as empty, but SetLayerName refuses it and the search from
  // 8 follows.
  if (LayerToName(preferred).empty() && SetLayerName(preferred, name)) return preferred;
  for (int l = 8; l < Physics2D::kLayerCount; ++l)
    if (LayerToName(l).empty() && SetLayerName(l, name)) return l;
  Log::Error("no free physics layer for " + name);
  return 0;
}

}  // namespace engine
