#pragma once
// A chest of the survival map. At its first frame it decides whether it exists this round and,
// if so, draws its entries from the loot table. Touching it (the player's collider entering its
// trigger) opens the chest panel; leaving it hides the panel.
#include <optional>
#include <vector>

#include "inventory/LootBoxItem.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class ChestController;

class ChestSurvival : public engine::Component {
 public:
  engine::Ref<::ChestController> ChestController;  // found in the scene when not set
  float СhanceSpawn = 0;                           // percent, against a draw of 0..100
  int GiveLootMin = 0, GiveLootMax = 0;            // both inclusive
  int NeedGiveLoot = 0;
  // An entry becomes empty once taken.
  std::vector<std::optional<::LootBoxItem>> LootBoxItemChest;
  bool GeneratedLoot = false;

  void Awake() override;
  void Start() override;
  void OnTriggerEnter2D(engine::Collider2D& other) override;
  void OnTriggerExit2D(engine::Collider2D& other) override;

  void GenerateLoot();
};
