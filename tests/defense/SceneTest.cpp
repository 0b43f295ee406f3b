/*
 * Loads the complete map scene and checks its contents, the text on screen, the round-end payout,
 * the camera zones, candy pickup and enemy targeting. Load() points holder_ at the scene's
 * controller so the fixture's accessors work; factory_ and cores_ stay unset, so helpers that rely
 * on them are of no use here. A step must follow the load before anything is read, since start-up
 * runs then. Winnings gather in SetupGame and reach Prefs only when the round is left or settled
 * later.
 */
#include <map>
#include <set>

#include "DefenseFixture.h"
#include "combat/CameraSizeUP.h"
#include "combat/Gate.h"
#include "combat/Player.h"
#include "defense/AIFindDefense.h"
#include "defense/DefenseBaseScene.h"
#include "defense/LevelNextTrigger.h"
#include "defense/PlaceSpawnTower.h"
#include "defense/StoreBox.h"
#include "inventory/InventoryDefense.h"
#include "platform/render/Camera.h"
#include "platform/render/Text.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIGameEnd.h"

class SceneTest : public DefenseFixture {
 protected:
  // An ASSERT in this helper ends only the helper, so the test goes on after a failed load. It may
  // be called again in one test to begin a new round; pointers into the earlier scene are then
  // stale.
  void Load() {
    RegisterMapDefenseBaseScene();
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapDefenseBase"));
    holder_ = engine::FindWithTag("CoreController");
    ASSERT_NE(holder_, nullptr);
  }
  static std::string TextOf(const char* name) {
    GameObject* g = engine::Find(name);
    auto* t = g ? g->GetComponent<engine::Text>() : nullptr;
    return t ? t->text : "<none>";
  }
  using GameObject = engine::GameObject;
};

TEST_F(SceneTest, EveryLevelHasItsTriggerPlacesCoresAndTowerPlacesOfEachClass) {
  Load();
  Steps(1);
  // The lambda runs only if the check fails and adds the logged errors to the failure message.
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u) << [&] {
    std::string all;
    for (const auto& m : log_.Messages(engine::LogLevel::Error)) all += m + "\n";
    return all;
  }();
  EXPECT_TRUE(Level()->CompleteAllLevels);
  // Reading a level that has no entry yields 0 or an empty set, so a gap in the map shows as a
  // failed count for that level.
  std::map<int, int> triggers, spawns, cores;
  std::map<int, std::set<std::string>> classes;
  for (auto* t : engine::FindObjectsOfType<LevelNextTrigger>()) ++triggers[t->ForLevel];
  for (auto* s : engine::FindObjectsOfType<SpawnEnemyPlace>()) ++spawns[s->SpawnForLevel];
  int mainCores = 0;
  for (auto* c : engine::FindObjectsOfType<Core>()) {
    ++cores[c->CoreAtLevel];
    mainCores += c->MainCore ? 1 : 0;
  }
  for (auto* p : engine::FindObjectsOfType<PlaceSpawnTower>()) {
    classes[p->CanPlaceAtLevel].insert(p->TypeTower);
    EXPECT_NE(p->SpawnPoint(), nullptr);
  }
  for (int l = 0; l < 8; ++l) {
    EXPECT_EQ(triggers[l], 1) << l;
    EXPECT_GE(spawns[l], 2) << l;
    EXPECT_GE(cores[l], 1) << l;
    EXPECT_EQ(classes[l], (std::set<std::string>{"LowTower", "MiddleTower", "RangeTower"})) << l;
  }
  // Counted over all levels: the map has a single core whose loss ends the round at once.
  EXPECT_EQ(mainCores, 1);
  EXPECT_EQ(Level()->AllLevelTriggers.size(), 8u);
  EXPECT_EQ(Level()->AllGates.size(), 2u);
  EXPECT_GE(engine::FindObjectsOfType<StoreBox>().size(), 1u);
  EXPECT_TRUE(SetupGame::ModeDefense);
  // Only level 0's places count here, as no level has been completed yet.
  EXPECT_EQ(Spawner()->PlaceCurrentLevel.size(), 3u);
  EXPECT_EQ(Cores()->AliveCores.size(), 1u);
  EXPECT_NE(engine::Find("Player"), nullptr);
  EXPECT_NE(engine::FindObjectOfType<InventoryDefense>(), nullptr);
  EXPECT_TRUE(log_.Contains(engine::LogLevel::Info, "InventoryDefense"));
  // Every tower of the catalog and every ammunition type has its template.
  for (const char* t : {"T1_1", "T1_6", "T2_3", "T3_6", "DMG_1", "DMG_AOE", "DMG_Through"})
    EXPECT_TRUE(engine::Templates::Has(t)) << t;
}

