/*
 * Keeps the pool of tower rounds in memory between an inventory load at Start and timed saves in
 * FixedUpdate. Pool entries, inventory slots and chain numbers share one index, so the order of
 * TowerAmmo_All must not change. Towers call GetAmmo, which picks the class's chain and walks it
 * to the first type with rounds; the caller lowers Count on the returned reference, and the next
 * save carries the difference back.
 */
#include "defense/TowerAmmunitionController.h"

#include <algorithm>
#include <numeric>

#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "inventory/TowerAmmoSaved.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using engine::Log;

namespace {

constexpr int kTypeCount = 7;

// A stored chain must name each of the seven types once; anything else would leave a class
// without ammunition for good, so it is read as the first-install order.
ChainQueueTowerAmmo ValidChain(std::optional<ChainQueueTowerAmmo> stored, const char* inventory) {
  std::vector<int> order(kTypeCount);
  std::iota(order.begin(), order.end(), 0);
  if (stored) {
    std::vector<int> sorted = stored->DataArr;
    // Sorting a copy makes the test independent of the order: 3,0,1,2,6,5,4 sorts to 0..6 and
    // passes, while 0,0,1,2,3,4,5 has a duplicate and fails. The stored order itself is returned
    // untouched.
    std::sort(sorted.begin(), sorted.end());
    if (sorted == order) return *stored;
  }
  Log::Error(std::string("No valid ammunition chain in ") + inventory +
             "; using the order 0,1,2,3,4,5,6");
  return ChainQueueTowerAmmo(order);
}

}  // namespace

void TowerAmmunitionController::Awake() { FindInventory(); }

bool TowerAmmunitionController::FindInventory() {
  // Looked up again on later calls while still unset, so a controller that appears after Awake can
  // be found by the load.
  if (!InventoryController) InventoryController = engine::FindObjectOfType<::InventoryController>();
  if (!InventoryController) {
    Log::Error("TowerAmmunitionController: no InventoryController in the scene");
    return false;
  }
  return true;
}

void TowerAmmunitionController::Start() {
  // Loading comes before the save timer is started, so the first timed save already has the loaded
  // pool to compare with.
  LoadAllAmmoAndChains();
  TimerManager_.CreateTimer("AutoSaveAmmo", false);
  TimerManager_.StartTimer("AutoSaveAmmo", kAutoSavePause);
}

void TowerAmmunitionController::FixedUpdate() {
  if (SetupGame::Frozen()) return;
  TimerManager_.CalculateAllTime(engine::Time::fixedDeltaTime);
  if (TimerManager_.TimerCompleteEnd("AutoSaveAmmo")) {
    SaveAllAmmo();
    // The timer is started anew after each save; without this there would be only one.
    TimerManager_.StartTimer("AutoSaveAmmo", kAutoSavePause);
  }
}

void TowerAmmunitionController::LoadAllAmmoAndChains() {
  if (!FindInventory()) return;
  LoadOneTypeAmmo(TowerAmmo_All, InventoryController->TowerAmmunitionAll);
  LoadChains();
}

void TowerAmmunitionController::LoadOneTypeAmmo(std::vector<TowerAmmo>& TargetLoad,
                                                InventorySimple& InventoryNameAmmunition) {
  TargetLoad.clear();
  // Each slot adds one entry, an empty slot too, so that entry i stays paired with slot i for the
  // save and for the chain numbers.
  for (const SlotInventorySimple& slot : InventoryNameAmmunition.Slot) {
    TowerAmmoSaved saved = slot.GetItem<TowerAmmoSaved>();
    TargetLoad.emplace_back(saved.NameType, saved.Count, BulletTemplateFor(saved.NameType));
  }
}

