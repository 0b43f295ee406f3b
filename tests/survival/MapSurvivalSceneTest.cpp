// The survival map as a round: it loads without errors, its spawner holds every group, the player
// starts at a start place with the notice, chests and houses are in place, the escape starts
// locked, enemies come after the quiet start, and the round end reaches the bag and the exit.
#include <gtest/gtest.h>

#include "combat/Enemy.h"
#include "combat/GameSlots.h"
#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "defense/DefenseDisplay.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Button.h"
#include "platform/render/Selectable.h"
#include "platform/render/Text.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIGameEnd.h"
#include "survival/ChestSurvival.h"
#include "survival/MapSurvivalScene.h"
#include "survival/RoofHouseController.h"
#include "survival/SpawnPlayer_Survival.h"
#include "survival/SpawnSurvival.h"
#include "tests/support/RoundReset.h"
#include "tests/support/ScratchPrefs.h"

namespace {

class MapSurvivalScene : public ::testing::Test {
 protected:
  testsupport::ScratchPrefs prefs;
  engine::LogCapture log;

  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(prefs.Open("gh_survival_scene_"));
    Clean();
    engine::Random::Seed(11);
    RegisterMapSurvivalScene();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapSurvival"));
    engine::Runtime::Get().Step();
  }
  void TearDown() override {
    Clean();
    prefs.Close();
  }
  static void Clean() { testsupport::ResetRound(); }
};

TEST_F(MapSurvivalScene, TheRoundIsBuiltWholeAndStartsQuiet) {
  EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << [&] {
    std::string all;
    for (const auto& m : log.Messages(engine::LogLevel::Error)) all += m + "\n";
    return all;
  }();
  EXPECT_TRUE(SetupGame::ModeSurvival);
  auto* spawner = engine::FindObjectOfType<SpawnSurvival>();
  ASSERT_NE(spawner, nullptr);
  for (const auto* group :
       {&spawner->SpawnPoints_SoEasy, &spawner->SpawnPoints_Easy, &spawner->SpawnPoints_Normal,
        &spawner->SpawnPoints_Medium, &spawner->SpawnPoints_Hard, &spawner->SpawnPoints_VeryHard})
    EXPECT_FALSE(group->empty());

  // The player stands on a start place of the drawn zone, and the notice names it.
  auto* placer = engine::FindObjectOfType<SpawnPlayer_Survival>();
  auto* player = engine::FindObjectOfType<Player>();
  ASSERT_NE(placer, nullptr);
  ASSERT_NE(player, nullptr);
  bool onStart = false;
  for (const auto* zone : {&placer->Spawn_Easy, &placer->Spawn_Normal, &placer->Spawn_Hard})
    for (const auto& place : *zone)
      onStart |= engine::Vector2::Distance(place->transform()->position2D(),
                                           player->transform()->position2D()) < 1;
  EXPECT_TRUE(onStart);
  EXPECT_EQ(placer->UITextSpawnInArea->text, SpawnPlayer_Survival::NoticeFor(placer->RandSpawn));

  EXPECT_GE(engine::FindObjectsOfType<ChestSurvival>(true).size(), 20u);
  EXPECT_EQ(engine::FindObjectsOfType<RoofHouseController>().size(), 10u);
  // The escape is locked for the first minute.
  UIGame* hud = UIGame::Instance();
  ASSERT_NE(hud, nullptr);
  // The round's currencies each have their counter; Ruby reads 0 at the start, then what is won.
  ASSERT_TRUE(hud->TCoin_Ruby && hud->TCoin_Zoded && hud->TCoin_Candy);
  EXPECT_EQ(hud->TCoin_Ruby->text, "0");
  SetupGame::WinCoinRuby = 3;
  UIGame::UpdateCoin();
  EXPECT_EQ(hud->TCoin_Ruby->text, "3");
  ASSERT_TRUE(hud->BGUnlock);
  EXPECT_TRUE(hud->BGUnlock->activeSelf());
  EXPECT_FALSE(hud->BGUnlock->parent()->GetComponent<engine::Selectable>()->interactable);
  // A new account chose no set: the first one it owns is in the player's hands.
  auto* slots = engine::FindObjectOfType<GameSlots>();
  ASSERT_NE(slots, nullptr);
  size_t weapons = 0;
  for (const auto& w : slots->Game_Weapon) weapons += w ? 1 : 0;
  EXPECT_GE(weapons, 3u);
  EXPECT_TRUE(UIGameEnd::Survival.ResetExit && UIGameEnd::Survival.SpawnPlayer &&
              UIGameEnd::Survival.LockEscape && UIGameEnd::Survival.GiveLoopAfterGame &&
              UIGameEnd::Survival.DrawBagUIGameEnd);
}

