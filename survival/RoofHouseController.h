#pragma once
// A house roof that fades out while the player is inside the house and back in when the player
// leaves. The house's inside areas are the TriggerPlayer objects under it; each tells the roof
// when the player enters or leaves it. The fade also runs while the round is paused, so a roof
// never stays half drawn behind an overlay.
#include <vector>

#include "combat/ISignal.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class TriggerPlayer;

class RoofHouseController : public engine::Component, public ISignal {
 public:
  static constexpr float kShown = 255;
  static constexpr float kHidden = 0;
  static constexpr float kStep = 13;

  std::vector<engine::Ref<TriggerPlayer>> AllTriggersForRoof;
  engine::Ref<engine::GameObject> Roof;  // the roof picture
  float Visibility = kShown;
  float Step = kStep;
  bool UpVisibility = true;  // fading towards shown
  bool ChangeVisibilety = false;

  void Start() override;
  void FixedUpdate() override;

  // True when none of the house's areas holds the player.
  bool ShowRoof() const;
  void Signal() override;
};
