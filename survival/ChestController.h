#pragma once
// The survival scene's chest panel: shows the open chest's entries beside the round bag and
// moves a tapped entry into the bag's first free place.
#include <optional>
#include <vector>

#include "inventory/LootBoxItem.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class ChestSurvival;
class LootBoxSystem;
class SurvivalGameBag;
class VisualLootSlot;

class ChestController : public engine::Component {
 public:
  // Found in the scene at creation when not set.
  engine::Ref<::SurvivalGameBag> SurvivalGameBag;
  engine::Ref<::LootBoxSystem> LootBoxSystem;

  std::vector<engine::Ref<ChestSurvival>> AllChestSurvival;  // found at the first frame
  engine::Ref<engine::GameObject> UIBag;
  std::vector<engine::Ref<::VisualLootSlot>> VisualLootSlot;     // chest places, in order
  std::vector<engine::Ref<::VisualLootSlot>> BagVisualLootSlot;  // bag places, in order
  engine::Ref<ChestSurvival> OpenedChestSurvival;

  void Awake() override;
  void Start() override;

  void OpenChest(ChestSurvival* InputChestSurvival);
  void DrawAllUI();
  void DrawOpenedChest();
  void DrawLootFromChest(const std::vector<std::optional<::LootBoxItem>>& LootBoxItemFromOpenChest);
  void DrawLootFromBag();
  void DrawBugWhenOpenChest();
  void TakeLootToBag(int InputIndexSlotInUi);
  void CloseUIBag();
  void GenerateAllLoot();
  ::LootBoxItem OneRandomItem();
};
