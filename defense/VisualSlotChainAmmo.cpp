/*
 * Fetches the picture for AmmoId from the controller and shows it, and hands clicks back with this
 * slot as argument. Without a controller both do nothing.
 */
#include "defense/VisualSlotChainAmmo.h"

#include "defense/DefenseWidgets.h"
#include "defense/SwapChainAmmoController.h"

void VisualSlotChainAmmo::RefreshImage() {
  if (!SwapChainAmmoController) return;
  ShownPicture = SwapChainAmmoController->PictureOf(AmmoId);
  DefenseWidgets::SetPicture(AmmoImage ? AmmoImage.get() : gameObject(), ShownPicture);
}

void VisualSlotChainAmmo::ClickAmmo() {
  if (SwapChainAmmoController) SwapChainAmmoController->OnClick(TowerType, this);
}
