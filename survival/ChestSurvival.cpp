/*
 * Rolls once in Start whether the chest exists and, if so, fills LootBoxItemChest with entries
 * drawn by the ChestController. Awake finds that controller first, because GenerateLoot needs its
 * LootBoxSystem. Later the trigger callbacks hand the chest to the controller's panel or close it,
 * for the player's collider only.
 */
#include "survival/ChestSurvival.h"

#include <string>
#include <utility>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/physics/Collider2D.h"
#include "survival/ChestController.h"

namespace {
bool IsPlayer(const engine::Collider2D& other) {
  return other.gameObject() && other.gameObject()->CompareTag("Player");
}
}  // namespace

void ChestSurvival::Awake() {
  if (!ChestController) ChestController = engine::FindObjectOfType<::ChestController>(true);
}

void ChestSurvival::Start() { GenerateLoot(); }

void ChestSurvival::GenerateLoot() {
  const int r = engine::Random::RangeInclusive(0, 100);
  // The chest stays only if the draw is below the chance: with 30, draws 0 to 29 keep it and 30 to
  // 100 switch the object off.
  if (СhanceSpawn <= r) {
    LootBoxItemChest.clear();
    NeedGiveLoot = 0;
    if (gameObject()) gameObject()->SetActive(false);
    return;
  }
  int low = GiveLootMin, high = GiveLootMax;
  if (low > high) {
    engine::Log::Error("ChestSurvival " + (gameObject() ? gameObject()->name : std::string()) +
                       ": GiveLootMin " + std::to_string(low) + " > GiveLootMax " +
                       std::to_string(high) + "; bounds swapped");
    std::swap(low, high);
  }
  NeedGiveLoot = engine::Random::RangeInclusive(low, high);
  LootBoxItemChest.clear();
  if (!ChestController || !ChestController->LootBoxSystem) {
    engine::Log::Error(
        "ChestSurvival: no ChestController with a LootBoxSystem; the chest holds "
        "nothing");
    return;
  }
  // Each entry is a separate draw, so duplicates can occur, and a count of zero leaves the chest
  // empty.
  for (int i = 0; i < NeedGiveLoot; ++i)
    LootBoxItemChest.push_back(ChestController->OneRandomItem());
}

void ChestSurvival::OnTriggerEnter2D(engine::Collider2D& other) {
  if (IsPlayer(other) && ChestController) ChestController->OpenChest(this);
}

void ChestSurvival::OnTriggerExit2D(engine::Collider2D& other) {
  if (IsPlayer(other) && ChestController) ChestController->CloseUIBag();
}
