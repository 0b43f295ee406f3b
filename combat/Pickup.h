#pragma once
// Something the player collects by running into it: a health kit heals 20 if the whole heal
// fits (else it stays for later) and is removed; a candy adds one to the round's candy on every
// new touch and stays (the loot grabber takes it out of play).
#include <string>

#include "combat/PickupType.h"
#include "platform/core/Component.h"

class Pickup : public engine::Component {
 public:
  static constexpr float kHeal = 20;

  PickupType type = PickupType::Health;
  bool Used = false;
  std::string pickupSound = "pickup";
  std::string pickupCandySound = "candy";
  int hpToGive = 20, ammoToGive = 20, moneyToGive = 20;  // kept for the templates; not read

  void OnCollisionEnter2D(engine::Collision2D& collision) override;
};
