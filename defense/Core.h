#pragma once
// A defended core of one level. Only enemies hurt it; below zero hit points it is destroyed and
// its controller decides whether the round is lost. Losing the main core loses it at once.
#include <string>

#include "combat/ITakeDamage.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

class CoreController;

class Core : public engine::Component, public ITakeDamage {
 public:
  engine::Ref<::CoreController> CoreController;  // given by the controller at its creation
  int CoreAtLevel = 0;
  float Hp = 1000;
  float MaxHp = 1000;
  bool Destroyed = false;
  bool MainCore = false;
  std::string CoreGetDamage = "hit";  // hit sound, played on the object's audio source
  int HitSoundsPlayed = 0;            // hits that played the sound

  void Awake() override;

  void TakeDamage(const Damage& damage) override;
  bool CanTakeDamage(const Damage&) override { return true; }
  bool CanCollision(const Damage&) override { return true; }

  float GetHpInProcent() const { return Hp / (MaxHp / 100); }
  void DestroyCore();
};