TEST_F(SceneTest, TheDisplayShowsDashesTheCountdownTheBannerAndTheCorePanels) {
  Load();
  // The panel refreshes about once a second, so the wait is a little longer. Zero values are drawn
  // as a dash.
  Seconds(1.1f);
  EXPECT_EQ(TextOf("TKill"), "\u2014");
  EXPECT_EQ(TextOf("TCoin_Defense"), "175");
  EXPECT_EQ(TextOf("TCoin_Candy"), "\u2014");
  EXPECT_EQ(TextOf("TCurrentLevel"), "\u2014");
  EXPECT_EQ(TextOf("TCountEnemy"), "\u2014");
  EXPECT_EQ(TextOf("Hp"), "100%");
  EXPECT_TRUE(engine::Find("UICore1")->activeSelf());
  // Passes whether the second panel is hidden or absent, since level 0 has one core.
  EXPECT_FALSE(engine::Find("UICore2") && engine::Find("UICore2")->activeSelf());

  // Spends the entire balance, so the display turns to a dash and the next request, even for 1, is
  // refused.
  EXPECT_TRUE(UIGame::MoneyDefense(175));
  EXPECT_EQ(TextOf("TCoin_Defense"), "\u2014");
  EXPECT_FALSE(UIGame::MoneyDefense(1));

  Level()->TriggerLevel(0);
  Seconds(0.5f);
  Seconds(1.0f);  // the panel's next run
  EXPECT_EQ(TextOf("TCurrentLevel"), "1");
  EXPECT_EQ(TextOf("TTimeToEndLevel"), "44");  // 0.9 s into the 45 s level

  Level()->TriggerLevel(0);  // restart the pause to see the countdown
  Seconds(1.0f);
  // rfind() from position 0 tests for a prefix, leaving the changing number of seconds out of the
  // comparison.
  EXPECT_EQ(TextOf("TSpawnEnemyAfterTime").rfind("Enemies Spawn after\n", 0), 0u);

  Level()->CurrentLevel = 2;
  UIGame::Instance()->DrawWinLevel();
  EXPECT_EQ(TextOf("TLevelCompleted"), "Level 2 Completed");
  // The level number is part of the event name.
  EXPECT_EQ(events_.Count("event_DefenseBase_winlevel_2"), 1u);
  UIGame::Instance()->DrawWinLevel();  // a second call within 3 s clears it
  EXPECT_EQ(TextOf("TLevelCompleted"), "");
}

TEST_F(SceneTest, TheRoundEndPaysByLevelReachedOnLeaving) {
  Load();
  Steps(1);
  // A known total lets the defeat's 7 kills be checked as 10 + 7 = 17.
  engine::Prefs::SetInt("Killed_All", 10);
  int zoded = engine::Prefs::GetInt("CoinZoded"), ruby = engine::Prefs::GetInt("CoinRuby");
  SetupGame::Killed = 7;
  SetupGame::WinCoinZoded = 12;
  Level()->CurrentLevel = 3;
  cores_.clear();
  Cores()->CallDefeat();
  EXPECT_TRUE(SetupGame::GameLose);
  EXPECT_EQ(TextOf("TWinLose"), "Defeat");
  EXPECT_EQ(TextOf("TZoded"), "+462");  // 12 picked up, 100 + 150 + 200 for level index 3
  std::string rubyText = TextOf("TRuby");
  // The ruby prize can come out as either of two values, so the text shown is kept and the payment
  // is checked against it below.
  EXPECT_TRUE(rubyText == "+3" || rubyText == "+4") << rubyText;
  EXPECT_EQ(TextOf("TLevel"), "\u2014");
  EXPECT_EQ(engine::Prefs::GetInt("Killed_All"), 17);
  EXPECT_EQ(events_.Count("event_DefenseBase_lose"), 1u);
  EXPECT_EQ(engine::Prefs::GetInt("CoinZoded"), zoded);  // nothing paid before leaving

  auto* end = engine::FindObjectOfType<UIGameEnd>(true);
  ASSERT_NE(end, nullptr);
  end->LoadMap_Menu();
  EXPECT_EQ(engine::Prefs::GetInt("CoinZoded"), zoded + 462);
  EXPECT_EQ(engine::Prefs::GetInt("CoinRuby"), ruby + std::stoi(rubyText.substr(1)));
  EXPECT_EQ(events_.Count("event_DefenseBase_exit_to_menu"), 1u);
  // Leaving has already settled the pending record, so nothing is left to claim.
  EXPECT_FALSE(UIGameEnd::PayPendingRound()) << "left once, paid once";
  EXPECT_EQ(engine::Prefs::GetInt("CoinZoded"), zoded + 462);
}