TEST_F(MapSurvivalScene, EnemiesComeOnlyAfterTheQuietStart) {
  SetupGame::ResetRoundState();
  SetupGame::ModeSurvival = true;
  for (int i = 0; i < 50 * 12 - 10; ++i) engine::Runtime::Get().Step();
  EXPECT_TRUE(engine::FindObjectsOfType<Enemy>().empty()) << "nothing in the first 12 s";
  for (int i = 0; i < 50 * 20; ++i) engine::Runtime::Get().Step();
  EXPECT_FALSE(engine::FindObjectsOfType<Enemy>().empty()) << "the groups' first periods end";
}

TEST_F(MapSurvivalScene, ASixWeaponSetHasSixFramesAndTheSixthWeaponCanBeTakenInHand) {
  for (int set : {5, 6}) {  // ... Fabarm P.S.S.10 last; ... USP-S last
    SCOPED_TRACE(set);
    engine::FindObjectOfType<InventoryController>()->PickSetSurvival(set);
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapSurvival"));
    engine::Runtime::Get().Step();
    auto* slots = engine::FindObjectOfType<GameSlots>();
    ASSERT_NE(slots, nullptr);
    ASSERT_EQ(slots->Game_Weapon.size(), 6u);
    ASSERT_EQ(slots->CanvasSlots.size(), 6u);
    ASSERT_EQ(slots->AmmmoCanvas.size(), 6u) << "every weapon has its icon";
    engine::GameObject* frame = slots->CanvasSlots[5].get();
    ASSERT_GE(frame->childCount(), 2u);
    EXPECT_FALSE(frame->GetChild(0)->activeSelf()) << "the empty mark is hidden";
    auto* button = frame->GetChild(1)->GetComponent<engine::Button>();
    ASSERT_NE(button, nullptr);
    button->onClick.Invoke();
    EXPECT_EQ(slots->idMainGun, 5);
    EXPECT_TRUE(slots->Game_Weapon[5]->activeSelf());
  }
}

TEST_F(MapSurvivalScene, AReliveJustAfterDeathLocksTheExitForFullFortyFiveSeconds) {
  auto step = [](int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  };
  UIGame* hud = UIGame::Instance();
  auto* end = engine::FindObjectOfType<UIGameEnd>();
  ASSERT_TRUE(hud && end);
  engine::Selectable* exitButton = hud->BGUnlock->parent()->GetComponent<engine::Selectable>();
  engine::FindObjectOfType<SpawnSurvival>()->SetEnabled(false);  // no enemy ends the round
  step(50 * 10 + 10);                                            // the first lock counts down
  SetupGame::GameLose = true;
  end->DrawEndGame();
  step(20);  // relived 0.4 s after dying, before the running countdown has seen the death
  end->Ads_Relive();
  step(50 * 44);
  EXPECT_FALSE(exitButton->interactable) << "still locked at 44 s";
  EXPECT_TRUE(hud->BGUnlock->activeSelf());
  step(50 * 2);
  EXPECT_TRUE(exitButton->interactable) << "unlocked at 45 s";
}

}  // namespace
