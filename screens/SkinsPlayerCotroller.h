#pragma once
// The menu's figure wearing the equipped player skin.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace engine {
class Image;
}
class InventoryController;

class SkinsPlayerCotroller : public engine::Component {
 public:
  engine::Ref<::InventoryController> InventoryController;  // found in the scene when not set
  engine::Ref<engine::Image> CurrentPlayerSkin;

  void Start() override;
};