void TowerAmmunitionController::LoadChains() {
  // Chains are read once. A later call of LoadAllAmmoAndChains refreshes the pool but leaves the
  // chains in memory as they are.
  if (ChainsLoaded) return;
  if (!FindInventory()) return;
  auto read = [](InventorySimple& inv) {
    const SlotInventorySimple* slot = inv.SlotAt(0);
    std::optional<ChainQueueTowerAmmo> stored;
    // A missing or empty slot leaves stored unset, which ValidChain turns into the default order.
    if (slot && !slot->Empty()) stored = slot->TryGetItem<ChainQueueTowerAmmo>();
    return ValidChain(stored, inv.NameInventory.c_str());
  };
  ChainQueueTowerAmmo_Low = read(InventoryController->TowerAmmunitionChainLow);
  ChainQueueTowerAmmo_Middle = read(InventoryController->TowerAmmunitionChainMiddle);
  ChainQueueTowerAmmo_Range = read(InventoryController->TowerAmmunitionChainRange);
  ChainsLoaded = true;
}

void TowerAmmunitionController::SaveAllAmmo() {
  if (!InventoryController) return;
  SaveOneTypeAmmo(TowerAmmo_All, InventoryController->TowerAmmunitionAll);
}

void TowerAmmunitionController::SaveOneTypeAmmo(const std::vector<TowerAmmo>& TargetSave,
                                                InventorySimple& InventoryNameAmmunition) {
  // The shorter of the two lengths bounds the loop, so a resized inventory or an unloaded pool is
  // not indexed past its end.
  const int n =
      std::min<int>(InventoryNameAmmunition.Length(), static_cast<int>(TargetSave.size()));
  for (int i = 0; i < n; ++i) {
    SlotInventorySimple& slot = InventoryNameAmmunition.Slot[i];
    // An empty slot has no stock to write back; filling it would invent one.
    if (slot.Empty()) continue;
    // The stored record is read first and only its name and count are replaced, so its other
    // contents, if it has any, survive the save.
    std::optional<TowerAmmoSaved> saved = slot.TryGetItem<TowerAmmoSaved>();
    if (!saved) continue;
    const TowerAmmo& now = TargetSave[i];
    // Unchanged stocks are already stored; this runs twice a second.
    if (saved->NameType == now.NameType && saved->Count == now.Count) continue;
    saved->NameType = now.NameType;
    saved->Count = now.Count;
    slot.SetItem(*saved);
  }
}

ChainQueueTowerAmmo* TowerAmmunitionController::ChainOf(const std::string& TypeTower) {
  if (TypeTower == "LowTower") return &ChainQueueTowerAmmo_Low;
  if (TypeTower == "MiddleTower") return &ChainQueueTowerAmmo_Middle;
  if (TypeTower == "RangeTower") return &ChainQueueTowerAmmo_Range;
  return nullptr;
}

TowerAmmo& TowerAmmunitionController::GetAmmo(const std::string& TypeTower) {
  if (ChainQueueTowerAmmo* chain = ChainOf(TypeTower)) return SearchAmmo(TowerAmmo_All, *chain);
  // The spare record is reset on every use because callers get a writable reference to it. Its
  // Count of 0 makes a gun's shot fail.
  empty_ = TowerAmmo();
  return empty_;
}

TowerAmmo& TowerAmmunitionController::SearchAmmo(std::vector<TowerAmmo>& ArrAmmo,
                                                 const ChainQueueTowerAmmo& Chain) {
  const int n =
      std::min<int>(static_cast<int>(ArrAmmo.size()), static_cast<int>(Chain.DataArr.size()));
  for (int i = 0; i < n; ++i) {
    int index = Chain.DataArr[i];
    if (index < 0 || index >= static_cast<int>(ArrAmmo.size())) continue;
    // With chain 2,0,1 and counts 5,9,0 for types 0,1,2, type 2 is skipped as empty and type 0 is
    // returned.
    if (ArrAmmo[index].Count > 0) return ArrAmmo[index];
  }
  empty_ = TowerAmmo();
  return empty_;
}

void TowerAmmunitionController::DebugOneChain(const std::string& PrefixText,
                                              const ChainQueueTowerAmmo& Chain) const {
  std::string line = PrefixText;
  for (int v : Chain.DataArr) line += std::to_string(v) + ",";
  Log::Info(line);
}

void TowerAmmunitionController::DebugAllChain() const {
  DebugOneChain("Chain Low=", ChainQueueTowerAmmo_Low);
  DebugOneChain("Chain Mid=", ChainQueueTowerAmmo_Middle);
  DebugOneChain("Chain Rng=", ChainQueueTowerAmmo_Range);
}
