#pragma once
// A weapon card of the inventory's lists. The inventory fills it when it draws a list; a tap
// (ClickButton, bound to the card's button) shows its weapon in the weapon preview. A card that
// was never filled does nothing.
#include <string>

#include "inventory/InventoryScreen.h"
#include "inventory/SimpleItem.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class VisualSlot : public engine::Component, public IWeaponCardView {
 public:
  engine::Ref<::InventoryController> InventoryController;
  std::string NameItem;
  ::SimpleItem SimpleItem;

  void ShowWeapon(::InventoryController* controller, const std::string& NameItem_,
                  const ::SimpleItem& item) override;
  void ClickButton();
};
