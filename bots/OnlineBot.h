#pragma once
// The online waves bot for headless runs (`--bot online`): it plays from the menu through the
// buttons a player presses (the battle tab, the online waves card, Play online, Quick game:
// joins a waiting room or makes one and waits), then fights on MapWaves with the keys and the
// pointer like the fight bot. Its run keeps to the wall clock (50 steps a second) so that the
// network's timing means what it does for a person. 150 steps before its last step it ends its
// round with the display's Leave button, so that the master stops spawning while both clients
// still run and both hold the same enemies when they print their lines.
//
// Its line: {"scene":..,"steps":..,"seed":..,"wave":..,"spawned":..,"killed":..,"downed":..,
//            "coins":..,"digest":"<16 hex>","master":true|false}
#include <cstdint>
#include <string>

#include "bots/BotInput.h"
#include "platform/core/Component.h"

class OnlineBot : public engine::Component {
 public:
  static constexpr int kEndSteps = 150;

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

  long long steps_ = 0;
  bool seeded_ = false;
  double start_ = -1;
  int menuStage_ = 0;
  long long pressedAt_ = -100;
  bool wasDown_ = false;
  bool ended_ = false;
  BotInput input_;
};
