/*
 * Common base of the defense tests. SetUp() opens a scratch store, clears the global round state,
 * fixes the random seed and points the end-screen and banner hooks at counters. A test may then
 * edit the account, call BuildRound() and step the runtime, after which the accessors at the
 * bottom lead to started controllers. Tests that load a real scene skip BuildRound() and set
 * holder_ themselves.
 */
#pragma once
// A defense round in miniature: a fresh prefs store and account, the controller object tagged
// "CoreController" with the sequencer, the spawner, the cores' controller, the tower spawner and
// the ammunition pool, an enemy factory whose twelve templates are plain enemies, and spawn
// places. Time runs through Runtime::Step().
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "combat/Enemy.h"
#include "combat/FactoryEnemy.h"
#include "combat/RoundDisplay.h"
#include "defense/Core.h"
#include "defense/CoreController.h"
#include "defense/DefenseDisplay.h"
#include "defense/LevelController.h"
#include "defense/SpawnEnemyController.h"
#include "defense/SpawnEnemyPlace.h"
#include "defense/SpawnTowerController.h"
#include "defense/TowerAmmunitionController.h"
#include "foundation/LM.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/core/Time.h"
#include "platform/physics/Physics2D.h"
#include "platform/prefs/Analytics.h"
#include "platform/prefs/Prefs.h"
#include "tests/support/RoundReset.h"
#include "tests/support/ScratchPrefs.h"

class DefenseFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    // The store is opened before anything is built because the account is seeded into it. If this
    // fails, SetUp() returns here and the test body does not run.
    ASSERT_TRUE(prefs_.Open("gh_defense_"));
    Clean();
    engine::Random::Seed(7);
    engine::Templates::Register("TestEnemy", [](engine::GameObject& go) {
      go.tag = "Enemy";
      go.AddComponent<Enemy>();
    });
    RoundDisplay::DrawEndGame = [this] { ++endScreens_; };
    // Records CurrentLevel as it stands when the banner is drawn, which is after the advance:
    // finishing level 0 stores 1. It reads holder_, so a round must exist by then.
    DefenseDisplay::DrawWinLevel = [this] { banners_.push_back(Level()->CurrentLevel); };
    // Cleared last, so tests that count errors or lines start from zero.
    log_.Clear();
  }
  void TearDown() override {
    // Objects are torn down while the store is still open.
    Clean();
    prefs_.Close();
  }
  // Resets state that outlives a round, including the static window flag, but not inventory_,
  // factory_, holder_ or cores_. A test that calls this midway has to drop the stale pointers
  // itself.
  static void Clean() {
    testsupport::ResetRound();
    SpawnTowerController::UISpawnWindow = false;
  }

  // The account object (inventory and account data), seeded as on a first launch.
  InventoryController* Account() {
    // Created once per round and then reused, so a test can call this early to change stored data
    // and BuildRound() will pick up the same account.
    if (!inventory_) {
      engine::GameObject* go = engine::NewObject("Account");
      // Creation is held back until the scope closes, when the object already carries both
      // components.
      engine::BuildScope build;
      inventory_ = go->AddComponent<InventoryController>();
      go->AddComponent<DataUser>();
    }
    return inventory_;
  }

  // The whole round: account, factory, player holder, controllers, `places` spawn places of
  // level 0 and the given cores (level, hp, main). Start-up runs at the first step.
  struct CoreSpec {
    int level;
    float hp;
    bool main;
  };
  void BuildRound(int places = 2, std::vector<CoreSpec> cores = {{0, 1000, true}}) {
    // Runs before the scope below opens, so the account is complete and its data seeded before the
    // controllers come to read it.
    Account();
    // Holds creation back for everything that follows, so fields such as CoreAtLevel, Hp and
    // MainCore are set before the components come to life.
    engine::BuildScope build;
    engine::GameObject* factoryGo = engine::NewObject("Factory");
    factory_ = factoryGo->AddComponent<FactoryEnemy>();
    factory_->Zombie.assign(5, "TestEnemy");
    factory_->Fast.assign(2, "TestEnemy");
    factory_->Tank.assign(2, "TestEnemy");
    factory_->Boss.assign(3, "TestEnemy");
    factory_->HereSpawnEnemy = engine::NewObject("Enemies");
    engine::NewObject("LM")->AddComponent<LM>();
    for (int i = 0; i < places; ++i) {
      engine::GameObject* p = engine::NewObject("Spawn" + std::to_string(i));
      p->transform()->SetPosition(engine::Vector2(400.0f + 10 * i, 0));
      // All places serve level 0, so in this round later levels have nowhere to spawn.
      p->AddComponent<SpawnEnemyPlace>()->SpawnForLevel = 0;
    }
    for (size_t i = 0; i < cores.size(); ++i) {
      engine::GameObject* c = engine::NewObject("Core" + std::to_string(i));
      c->transform()->SetPosition(engine::Vector2(0, 30.0f * static_cast<float>(i)));
      Core* core = c->AddComponent<Core>();
      core->CoreAtLevel = cores[i].level;
      core->Hp = cores[i].hp;
      core->MainCore = cores[i].main;
      // Kept in the order given, so cores_[i] is the object "Core" + i. The pointers do not own
      // the cores and dangle once a destroyed one is gone.
      cores_.push_back(core);
    }
    holder_ = engine::NewObject("CoreController");
    holder_->tag = "CoreController";
    holder_->AddComponent<LevelController>();
    holder_->AddComponent<SpawnEnemyController>();
    holder_->AddComponent<CoreController>();
    holder_->AddComponent<SpawnTowerController>();
    holder_->AddComponent<TowerAmmunitionController>();
  }

  // This and the accessors below need holder_, so they can be used only after BuildRound() or
  // after a test has set it.
  LevelController* Level() const { return holder_->GetComponent<LevelController>(); }
  SpawnEnemyController* Spawner() const { return holder_->GetComponent<SpawnEnemyController>(); }
  CoreController* Cores() const { return holder_->GetComponent<CoreController>(); }
  TowerAmmunitionController* Ammo() const {
    return holder_->GetComponent<TowerAmmunitionController>();
  }
  SpawnTowerController* Towers() const { return holder_->GetComponent<SpawnTowerController>(); }

  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
  // Rounds to the nearest whole step: adding 0.5 before the cast keeps a quotient such as
  // 104.99999 from becoming 104 steps.
  static void Seconds(float s) { Steps(static_cast<int>(s / engine::Time::fixedDeltaTime + 0.5f)); }
  // Counts the factory's list entries without asking whether the enemies are still alive; 0 before
  // a factory exists.
  size_t Spawned() const { return factory_ ? factory_->AllEnemy.size() : 0; }
  // Removes enemies directly, without dealing damage. Entries can already be null, and the objects
  // go at the next step.
  void KillAllEnemies() {
    for (auto& e : factory_->AllEnemy)
      if (e) engine::Destroy(e.get());
  }
  // Counts exact, whole-message matches at any log level.
  size_t LogCount(const std::string& message) const {
    size_t n = 0;
    for (const auto& line : log_.Lines())
      if (line.message == message) ++n;
    return n;
  }

  testsupport::ScratchPrefs prefs_;
  engine::LogCapture log_;
  engine::AnalyticsCapture events_;
  InventoryController* inventory_ = nullptr;
  FactoryEnemy* factory_ = nullptr;
  engine::GameObject* holder_ = nullptr;
  std::vector<Core*> cores_;
  int endScreens_ = 0;
  std::vector<int> banners_;
};
