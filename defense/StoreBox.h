#pragma once
// A supply box of the defense map: tapping it buys a pickup with the round's build money. Only
// the health box sells anything: a health pickup below the box for 50.
#include <string>
#include <vector>

#include "foundation/IOnClickColider.h"
#include "platform/core/Component.h"

class StoreBox : public engine::Component, public IOnClickColider {
 public:
  enum class StoreType : int { BuyHealth = 0, BuyAmmo = 1, BuyArmor = 2 };
  static constexpr int kHealthPrice = 50;
  static constexpr float kDropBelow = 24;
  static constexpr float kPressScale = 1.25f;

  StoreType type = StoreType::BuyHealth;
  std::vector<std::string> pickups;  // pickup templates; entry 0 is the health pickup

  // A tap on the box (world tap routing) presses it; the release of the pointer lets it go.
  void OnClickColider() override { Press(); }
  void Update() override;
  void Press();
  void Release();
  void TypeBox();

 private:
  bool pressed_ = false;
};
