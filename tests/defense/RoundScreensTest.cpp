// The in-round display and the round-end screen as the round reaches them: through their hooks,
// across a change of screens, and the payout on leaving.
#include "DefenseFixture.h"
#include "defense/DefenseBaseScene.h"
#include "platform/render/Button.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIGameEnd.h"

namespace {

struct Display {
  UIGame* hud;
  engine::Text* banner;
};
// A bare display: only the level banner, which DrawWinLevel writes.
Display MakeDisplay(const std::string& name) {
  engine::BuildScope build;  // fields first, then its creation, as a scene builds it
  engine::GameObject* canvas = engine::ui::CreateCanvas(name + "Canvas");
  engine::Text* banner = engine::ui::CreateText(canvas, name + "Banner", "", 20);
  engine::GameObject* go = engine::NewObject(name);
  UIGame* hud = go->AddComponent<UIGame>();
  hud->TLevelCompleted = banner;
  return {hud, banner};
}

struct EndScreen {
  UIGameEnd* end;
  engine::GameObject* bg;
};
EndScreen MakeEndScreen(const std::string& name) {
  engine::BuildScope build;
  engine::GameObject* go = engine::NewObject(name);
  engine::GameObject* bg = engine::NewObject(name + "BG");
  UIGameEnd* end = go->AddComponent<UIGameEnd>();
  end->BGEnd = bg;
  return {end, bg};
}

}  // namespace

class RoundScreensTest : public DefenseFixture {};

TEST_F(RoundScreensTest, AnOldScreenDestroyedAfterANewOneStartedLeavesTheNewOnesHooks) {
  RoundDisplay::Reset();
  DefenseDisplay::Reset();
  Display oldHud = MakeDisplay("OldHud");
  EndScreen oldEnd = MakeEndScreen("OldEnd");
  Steps(1);
  Display newHud = MakeDisplay("NewHud");
  EndScreen newEnd = MakeEndScreen("NewEnd");
  Steps(1);
  engine::Destroy(oldHud.hud->gameObject());
  engine::Destroy(oldEnd.end->gameObject());
  Steps(1);  // the old ones go now, after the new ones took the hooks

  const std::pair<const char*, bool> hooks[] = {
      {"UpdateCoin", bool(RoundDisplay::UpdateCoin)},
      {"UpdateMainWeaponUI", bool(RoundDisplay::UpdateMainWeaponUI)},
      {"UIReload", bool(RoundDisplay::UIReload)},
      {"Move_Android", bool(RoundDisplay::Move_Android)},
      {"DrawCoreHp", bool(DefenseDisplay::DrawCoreHp)}};
  for (const auto& [name, set] : hooks) EXPECT_TRUE(set) << name;
  ASSERT_TRUE(DefenseDisplay::DrawWinLevel);
  DefenseDisplay::DrawWinLevel();
  EXPECT_EQ(newHud.banner->text, "Level 0 Completed");
  ASSERT_TRUE(RoundDisplay::DrawEndGame);
  newEnd.bg->SetActive(false);
  RoundDisplay::DrawEndGame();
  EXPECT_TRUE(newEnd.bg->activeSelf());

  // When the screens that own them go, the hooks go too; a hook filled in by anyone else stays.
  int mine = 0;
  RoundDisplay::UIReload = [&mine](float, float) { ++mine; };
  engine::Destroy(newHud.hud->gameObject());
  engine::Destroy(newEnd.end->gameObject());
  Steps(1);
  EXPECT_FALSE(RoundDisplay::UpdateCoin);
  EXPECT_FALSE(RoundDisplay::DrawEndGame);
  EXPECT_FALSE(DefenseDisplay::DrawWinLevel);
  ASSERT_TRUE(RoundDisplay::UIReload);
  RoundDisplay::UIReload(0, 1);
  EXPECT_EQ(mine, 1);
}

TEST_F(RoundScreensTest, TwoPressesBeforeTheSceneChangesPayTheRoundOnce) {
  RegisterMapDefenseBaseScene();
  ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapDefenseBase"));
  holder_ = engine::FindWithTag("CoreController");
  Steps(1);
  const int zoded = engine::Prefs::GetInt("CoinZoded"), candy = engine::Prefs::GetInt("CoinCandy");
  const int level = engine::Prefs::GetInt("UserLevelScore");
  SetupGame::WinCoinZoded = 12;
  SetupGame::WinCoinCandy = 3;
  Level()->CurrentLevel = 1;
  Cores()->CallDefeat();
  auto* end = engine::FindObjectOfType<UIGameEnd>(true);
  ASSERT_NE(end, nullptr);
  end->iLevel = 2;  // as a survival round's points would be
  const int won = SetupGame::WinCoinZoded;
  ASSERT_EQ(won, 112);  // 12 picked up and 100 for level index 1

  // Both buttons, and one of them twice, within one frame: the load happens at its end.
  auto press = [](const char* path) {
    engine::GameObject* go = engine::Find(path);
    ASSERT_NE(go, nullptr) << path;
    go->GetComponent<engine::Button>()->onClick.Invoke();
  };
  press("PlayAgain");
  press("PlayAgain");
  press("Menu");
  EXPECT_EQ(engine::Prefs::GetInt("CoinZoded"), zoded + won);
  EXPECT_EQ(engine::Prefs::GetInt("CoinCandy"), candy + 3);
  EXPECT_EQ(engine::Prefs::GetInt("UserLevelScore"), level + 2);
}
