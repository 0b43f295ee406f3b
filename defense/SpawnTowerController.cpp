/*
 * Offers the towers of one class for a chosen place and builds the one picked. OpenSpawnWindow
 * remembers the spawn point and slot flag and fills the entries with positions in the round
 * inventory; a later choice comes back with such a position, and SpawnTower uses the remembered
 * point. The window flag is static, so the tower places read it without a reference to this
 * controller. Built towers join a list that is filtered for standing ones when asked.
 */
#include "defense/SpawnTowerController.h"

#include "defense/DefenseWidgets.h"
#include "defense/Tower.h"
#include "defense/TowerSlot.h"
#include "foundation/DisplayNames.h"
#include "inventory/InventoryController.h"
#include "inventory/TowerSaved.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Templates.h"

using engine::GameObject;
using engine::Log;

void SpawnTowerController::Awake() {
  // A window left open when the last round ended must not block this one.
  UISpawnWindow = false;
  if (!InventoryController)
    InventoryController = engine::FindObjectOfType<::InventoryController>(true);
}

void SpawnTowerController::Start() {
  if (!InventoryController) {
    Log::Error("SpawnTowerController: no InventoryController in the scene");
    return;
  }
  InventoryController->LoadTowersOnLevel();
}

void SpawnTowerController::OnChangeLevel() {
  if (InventoryController) InventoryController->LoadTowersOnLevel();
}

void SpawnTowerController::OpenSpawnWindow(GameObject* SpawnPoint, const std::string& TypeTower,
                                           bool InputInSpecialSpawnSlot) {
  // Kept until a tower is chosen, since SpawnTower receives only a name and copies this flag to
  // the new tower.
  InSpecialSpawnSlot = InputInSpecialSpawnSlot;
  if (IsTowerClass(TypeTower)) DrawTypeTowers(TypeTower);
  UISpawnWindow = true;
  CurrentSpawnPoint = SpawnPoint;
  DefenseWidgets::Show(SpawnWindow.get(), true);
}

// The chosen spawn point is kept, so a build that follows the closing still knows its place.
void SpawnTowerController::CloseSpawnWindow() {
  UISpawnWindow = false;
  DefenseWidgets::Show(SpawnWindow.get(), false);
}

// Returns positions in TowersInGameRound rather than towers, because the chosen copy must later be
// found and deleted there. Empty slots and items that are not towers are passed over.
std::vector<int> SpawnTowerController::GetTowersIndexByType(const std::string& TypeTower) const {
  std::vector<int> out;
  if (!InventoryController) return out;
  const InventorySimple& round = InventoryController->TowersInGameRound;
  for (int i = 0; i < round.Length(); ++i) {
    const SlotInventorySimple& slot = round.Slot[i];
    if (slot.Empty()) continue;
    if (auto t = slot.TryGetItem<TowerSaved>(); t && t->TypeTower == TypeTower) out.push_back(i);
  }
  return out;
}

// Pairs window entries with the matching copies in order. If copies lie at positions 1 and 4 and
// there are three entries, the first two get 1 and 4 and the third is disabled. Copies beyond the
// number of entries are not shown.
void SpawnTowerController::DrawTypeTowers(const std::string& TypeTower) {
  std::vector<int> indexes = GetTowersIndexByType(TypeTower);
  for (size_t i = 0; i < SlotTower.size(); ++i) {
    GameObject* entry = SlotTower[i].get();
    if (!entry) continue;
    auto* slot = entry->GetComponent<TowerSlot>();
    GameObject* button = entry->GetChild(0);
    if (i < indexes.size()) {
      TowerSaved tower =
          InventoryController->TowersInGameRound.Slot[indexes[i]].GetItem<TowerSaved>();
      DefenseWidgets::SetInteractable(button, true);
      if (slot) {
        slot->SpawnTowerController = this;
        slot->SetVisualName(DisplayNames::Tower(tower.NameTower));
        slot->SetVisualImage(InventoryController->GetImageTower(tower).name);
        slot->IndexInInventoryRound = indexes[i];
      }
    } else {
      DefenseWidgets::SetInteractable(button, false);
      if (slot) {
        slot->SetVisualName("");
        slot->SetVisualImage(EmptySlotTowerSprite);
        // An unusable entry stands for no copy, so a stray press builds nothing.
        slot->IndexInInventoryRound = -1;
      }
    }
  }
}

void SpawnTowerController::SpawnTowerByIndexInInventoryRound(int IndexInInventoryRound) {
  if (!InventoryController) return;
  SlotInventorySimple* slot = InventoryController->TowersInGameRound.SlotAt(IndexInInventoryRound);
  if (!slot || slot->Empty()) return;  // this copy was placed already in this level
  std::optional<TowerSaved> tower = slot->TryGetItem<TowerSaved>();
  if (!tower) return;
  // The copy is deleted only after a tower stands, so a missing spawn point or a bad template
  // costs the player nothing.
  if (!SpawnTower(tower->NameTower)) return;
  slot->DeleteItem();
}

Tower* SpawnTowerController::SpawnTower(const std::string& TowerName) {
  GameObject* point = CurrentSpawnPoint.get();
  if (!point) {
    Log::Error("SpawnTower(" + TowerName + "): no spawn point chosen");
    return nullptr;
  }
  // Making the tower a child of the point is what marks the place as taken for
  // PlaceSpawnTower::Taken.
  GameObject* go = engine::Instantiate(TowerName, point->transform()->position2D(),
                                       point->transform()->rotation(), point);
  if (!go) return nullptr;
  Tower* tower = go->GetComponent<Tower>();
  if (!tower) {
    Log::Error("Tower template " + TowerName + " has no Tower");
    // Without this the faulty object would remain under the spawn point and block the place.
    engine::Destroy(go);
    return nullptr;
  }
  tower->InSpecialSpawnSlot = InSpecialSpawnSlot;
  tower->SpawnTowerController = this;
  AliveTowers.emplace_back(tower);
  return tower;
}

// Builds a new list, so the caller can walk it while AliveTowers changes. Towers flagged Destroyed
// are left out even while their object still exists.
std::vector<engine::Ref<Tower>> SpawnTowerController::ReturnAliveTowers() const {
  std::vector<engine::Ref<Tower>> out;
  for (const auto& t : AliveTowers)
    if (t && !t->Destroyed) out.push_back(t);
  return out;
}