TEST_F(SceneTest, ARoundEndScreenNeverLeftPaysAtTheNextStartOnce) {
  Load();
  Steps(1);
  int zoded = engine::Prefs::GetInt("CoinZoded"), candy = engine::Prefs::GetInt("CoinCandy");
  SetupGame::WinCoinZoded = 12;
  SetupGame::WinCoinCandy = 5;
  Level()->CurrentLevel = 1;
  cores_.clear();
  Cores()->CallDefeat();
  EXPECT_EQ(TextOf("TZoded"), "+112");
  // The process dies on the end screen; the store holds what it had written.
  std::string dir = engine::Prefs::DataDir();
  engine::Prefs::Close();
  ASSERT_TRUE(engine::Prefs::Open(dir));
  EXPECT_EQ(engine::Prefs::GetInt("CoinZoded"), zoded);
  // The winnings come from a pending record written when the round ended, and paying removes it,
  // so the second call returns false.
  EXPECT_TRUE(UIGameEnd::PayPendingRound());
  EXPECT_EQ(engine::Prefs::GetInt("CoinZoded"), zoded + 112);
  EXPECT_EQ(engine::Prefs::GetInt("CoinCandy"), candy + 5);
  EXPECT_FALSE(UIGameEnd::PayPendingRound());
  EXPECT_EQ(engine::Prefs::GetInt("CoinZoded"), zoded + 112) << "never twice";
}

TEST_F(SceneTest, DefensePrizesByLevelReached) {
  RegisterMapDefenseBaseScene();
  struct Case {
    int level, zoded, rubyMin, rubyMax;
  };
  // Level index, coins, then the lowest and highest ruby prize. Index 0 pays nothing; index 4 pays
  // 700, which is the 450 of index 3 plus 250.
  const Case cases[] = {{0, 0, 0, 0}, {1, 100, 0, 1}, {4, 700, 6, 7}, {7, 1900, 22, 23}};
  for (const Case& c : cases) {
    // A fresh scene for each case, so no end screen has handed out its prize before.
    engine::SceneManager::LoadSceneNow("MapDefenseBase");
    Steps(1);
    auto* end = engine::FindObjectOfType<UIGameEnd>(true);
    engine::FindObjectOfType<LevelController>()->CurrentLevel = c.level;
    // The prize is added to what was picked up, so both sums start at zero to show the prize
    // alone.
    SetupGame::WinCoinZoded = 0;
    SetupGame::WinCoinRuby = 0;
    end->GiveMorePrize_Defense();
    EXPECT_EQ(SetupGame::WinCoinZoded, c.zoded) << c.level;
    EXPECT_GE(SetupGame::WinCoinRuby, c.rubyMin) << c.level;
    EXPECT_LE(SetupGame::WinCoinRuby, c.rubyMax) << c.level;
  }
}

