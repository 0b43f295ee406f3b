/*
 * Keeps the loot of one survival round and pays it out after a win. Awake finds the controllers
 * and hooks the bag into the round-end screen, then Start sizes it from the chosen bag through
 * BagInstall. During the round PutInBag fills the places, and the two draw methods copy them into
 * the HUD or round-end view. GiveLoopAfterGame finally grants each held item by name, with
 * paidOut_ guarding against a second payment.
 */
#include "survival/SurvivalGameBag.h"

#include <string>

#include "economy/GiveLootSystem.h"
#include "foundation/DisplayNames.h"
#include "foundation/SetupGame.h"
#include "inventory/BagSaved.h"
#include "inventory/InventoryController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/Text.h"
#include "screens/round/UIGameEnd.h"
#include "survival/VisualLootSlot.h"

namespace {
// The bag whose functions the round-end screen currently holds.
engine::Ref<SurvivalGameBag>& HookOwner() {
  static engine::Ref<SurvivalGameBag> owner;
  return owner;
}
}  // namespace

void SurvivalGameBag::Awake() {
  if (!InventoryController && gameObject())
    InventoryController = gameObject()->GetComponent<::InventoryController>();
  if (!InventoryController)
    InventoryController = engine::FindObjectOfType<::InventoryController>(true);
  if (!GiveLootSystem && gameObject())
    GiveLootSystem = gameObject()->GetComponent<::GiveLootSystem>();
  if (!GiveLootSystem) GiveLootSystem = engine::FindObjectOfType<::GiveLootSystem>(true);

  // The hooks are stored beyond this call and may be run later, so they hold a Ref and test it
  // before calling into the bag.
  engine::Ref<SurvivalGameBag> self(this);
  HookOwner() = self;
  UIGameEnd::Survival.DrawBagUIGameEnd = [self] {
    if (self) self->DrawBagUIGameEnd();
  };
  UIGameEnd::Survival.GiveLoopAfterGame = [self] {
    if (self) self->GiveLoopAfterGame();
  };
}

void SurvivalGameBag::Start() { BagInstall(); }

// A newer bag may have taken the hooks over already; leave those alone.
void SurvivalGameBag::OnDestroy() {
  // HookOwner tells whose functions are installed. If bag B woke after bag A, destroying A must
  // not clear the hooks that now lead to B.
  if (HookOwner().get() != this) return;
  HookOwner() = nullptr;
  UIGameEnd::Survival.DrawBagUIGameEnd = nullptr;
  UIGameEnd::Survival.GiveLoopAfterGame = nullptr;
}

void SurvivalGameBag::BagInstall() {
  // Stays 0 on each failed lookup below, which leaves a bag without places, so PutInBag refuses
  // everything.
  int capacity = 0;
  if (!InventoryController) {
    engine::Log::Error("SurvivalGameBag: no InventoryController; the bag has no places");
  } else if (InventoryController->BagsMyPickedNowToPlay.Length() < 1) {
    engine::Log::Error("SurvivalGameBag: BagsMyPickedNowToPlay has no slot; the bag has no places");
  } else if (auto bag = InventoryController->BagsMyPickedNowToPlay.Slot[0].TryGetItem<BagSaved>()) {
    capacity = bag->Count;
    if (auto* title = BagTitle ? BagTitle->GetComponent<engine::Text>() : nullptr)
      title->text = DisplayNames::Bag(bag->Name);
    // Bounds the value before it becomes a vector size: a Count of -3 is read as 0 and 1500 as
    // 1000. A negative one cast to size_t would ask for a huge allocation.
    if (capacity < 0 || capacity > kMaxCapacity) {
      engine::Log::Error("SurvivalGameBag: bag " + bag->Name + " has Count " +
                         std::to_string(capacity) + "; read as " +
                         std::to_string(capacity < 0 ? 0 : kMaxCapacity));
      capacity = capacity < 0 ? 0 : kMaxCapacity;
    }
  } else {
    engine::Log::Error(
        "SurvivalGameBag: no bag chosen in BagsMyPickedNowToPlay; the bag has no "
        "places");
  }
  // Discards whatever the bag held and reopens the payout, so calling this again in mid-round
  // loses the loot collected so far.
  ThisGameRoundLootBoxItem.assign(static_cast<size_t>(capacity), std::nullopt);
  paidOut_ = false;
}

// Stores a copy in the first empty place. Returns false, with nothing stored, when the bag is full
// or has no places.
bool SurvivalGameBag::PutInBag(const ::LootBoxItem& InputLootBoxItem) {
  engine::Log::Info("ThisGameRoundLootBoxItem.Length=" +
                    std::to_string(ThisGameRoundLootBoxItem.size()));
  for (auto& place : ThisGameRoundLootBoxItem) {
    if (place) continue;
    engine::Log::Info("ThisGameRoundLootBoxItem[i]==null");
    place = InputLootBoxItem;
    return true;
  }
  return false;
}

// The view and the bag may differ in length. With 8 widgets and 5 places, widgets 5 to 7 are drawn
// empty; with fewer widgets than places, the surplus entries are not shown.
void SurvivalGameBag::Draw(const std::vector<engine::Ref<::VisualLootSlot>>& places) const {
  for (size_t i = 0; i < places.size(); ++i) {
    ::VisualLootSlot* place = places[i].get();
    if (!place) continue;
    place->LootBoxItem =
        i < ThisGameRoundLootBoxItem.size() ? ThisGameRoundLootBoxItem[i] : std::nullopt;
    place->DrawData();
  }
}

void SurvivalGameBag::DrawBagUI() { Draw(BugVisualLootSlot); }

void SurvivalGameBag::DrawBagUIGameEnd() { Draw(BugVisualLootSlotGameEnd); }

// Only a survived round pays, and only once: a second call would grant the bag again.
void SurvivalGameBag::GiveLoopAfterGame() {
  // Both flags are checked, so a round marked as won and lost at once pays nothing.
  if (!SetupGame::GameWin || SetupGame::GameLose) {
    engine::Log::Info("SurvivalGameBag: the round was not survived; the bag is lost");
    return;
  }
  if (paidOut_) return;
  if (!GiveLootSystem) {
    engine::Log::Error("SurvivalGameBag: no GiveLootSystem; the bag cannot be paid out");
    return;
  }
  // Set only after the checks above, so a call that failed for lack of a GiveLootSystem does not
  // use up the payout.
  paidOut_ = true;
  for (const auto& place : ThisGameRoundLootBoxItem) {
    if (!place) continue;
    engine::Log::Info(place->Name);
    GiveLootSystem->GiveItem(place->Name);
  }
}

// Empties the controller's BagSurvival; the places in ThisGameRoundLootBoxItem are not touched
// here.
void SurvivalGameBag::ClearBag() {
  if (InventoryController) InventoryController->BagSurvival.ClearInventory();
}
