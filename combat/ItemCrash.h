#pragma once
// A seasonal crate (tag "EventItem", so the player's projectiles hit it): every hit from anyone
// takes one point whatever its damage; at none left it bursts into candy, and a grave also lets
// out a strong enemy. Burst crates stay on the map. An inactive crate (see ItemSpawn) only
// shows its hits (a pumpkin) or nothing.
#include <string>
#include <vector>

#include "combat/ITakeDamage.h"
#include "combat/TypeItem.h"
#include "platform/core/Component.h"

class ItemCrash : public engine::Component, public ITakeDamage {
 public:
  static constexpr float kHitEffectLife = 0.2f;

  TypeItem type = TypeItem::Pumpkin;
  float curHp = 0;  // hits left, drawn at the first frame
  bool DieItem = false;
  bool Activate = true;
  std::vector<std::string> Candy;         // candy templates, one drawn for each candy
  std::vector<std::string> CrashPumpkin;  // burst pictures (sprite paths)
  std::string CrashCauldron, CrashGrave;
  std::string hitSound_Pumpkin = "hit", hitSound_Grave = "hit", hitSound_Cauldron = "hit";
  std::string EffectHit_Pumpkin, EffectHit_Grave, EffectHit_Cauldron;  // effect templates

  void Start() override;
  void TakeDamage(const Damage& damage) override;
  bool CanTakeDamage(const Damage&) override { return true; }
  bool CanCollision(const Damage&) override { return true; }

 private:
  void HitFeedback();
  void Burst();
  void ShowPicture(const std::string& path);
  engine::GameObject* MakeCandy(engine::Vector2 at);
  static void ModeEvent(const std::string& what);
};
