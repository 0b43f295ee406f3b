/*
 * Plays the full map scene through DefenseBot, frame by frame, instead of calling the controllers
 * directly. The bot's taps and moves pass through the input and event systems, and the tests judge
 * the run by the level reached, the kills and the rounds left in the store. Those two systems are
 * process-wide, so they are reset before a scene is loaded and again in teardown.
 */
#include "DefenseFixture.h"
#include "bots/DefenseBot.h"
#include "defense/DefenseBaseScene.h"
#include "defense/PlaceSpawnTower.h"
#include "inventory/TowerAmmoSaved.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Input.h"

// The headless loop of a run: input first, then the UI routing, then one step.
class BotScenarioTest : public DefenseFixture {
 protected:
  void TearDown() override {
    // Input goes first, while the round still exists, so that no press or captured target is
    // carried into the next test.
    engine::Input::Reset();
    engine::EventSystem::Get().Reset();
    DefenseFixture::TearDown();
  }
  static void Frame() {
    engine::Input::BeginFrame();
    engine::EventSystem::Get().Process();
    engine::Runtime::Get().Step();
  }
  static int StoredRounds(const std::string& type) {
    for (int i = 0; i < 7; ++i) {
      auto r = engine::FromJson<TowerAmmoSaved>(engine::Prefs::GetString(
          "Inv_TowerAmmunition_All_Slot" + std::to_string(i) + "_DataJson"));
      if (r && r->NameType == type) return r->Count;
    }
    return -1;
  }
};

TEST_F(BotScenarioTest, TheBotClearsLevelZeroAndTheSaveShowsTheSpentTowerRounds) {
  engine::Input::Reset();
  engine::EventSystem::Get().Reset();
  RegisterMapDefenseBaseScene();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapDefenseBase"));
  engine::GameObject* go = engine::NewObject("DefenseBot");
  // Keeps the bot alive should a scene be loaded during the run.
  engine::DontDestroyOnLoad(go);
  DefenseBot* bot = go->AddComponent<DefenseBot>();
  // A fixed seed makes the bot's choices repeatable.
  bot->seed = 3;
  const int before = 600;  // a new account's "DMG_1" rounds
  auto* levels = engine::FindObjectOfType<LevelController>();
  ASSERT_NE(levels, nullptr);
  // The cap of 120 * 50 = 6000 frames turns a stuck bot into a failed check instead of an endless
  // loop.
  for (int i = 0; i < 120 * 50 && levels->CurrentLevel < 1; ++i) Frame();
  EXPECT_EQ(levels->CurrentLevel, 1);
  EXPECT_FALSE(SetupGame::GameLose);
  EXPECT_GE(bot->towersPlaced(), 1);
  // Level 0's list releases 15 enemies, so clearing it takes at least that many kills.
  EXPECT_GE(SetupGame::Killed, 15);
  Seconds(0.6f);  // the pool's next write
  int after = StoredRounds("DMG_1");
  EXPECT_LT(after, before);
  // Also catches a missing record, since StoredRounds() would return -1, which passes the check
  // above.
  EXPECT_GE(after, 0);
  EXPECT_NE(DefenseBot::SummaryFields().find("\"level\":1"), std::string::npos);
}

TEST_F(BotScenarioTest, ATowerPlaceThatTakesNoTapIsGivenUpAndTheLevelGoesOn) {
  engine::Input::Reset();
  engine::EventSystem::Get().Reset();
  RegisterMapDefenseBaseScene();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapDefenseBase"));
  // The first frame runs the scene's start-up, which the inventory needs before towers are bought.
  Frame();
  // A rich account (towers of every class) and level 0's places made deaf to taps.
  auto* inventory = engine::FindObjectOfType<InventoryController>();
  ASSERT_NE(inventory, nullptr);
  for (int i = 0; i < 18; ++i) inventory->TestBuyTowers(i);
  for (PlaceSpawnTower* p : engine::FindObjectsOfType<PlaceSpawnTower>())
    if (p->CanPlaceAtLevel == 0)
      for (auto* c : p->gameObject()->GetComponents<engine::Collider2D>()) c->SetEnabled(false);
  engine::GameObject* go = engine::NewObject("DefenseBot");
  engine::DontDestroyOnLoad(go);
  go->AddComponent<DefenseBot>()->seed = 3;
  auto* levels = engine::FindObjectOfType<LevelController>();
  ASSERT_NE(levels, nullptr);
  // The level turns active only when the player enters its trigger, so a bot that kept tapping a
  // deaf place would use up all 3000 frames and fail below.
  for (int i = 0; i < 60 * 50 && !levels->LevelActive(); ++i) Frame();
  EXPECT_TRUE(levels->LevelActive()) << "the bot walked into level 0's trigger in the end";
}
