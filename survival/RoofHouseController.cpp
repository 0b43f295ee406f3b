/*
 * Fades the roof picture one step per physics tick towards shown or hidden. Start links the areas
 * below the house to this component, Signal picks the direction again on each report, and
 * FixedUpdate stops working once an end is reached.
 */
#include "survival/RoofHouseController.h"

#include <algorithm>
#include <cstdint>

#include "combat/TriggerPlayer.h"
#include "platform/render/Color.h"
#include "platform/render/SpriteRenderer.h"

void RoofHouseController::Start() {
  Visibility = kShown;
  Step = kStep;
  AllTriggersForRoof.clear();
  std::vector<TriggerPlayer*> areas;
  gameObject()->GetComponentsInChildren<TriggerPlayer>(areas, true);
  for (TriggerPlayer* area : areas) {
    area->SetPlayerColision(this);
    AllTriggersForRoof.emplace_back(area);
  }
  UpVisibility = ShowRoof();
  ChangeVisibilety = true;
}

bool RoofHouseController::ShowRoof() const {
  // One occupied area is enough to hide the roof, so walking between overlapping rooms does not
  // bring it back.
  for (const auto& area : AllTriggersForRoof)
    if (const TriggerPlayer* t = area.get(); t && t->PlayerInTrigger) return false;
  return true;
}

void RoofHouseController::Signal() {
  UpVisibility = ShowRoof();
  ChangeVisibilety = true;
}

// No freeze test: the roof keeps fading while the round is paused.
void RoofHouseController::FixedUpdate() {
  if (!ChangeVisibilety) return;
  if (UpVisibility) {
    // The clamp ends the fade exactly: 19 steps of 13 give 247, and the twentieth stops at 255. It
    // also keeps the byte cast below in range.
    Visibility = std::min(Visibility + Step, kShown);
    if (Visibility >= kShown) ChangeVisibilety = false;
  } else {
    Visibility = std::max(Visibility - Step, kHidden);
    if (Visibility <= kHidden) ChangeVisibilety = false;
  }
  engine::GameObject* roof = Roof.get();
  if (auto* picture = roof ? roof->GetComponent<engine::SpriteRenderer>() : nullptr)
    picture->color =
        engine::Color(1, 1, 1, static_cast<float>(static_cast<uint8_t>(Visibility)) / 255);
}
