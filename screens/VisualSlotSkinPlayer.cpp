/*
 * Stores the skin given to ShowSkin until OnClick passes it on, provided its NameSkin is not
 * empty.
 */
#include "screens/VisualSlotSkinPlayer.h"

#include "inventory/InventoryController.h"

void VisualSlotSkinPlayer::ShowSkin(::InventoryController* controller, const ::SkinPlayer& skin) {
  InventoryController = controller;
  SkinPlayer = skin;
}

void VisualSlotSkinPlayer::OnClick() {
  if (InventoryController && !SkinPlayer.NameSkin.empty())
    InventoryController->SetPreviewSkin(SkinPlayer);
}
