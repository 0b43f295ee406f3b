#pragma once
// Draws the weapon card lists once the menu's account is open, so the inventory page shows what
// the player owns from the first frame. Stands in for the menu component's own first-frame draw
// until that component exists; runs after every other start-up of the scene.
#include "platform/core/Component.h"

class InventoryController;

class MenuFirstDraw : public engine::Component {
 public:
  explicit MenuFirstDraw(InventoryController* inventory);
  int ExecutionOrder() const override { return 100; }
  void Start() override;

 private:
  engine::Ref<InventoryController> inventory_;
};
