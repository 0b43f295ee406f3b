#pragma once
// Named object templates: a builder fills a fresh object; Instantiate places it in the scene.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

class Templates {
 public:
  using Builder = std::function<void(GameObject&)>;
  static void Register(const std::string& name, Builder build);
  static bool Has(const std::string& name);
  static std::vector<std::string> Names();
};

// A new object from the named template at a world position and rotation (degrees), optionally
// under a parent. Its components wake after the whole template is built. An unknown name logs
// an error and returns null.
GameObject* Instantiate(const std::string& templateName, Vector2 position = {}, float rotation = 0,
                        GameObject* parent = nullptr);

}  // namespace engine
