/*
 * Keeps the controller and weapon from the latest ShowWeapon call for ClickButton, which ignores a
 * tap while NameItem is empty.
 */
#include "screens/VisualSlot.h"

#include "inventory/InventoryController.h"

void VisualSlot::ShowWeapon(::InventoryController* controller, const std::string& NameItem_,
                            const ::SimpleItem& item) {
  InventoryController = controller;
  NameItem = NameItem_;
  SimpleItem = item;
}

void VisualSlot::ClickButton() {
  if (InventoryController && !NameItem.empty()) InventoryController->SetPreviewItem(SimpleItem);
}
