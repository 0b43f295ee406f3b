/*
 * Fills the entry's two widgets and turns a click into a spawn request, then closes the window.
 * The default index of -1 marks an unassigned entry, whose clicks are ignored.
 */
#include "defense/TowerSlot.h"

#include "defense/DefenseWidgets.h"
#include "defense/SpawnTowerController.h"

void TowerSlot::SetVisualName(const std::string& InputName) {
  DefenseWidgets::SetText(VisualName.get(), InputName);
}

void TowerSlot::SetVisualImage(const std::string& InputSprite) {
  DefenseWidgets::SetPicture(VisualImage.get(), InputSprite);
}

void TowerSlot::ClickButton() {
  if (!SpawnTowerController || IndexInInventoryRound < 0) return;
  SpawnTowerController->SpawnTowerByIndexInInventoryRound(IndexInInventoryRound);
  SpawnTowerController->CloseSpawnWindow();
}
