#pragma once
// The online waves bot for headless runs (`--bot online`): it plays from the menu through the
// buttons a player presses (the battle tab, the online waves card, Play online, Quick game:
// joins a waiting room or makes one and waits), then fights on MapWaves with the keys, the
// pointer and the weapon bar as the fight bot does: the strongest firearm that has rounds, a
// distance it hits from while circling, the reload between fights. Its run keeps to the wall clock
// (50 steps a second) so that the network's timing means what it does for a person. 150 steps
// before its last step it ends its round with the display's Leave button, so that the master stops
// spawning while both clients still run and both hold the same enemies when they print their lines.
//
// Its line: {"scene":..,"steps":..,"seed":..,"wave":..,"spawned":..,"killed":..,"downed":..,
//            "coins":..,"digest":"<16 hex>","master":true|false}
#include <cstdint>
#include <string>

#include "bots/BotInput.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"

class MPGameSlots;

class OnlineBot : public engine::Component {
 public:
  static constexpr int kEndSteps = 150;
  static constexpr int kStrafeSteps = 160;  // steps before the bot circles the other way
  static constexpr int kSwitchWait = 25;    // steps a weapon switch may take to come back

  uint64_t seed = 0;
  long long lastStep = -1;  // the run's step count (-1: none)
  bool paced = true;

  int ExecutionOrder() const override { return -10000; }
  void FixedUpdate() override;

  static std::string SummaryLine(const std::string& scene, long long steps, uint64_t seed);

 private:
  void Menu();
  void Fight();
  bool Press(const std::string& path);
  float ChooseWeapon(MPGameSlots* slots);
  void ReloadHalfEmpty(MPGameSlots* slots);

  long long steps_ = 0;
  bool seeded_ = false;
  double start_ = -1;
  int menuStage_ = 0;
  long long pressedAt_ = -100;
  bool wasDown_ = false;
  bool ended_ = false;
  bool hasHome_ = false;
  engine::Vector2 home_;
  int strafe_ = 1;
  long long switchedAt_ = -100;
  BotInput input_;
};
