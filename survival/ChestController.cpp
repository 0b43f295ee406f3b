/*
 * Shows an opened chest beside the player's bag and moves items from the chest to the bag.
 * OpenChest remembers the chest and draws both sides; TakeLootToBag moves one item and draws them
 * again. A list index is also the index of the place on screen, and an empty optional is an empty
 * place.
 */
#include "survival/ChestController.h"

#include <string>

#include "economy/LootBoxSystem.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "survival/ChestSurvival.h"
#include "survival/SurvivalGameBag.h"
#include "survival/VisualLootSlot.h"

void ChestController::Awake() {
  if (!SurvivalGameBag) SurvivalGameBag = engine::FindObjectOfType<::SurvivalGameBag>(true);
  if (!LootBoxSystem) LootBoxSystem = engine::FindObjectOfType<::LootBoxSystem>(true);
}

void ChestController::Start() {
  AllChestSurvival.clear();
  // Hidden chests too: a chest may already have hidden itself this frame.
  for (ChestSurvival* chest : engine::FindObjectsOfType<ChestSurvival>(true))
    AllChestSurvival.emplace_back(chest);
  // Chest places get a controller and clicks here; the bag's places are just drawn.
  for (auto& place : VisualLootSlot) {
    if (!place) continue;
    if (!place->ChestController) place->ChestController = this;
    place->EnableClick();
  }
}

void ChestController::OpenChest(ChestSurvival* InputChestSurvival) {
  if (UIBag) UIBag->SetActive(true);
  OpenedChestSurvival = InputChestSurvival;
  DrawAllUI();
}

void ChestController::DrawAllUI() {
  DrawOpenedChest();
  DrawBugWhenOpenChest();
}

void ChestController::DrawOpenedChest() {
  // With no chest open this empty list is drawn, which clears the places instead of leaving old
  // items in them.
  static const std::vector<std::optional<::LootBoxItem>> kNone;
  DrawLootFromChest(OpenedChestSurvival ? OpenedChestSurvival->LootBoxItemChest : kNone);
}

// Entries beyond the last place are not offered.
void ChestController::DrawLootFromChest(
    const std::vector<std::optional<::LootBoxItem>>& LootBoxItemFromOpenChest) {
  for (size_t i = 0; i < VisualLootSlot.size(); ++i) {
    ::VisualLootSlot* place = VisualLootSlot[i].get();
    if (!place) continue;
    place->LootBoxItem =
        i < LootBoxItemFromOpenChest.size() ? LootBoxItemFromOpenChest[i] : std::nullopt;
    place->DrawData();
  }
}

void ChestController::DrawLootFromBag() {
  static const std::vector<std::optional<::LootBoxItem>> kNone;
  const auto& bag = SurvivalGameBag ? SurvivalGameBag->GetLootBag() : kNone;
  for (size_t i = 0; i < BagVisualLootSlot.size(); ++i) {
    ::VisualLootSlot* place = BagVisualLootSlot[i].get();
    if (!place) continue;
    // Places beyond the end of the bag are emptied, so items from an earlier draw do not linger.
    place->LootBoxItem = i < bag.size() ? bag[i] : std::nullopt;
    place->DrawData();
  }
}

void ChestController::DrawBugWhenOpenChest() { DrawLootFromBag(); }

void ChestController::TakeLootToBag(int InputIndexSlotInUi) {
  engine::Log::Info("InputIndexSlotInUi=" + std::to_string(InputIndexSlotInUi));
  ChestSurvival* chest = OpenedChestSurvival.get();
  const int i = InputIndexSlotInUi;
  // The order of the tests matters: the index is checked before the entry is read, and PutInBag
  // comes last because it acts on the bag. If it returns false, the item stays in the chest.
  if (chest && SurvivalGameBag && i >= 0 && i < static_cast<int>(chest->LootBoxItemChest.size()) &&
      chest->LootBoxItemChest[i] && SurvivalGameBag->PutInBag(*chest->LootBoxItemChest[i])) {
    // Emptied, not erased, so the other items keep their places: taking item 1 of three leaves
    // item 2 at index 2.
    chest->LootBoxItemChest[i].reset();
    DrawAllUI();
    return;
  }
  engine::Log::Info("else TakeLootToBag");
}

void ChestController::CloseUIBag() {
  if (UIBag) UIBag->SetActive(false);
}

void ChestController::GenerateAllLoot() {
  // Chests that already have loot are skipped, so calling this again does not replace their
  // contents.
  for (auto& chest : AllChestSurvival)
    if (chest && !chest->GeneratedLoot) chest->GenerateLoot();
}

::LootBoxItem ChestController::OneRandomItem() {
  if (!LootBoxSystem) {
    engine::Log::Error("ChestController: no LootBoxSystem to draw loot from");
    // The caller still gets an item, a default-made one, so the log entry is the sign that no draw
    // took place.
    return {};
  }
  return LootBoxSystem->GiveDrop();
}
