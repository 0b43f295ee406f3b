#pragma once
// A tower card of the menu's tower blocks. The inventory fills it when it draws a block; a tap
// (ClickButton, bound to the card's button) shows its tower in the owned tower preview.
#include "inventory/InventoryScreen.h"
#include "inventory/TowerSaved.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class VisualSlotTower : public engine::Component, public ITowerCardView {
 public:
  engine::Ref<::InventoryController> InventoryController;
  ::TowerSaved TowerSaved;

  void ShowTower(::InventoryController* controller, const ::TowerSaved& tower) override;
  void ClickButton();
};
