#pragma once
// A player bot for the base defense round (headless runs, `--bot defense`). It plays the hero
// with the keyboard scheme through the input a person uses: keys W, A, S, D, the pointer and its
// primary button, the display's buttons. Each step, in this order of concern:
//   - an enemy near the hero or the current level's cores: it walks to guard the cores, aims at
//     the nearest enemy with the longest-reaching weapon that has rounds and holds fire while it
//     is within reach;
//   - otherwise, a free tower place of the current level for which an owned tower is still
//     placeable: it walks there, taps the place and chooses the first tower the window offers;
//   - otherwise, while the level waits for its trigger: it walks into the trigger.
// Walking follows a flow field over the navigation grid, so walls are walked around.
//
// It lives across scene loads, runs before every actor of the step and seeds the game's
// generator with the run's seed at its first step.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "bots/BotInput.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"

class GameSlots;
class PlaceSpawnTower;
namespace engine {
class FlowField;
}

class DefenseBot : public engine::Component {
 public:
  static constexpr float kGuardRadius = 230;  // enemies this near a core or the hero are fought
  static constexpr float kTapDistance = 70;   // close enough to a place to tap it on screen
  static constexpr float kLeash = 170;        // the farthest it strays from the cores in a fight
  static constexpr int kStrafeSteps = 160;    // steps before it sidesteps the other way
  static constexpr int kGiveUpSteps = 200;    // steps without getting nearer before a goal is left
  static constexpr int kRetrySteps = 1500;    // steps before a goal given up is tried again

  uint64_t seed = 0;

  int ExecutionOrder() const override { return -10000; }
  void FixedUpdate() override;

  long long steps() const { return steps_; }
  int towersPlaced() const { return placed_; }

  // The fields the run's summary line adds: the level reached and the round-end prizes.
  static std::string SummaryFields();

 private:
  float ChooseWeapon(GameSlots* slots, float distance);
  // Nothing solid between the hero and the enemy.
  bool ClearShot(engine::Vector2 me, engine::GameObject* enemy) const;
  PlaceSpawnTower* PlaceToBuild(engine::Vector2 from) const;
  void WalkTo(engine::Vector2 me, engine::Vector2 goal, float arrive);
  void Tap(engine::Vector2 world);
  void ChooseFromWindow();
  // Goals (a kit, a box, a tower place) that could not be reached or used are given up for a
  // while: Pursue() is false once `goal` has not come nearer for kGiveUpSteps.
  bool Pursue(engine::GameObject* goal, engine::Vector2 me);
  bool GivenUp(const engine::GameObject* goal) const;

  long long steps_ = 0;
  bool seeded_ = false;
  BotInput input_;  // keys and pointer button held
  int strafe_ = 1;
  int tapRelease_ = 0;  // steps until a tap's button is let go
  int placed_ = 0;
  int goalCell_ = -1;
  std::shared_ptr<engine::FlowField> field_;  // the way towards goalCell_
  engine::Ref<engine::GameObject> goal_;
  long long goalSince_ = 0;  // the step it last came nearer
  float goalBest_ = 0;       // the nearest it has been
  struct Dropped {
    engine::Ref<engine::GameObject> goal;
    long long at;
  };
  std::vector<Dropped> dropped_;
};
