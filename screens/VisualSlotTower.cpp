/*
 * Remembers the tower from the latest ShowTower call; ClickButton forwards it only when its
 * NameTower is filled.
 */
#include "screens/VisualSlotTower.h"

#include "inventory/InventoryController.h"

void VisualSlotTower::ShowTower(::InventoryController* controller, const ::TowerSaved& tower) {
  InventoryController = controller;
  TowerSaved = tower;
}

void VisualSlotTower::ClickButton() {
  if (InventoryController && !TowerSaved.NameTower.empty())
    InventoryController->SetPreviewTower(TowerSaved);
}