// The map's camera zones: the courtyard zooms the player's camera out, the keep zooms it back
// in; a new round starts at the normal size even if the last one ended zoomed out.
TEST_F(SceneTest, CameraZonesZoomOutAndBackInAndANewRoundStartsNormal) {
  Load();
  Steps(1);
  auto* player = engine::FindObjectOfType<Player>();
  ASSERT_NE(player, nullptr);
  ASSERT_TRUE(player->cam);
  GameObject* out = engine::Find("ZoomOutCourtyard");
  GameObject* in = engine::Find("ZoomInKeep");
  ASSERT_NE(out, nullptr);
  ASSERT_NE(in, nullptr);
  // Moves the player onto the zone's centre and allows a few steps for the overlap to be noticed.
  // It captures player by reference, so it follows the new player after the second load.
  auto walkInto = [&](GameObject* zone) {
    player->transform()->SetPosition(zone->transform()->position2D());
    Steps(3);
  };
  EXPECT_FLOAT_EQ(player->cam->orthographicSize, 130);
  walkInto(out);
  EXPECT_FLOAT_EQ(player->cam->orthographicSize, 170);
  walkInto(in);
  EXPECT_FLOAT_EQ(player->cam->orthographicSize, 130);

  walkInto(out);  // the round ends zoomed out
  // The zoom flag is static and survives the scene load, which is what the new round has to cope
  // with.
  ASSERT_TRUE(CameraSizeUP::bCameraSize);
  Load();
  Steps(1);
  // The second load replaced the player, so the old pointer must not be used; the zone is looked
  // up again for the same reason.
  player = engine::FindObjectOfType<Player>();
  EXPECT_FLOAT_EQ(player->cam->orthographicSize, 130);
  walkInto(engine::Find("ZoomOutCourtyard"));
  EXPECT_FLOAT_EQ(player->cam->orthographicSize, 170) << "the next round's zones still work";
}

TEST_F(SceneTest, ACandyIsPulledInByThePlayerAndPaysOnceHoweverOftenItIsTouched) {
  Load();
  Steps(2);
  GameObject* hero = engine::Find("Player");
  ASSERT_NE(hero, nullptr);
  engine::Vector2 at = hero->transform()->position2D();
  // Placed 25 units to the side and the player is not moved, so it can be collected only by being
  // pulled in.
  GameObject* candy = engine::Instantiate("Candy0", at + engine::Vector2(25, 0));
  ASSERT_NE(candy, nullptr);
  // The reference turns null if the candy is destroyed, so it is checked before the raw pointer is
  // used. A taken candy is switched off, not destroyed.
  engine::Ref<GameObject> ref(candy);
  Seconds(2);
  EXPECT_EQ(SetupGame::WinCoinCandy, 1);
  ASSERT_TRUE(ref);
  EXPECT_FALSE(candy->activeSelf()) << "taken out of play";
  // Walking over the spot again and again pays nothing more.
  for (int i = 0; i < 6; ++i) {
    // Steps onto the spot and back six times, with 5 steps at each end for contacts to register; a
    // second payment would raise the count above 1.
    hero->transform()->SetPosition(engine::Vector3(at + engine::Vector2(25, 0), 0));
    Steps(5);
    hero->transform()->SetPosition(engine::Vector3(at, 0));
    Steps(5);
  }
  EXPECT_EQ(SetupGame::WinCoinCandy, 1);
}

TEST_F(SceneTest, AnEnemyFromACrateHuntsWithTheDefenseTargetingWhateverRanBefore) {
  for (bool survivalRanBefore : {false, true}) {
    SCOPED_TRACE(survivalRanBefore);
    Clean();
    Load();
    if (survivalRanBefore)  // as a survival round in the same process leaves it
      FactoryEnemy::AttachSurvivalTargeting = [](GameObject* e, float) { e->name = "survival"; };
    Steps(1);
    auto* factory = engine::FindObjectOfType<FactoryEnemy>();
    ASSERT_NE(factory, nullptr);
    GameObject* enemy = factory->SpawnEnemy(engine::Vector3(100, 100, 0), 9, 3000, 80, 20, 25, 1,
                                            600);  // as a grave releases it
    ASSERT_NE(enemy, nullptr);
    EXPECT_NE(enemy->GetComponent<AIFindDefense>(), nullptr);
    EXPECT_NE(enemy->name, "survival");
  }
  // Checked after the loop, so it covers both passes; the log is not cleared between them.
  EXPECT_FALSE(
      log_.Contains(engine::LogLevel::Warning, "FactoryEnemy: no TempMoveObj in the scene"));
}
