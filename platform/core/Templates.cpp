/*
 * Keeps a process-wide table of builders by name and makes objects from it: Instantiate looks the
 * name up, creates an object, lets the builder fill it and then places it.
 */
#include "platform/core/Templates.h"

#include <map>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

namespace engine {
namespace {
std::map<std::string, Templates::Builder>& Registry() {
  static std::map<std::string, Templates::Builder> r;
  return r;
}
}  // namespace

void Templates::Register(const std::string& name, Builder build) {
  Registry()[name] = std::move(build);
}

bool Templates::Has(const std::string& name) { return Registry().count(name) > 0; }

std::vector<std::string> Templates::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Registry()) out.push_back(k);
  return out;
}

GameObject* Instantiate(const std::string& templateName, Vector2 position, float rotation,
                        GameObject* parent) {
  auto it = Registry().find(templateName);
  if (it == Registry().end()) {
    Log::Error("The object you want to instantiate is null. Template: " + templateName);
    return nullptr;
  }
  BuildScope build;
  GameObject* go = Runtime::Get().CreateObject(templateName, parent);
  it->second(*go);
  // Placed after the builder has run, so the caller's pose replaces whatever the builder gave the
  // object itself; the Vector2 overload keeps the builder's z.
  go->transform()->SetPosition(position);
  go->transform()->SetRotation(rotation);
  return go;
}

}  // namespace engine
