/*
 * Selects the lowest-numbered set whose BuySet_ preference is 1 if none is chosen yet; with no
 * owned set, the selection stays empty.
 */
#include "survival/SurvivalSetFallback.h"

#include <string>

#include "inventory/InventoryController.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Prefs.h"

void SurvivalSetFallback::Start() {
  auto* inv = engine::FindObjectOfType<InventoryController>();
  if (!inv || inv->SurvivalModeSelectedSet.Length() > 0) return;
  for (int k = 0; k < kSets; ++k)
    if (engine::Prefs::GetInt("BuySet_" + std::to_string(k)) == 1) {
      inv->PickSetSurvival(k);
      return;
    }
}
