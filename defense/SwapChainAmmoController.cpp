/*
 * Lets the player reorder the ammunition chains of the three tower classes by tapping pairs of
 * positions. Start loads the chains and copies their ids into the visual slots, so each id then
 * exists both in the chain and in its slot. OnClick collects taps per class; the second one swaps
 * the chain through SwapChain, which also stores it in the inventory, and then swaps the slots'
 * own ids before redrawing.
 */
#include "defense/SwapChainAmmoController.h"

#include "defense/DefenseWidgets.h"
#include "defense/TowerAmmunitionController.h"
#include "defense/VisualSlotChainAmmo.h"
#include "foundation/DisplayNames.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "inventory/ItemCatalog.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Analytics.h"

using engine::Log;

void SwapChainAmmoController::Awake() {
  if (!TowerAmmunitionController)
    TowerAmmunitionController = engine::FindObjectOfType<::TowerAmmunitionController>(true);
  if (!InventoryController)
    InventoryController = engine::FindObjectOfType<::InventoryController>(true);
}

void SwapChainAmmoController::Start() {
  if (!TowerAmmunitionController) {
    Log::Error("SwapChainAmmoController: no TowerAmmunitionController in the scene");
    return;
  }
  // Must come before the slots are installed, because they copy their ids from the loaded chains.
  TowerAmmunitionController->LoadChains();
  InstallVisualSlot(ChainLow, TowerAmmunitionController->ChainQueueTowerAmmo_Low, "LowTower");
  InstallVisualSlot(ChainMiddle, TowerAmmunitionController->ChainQueueTowerAmmo_Middle,
                    "MiddleTower");
  InstallVisualSlot(ChainRange, TowerAmmunitionController->ChainQueueTowerAmmo_Range, "RangeTower");
  ReDrawSprites();
  SwapPlan.clear();
  for (const char* type : {"LowTower", "MiddleTower", "RangeTower"}) SwapPlan[type] = {};
}

// An id without a picture gives an empty name instead of reading outside the list.
std::string SwapChainAmmoController::PictureOf(int AmmoId) const {
  if (AmmoId < 0 || AmmoId >= static_cast<int>(AmmoSprite.size())) return "";
  return AmmoSprite[AmmoId];
}

void SwapChainAmmoController::UIAmmoOpen() {
  SetupGame::GamePause = true;
  if (UITowerAmmo) UITowerAmmo->SetActive(true);
  engine::Analytics::LogEvent("event_DefenseBase_open_ChangeAmmo", 1);
}

void SwapChainAmmoController::UIAmmoClose() {
  SetupGame::GamePause = false;
  if (UITowerAmmo) UITowerAmmo->SetActive(false);
}

// The first tap on a class only shows the name and is remembered; the second completes the pair.
// If positions 1 and 4 hold ids 2 and 0, they hold 0 and 2 afterwards. Tapping the same position
// twice changes nothing and clears the plan. Each class has its own plan, so taps on different
// classes never form a pair.
void SwapChainAmmoController::OnClick(const std::string& TypeTower, VisualSlotChainAmmo* Slot) {
  if (!Slot) return;
  const auto& types = ItemCatalog::TowerAmmo();  // in chain index order
  if (Slot->AmmoId >= 0 && Slot->AmmoId < static_cast<int>(types.size()))
    DefenseWidgets::SetText(UIAmmoName.get(),
                            DisplayNames::TowerAmmo(types[Slot->AmmoId].NameType));
  auto& plan = SwapPlan[TypeTower];
  plan.emplace_back(Slot);
  if (plan.size() < 2) return;
  VisualSlotChainAmmo* first = plan[0].get();
  VisualSlotChainAmmo* second = plan[1].get();
  // Cleared before the null check, so a pair with a vanished slot is dropped whole and the next
  // tap starts a new one. Both pointers have been read by then.
  plan.clear();
  if (!first || !second) return;
  SwapChain(first->IndexSlot, second->IndexSlot, TypeTower);
  // The slots hold their own copies of the ids, so they have to follow the chain or the panel
  // would show the old order.
  std::swap(first->AmmoId, second->AmmoId);
  ReDrawSprites();
  if (TowerAmmunitionController) TowerAmmunitionController->DebugAllChain();
}

// Both positions are checked before anything moves, so a bad one leaves the chain as it was. Equal
// positions are allowed and change nothing.
void SwapChainAmmoController::SwapInt(std::vector<int>& ArrInts, int From, int To) {
  const int n = static_cast<int>(ArrInts.size());
  if (From < 0 || To < 0 || From >= n || To >= n) {
    Log::Error("SwapInt: position outside the chain");
    return;
  }
  std::swap(ArrInts[From], ArrInts[To]);
}

void SwapChainAmmoController::SwapChain(int From, int To, const std::string& TypeTower) {
  Log::Info("From=" + std::to_string(From) + " To=" + std::to_string(To));
  if (!TowerAmmunitionController || !InventoryController) return;
  ChainQueueTowerAmmo* chain = TowerAmmunitionController->ChainOf(TypeTower);
  if (!chain) return;
  InventorySimple* inventory = nullptr;
  if (TypeTower == "LowTower") inventory = &InventoryController->TowerAmmunitionChainLow;
  if (TypeTower == "MiddleTower") inventory = &InventoryController->TowerAmmunitionChainMiddle;
  if (TypeTower == "RangeTower") inventory = &InventoryController->TowerAmmunitionChainRange;
  SwapInt(chain->DataArr, From, To);
  // The inventory holds the whole chain as one item in slot 0, so the reordered chain replaces it
  // entirely. Without this step only the loaded chain would change.
  if (SlotInventorySimple* slot = inventory->SlotAt(0)) slot->SetItem(*chain);
}

void SwapChainAmmoController::InstallVisualSlot(const ChainSlots& ChainGOArr,
                                                const ChainQueueTowerAmmo& Chain,
                                                const std::string& TypeTower) {
  for (size_t i = 0; i < ChainGOArr.size(); ++i) {
    engine::GameObject* go = ChainGOArr[i].get();
    if (!go) continue;
    auto* slot = go->GetComponent<VisualSlotChainAmmo>();
    if (!slot) slot = go->AddComponent<VisualSlotChainAmmo>();
    slot->SwapChainAmmoController = this;
    // A position past the end of the chain gets id 0: with five ids and seven positions, the last
    // two show type 0.
    slot->AmmoId = i < Chain.DataArr.size() ? Chain.DataArr[i] : 0;
    slot->TowerType = TypeTower;
    // This is the position in the chain that SwapChain later uses. It counts skipped empty
    // references too, so the remaining slots stay aligned with the chain.
    slot->IndexSlot = static_cast<int>(i);
    slot->RefreshImage();
  }
}

// Refreshes the pictures from the slots as they stand. Ids are not read again from the chains, so
// code that changes a chain must update AmmoId in its slots first.
void SwapChainAmmoController::ReDrawSprites() {
  if (!TowerAmmunitionController) return;
  RefreshVisual(ChainLow, TowerAmmunitionController->ChainQueueTowerAmmo_Low);
  RefreshVisual(ChainMiddle, TowerAmmunitionController->ChainQueueTowerAmmo_Middle);
  RefreshVisual(ChainRange, TowerAmmunitionController->ChainQueueTowerAmmo_Range);
}

void SwapChainAmmoController::RefreshVisual(const ChainSlots& ChainGOArr,
                                            const ChainQueueTowerAmmo&) {
  for (const auto& go : ChainGOArr)
    if (go)
      if (auto* slot = go->GetComponent<VisualSlotChainAmmo>()) slot->RefreshImage();
}
