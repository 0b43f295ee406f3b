#pragma once
// Shared set-up of the combat tests: a clean runtime and round, fixed randomness, and small
// receivers that record the hits they take.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/ITakeDamage.h"
#include "combat/RoundDisplay.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/nav/NavSystem.h"

// Records every hit: its value, author, and the fixed step it came in.
struct HitRecorder : engine::Component, ITakeDamage {
  struct Hit {
    float value;
    std::string author;
    long long step;
  };
  std::vector<Hit> hits;
  bool canTake = true, canCollide = true;
  void TakeDamage(const Damage& d) override {
    hits.push_back({d.Value, d.Author, engine::Time::fixedStepCount});
  }
  bool CanTakeDamage(const Damage&) override { return canTake; }
  bool CanCollision(const Damage&) override { return canCollide; }
};

class CombatTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Runtime::Get().Reset();
    engine::SceneManager::ResetForTests();
    engine::NavSystem::Get().Invalidate();
    engine::Random::Seed(3);
    SetupGame::ResetRoundState();
    RoundDisplay::Reset();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    SetupGame::ResetRoundState();
    RoundDisplay::Reset();
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
  static engine::GameObject* At(const char* name, engine::Vector2 p, const char* tag = "Untagged") {
    engine::GameObject* g = engine::NewObject(name);
    g->transform()->SetPosition(p);
    g->tag = tag;
    return g;
  }
};
