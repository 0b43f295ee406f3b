#pragma once
// A skin card of the inventory's skin list. The inventory fills it when it draws the list; a
// tap (OnClick, bound to the card's button) shows its skin in the skin preview.
#include "inventory/InventoryScreen.h"
#include "inventory/SkinPlayer.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class VisualSlotSkinPlayer : public engine::Component, public ISkinCardView {
 public:
  engine::Ref<::InventoryController> InventoryController;
  ::SkinPlayer SkinPlayer;

  void ShowSkin(::InventoryController* controller, const ::SkinPlayer& skin) override;
  void OnClick();
};
