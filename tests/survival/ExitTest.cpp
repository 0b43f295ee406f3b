// The survival exit and the house roofs as a round meets them: the zone darkening in, the
// countdown at the player's feet, the escape, the relive, and roofs over one or more areas.
#include <gtest/gtest.h>

#include <string>

#include "combat/Player.h"
#include "combat/RoundDisplay.h"
#include "combat/TriggerPlayer.h"
#include "foundation/SetupGame.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Canvas.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"
#include "screens/round/UIGameEnd.h"
#include "survival/ExitSurvival.h"
#include "survival/RoofHouseController.h"
#include "tests/support/RoundReset.h"
#include "tests/support/ScratchPrefs.h"

using engine::GameObject;
using engine::Vector2;

namespace {

class ExitRoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(prefs_.Open("gh_exit_"));
    Clean();
    engine::Random::Seed(11);
    RegisterSurvivalExitTemplate();
    // The round-end screen reads the scene's name; the exit lives on that screen's object.
    engine::SceneManager::Register("MapSurvival", [this] { Build(); });
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow("MapSurvival"));
    Steps(1);  // first frame: everything started
    log_.Clear();
  }
  void TearDown() override {
    Clean();
    prefs_.Close();
  }
  static void Clean() {
    testsupport::ResetRound();
    Player::curHp = Player::maxHp = 100;  // a relive sets them
  }
  void Build() {
    player_ = engine::NewObject("Player");
    player_->tag = "Player";
    player_->transform()->SetPosition(Vector2(300, -120));
    GameObject* screen = engine::NewObject("GameEnd");
    screen->transform()->SetPosition(Vector2(-50, 70));
    bg_ = engine::NewObject("BGEnd", screen);
    GameObject* title = engine::NewObject("Title", bg_);
    end_ = screen->AddComponent<UIGameEnd>();
    end_->BGEnd = bg_;
    end_->TWinLose = title->AddComponent<engine::Text>();
    exit_ = screen->AddComponent<ExitSurvival>();
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
  GameObject* Zone() const { return exit_->Space.get(); }
  GameObject* Countdown() const { return Zone() ? Zone()->GetChild(0) : nullptr; }
  std::string Shown() const { return Countdown()->GetChild(0)->GetComponent<engine::Text>()->text; }
  float ZoneAlpha() const { return Zone()->GetComponent<engine::SpriteRenderer>()->color.a; }
  // The player this far from the zone's centre.
  void PlayerAt(float distance) {
    player_->transform()->SetPosition(Zone()->transform()->position2D() + Vector2(0, distance));
  }
  int ZonesAlive() const {
    int n = 0;
    for (GameObject* g : engine::Runtime::Get().Objects())
      if (g->name == ExitSurvival::kTemplate && !g->IsDestroying()) ++n;
    return n;
  }

  testsupport::ScratchPrefs prefs_;
  engine::LogCapture log_;
  GameObject* player_ = nullptr;
  GameObject* bg_ = nullptr;
  UIGameEnd* end_ = nullptr;
  ExitSurvival* exit_ = nullptr;
};

// Fade steps before the countdown runs (opacity 100), and the counting steps of 12 s plus the
// step that finds the time spent.
constexpr int kFadeSteps = 100;
constexpr int kCountSteps = 600;

}  // namespace

TEST_F(ExitRoundTest, ZoneDarkensInThenTwelveSecondsAt39UnitsWinOnce) {
  SetupGame::Killed = 5;
  exit_->StartExit();
  exit_->StartExit();  // a second press makes no second zone
  ASSERT_NE(Zone(), nullptr);
  EXPECT_EQ(ZonesAlive(), 1);
  EXPECT_EQ(log_.Count(engine::LogLevel::Error), 0u);  // the template and its picture load
  EXPECT_EQ(Zone()->transform()->position2D(), Vector2(300, -120));  // at the player's feet
  EXPECT_FALSE(Countdown()->activeSelf());
  PlayerAt(39);

  Steps(kFadeSteps - 1);
  EXPECT_FLOAT_EQ(exit_->Visibility, 99);
  EXPECT_FLOAT_EQ(ZoneAlpha(), 99.0f / 255);
  EXPECT_FLOAT_EQ(exit_->timerToExit, 12);  // not counting yet
  Steps(1);
  EXPECT_LT(exit_->timerToExit, 12);
  Steps(11);  // opacity passes 110: the countdown shows, the fade stops at 110
  EXPECT_TRUE(Countdown()->activeSelf());
  EXPECT_FALSE(exit_->ChangeVisibilety);
  EXPECT_FLOAT_EQ(exit_->Visibility, 110);
  EXPECT_FLOAT_EQ(ZoneAlpha(), 110.0f / 255);
  EXPECT_EQ(Shown(), "12");

  Steps(kCountSteps - 12);
  EXPECT_FALSE(SetupGame::GameWin);
  EXPECT_FALSE(bg_->activeSelf());
  Steps(1);
  EXPECT_TRUE(SetupGame::GameWin);
  EXPECT_TRUE(exit_->ExitNow);
  EXPECT_FLOAT_EQ(exit_->timerToExit, 0);
  EXPECT_EQ(Shown(), "0");
  EXPECT_TRUE(bg_->activeSelf());
  EXPECT_EQ(end_->TWinLose->text, "Survived");
  Steps(50);
  EXPECT_EQ(log_.Messages(engine::LogLevel::Info), std::vector<std::string>{"Exit Survival"});
  EXPECT_EQ(engine::Prefs::GetInt("Killed_All"), 5);  // the screen was drawn once
}

TEST_F(ExitRoundTest, StepingTo40UnitsAfter11SecondsRestartsFrom12) {
  exit_->StartExit();
  PlayerAt(39);
  Steps(kFadeSteps + 550);  // 11 s counted
  EXPECT_EQ(Shown(), "1");
  PlayerAt(40);
  Steps(1);
  EXPECT_FLOAT_EQ(exit_->timerToExit, 12);
  EXPECT_EQ(Shown(), "12");
  Steps(100);
  EXPECT_FLOAT_EQ(exit_->timerToExit, 12);
  PlayerAt(-39.5f);
  Steps(kCountSteps);
  EXPECT_FALSE(SetupGame::GameWin);
  Steps(1);
  EXPECT_TRUE(SetupGame::GameWin);
}

TEST_F(ExitRoundTest, NothingMovesWhileTheRoundIsLostWonOrPaused) {
  exit_->StartExit();
  PlayerAt(10);
  Steps(50);  // half faded
  bool* flags[] = {&SetupGame::GameLose, &SetupGame::GamePause, &SetupGame::GameWin};
  for (bool* flag : flags) {
    Steps(30);
    const float vis = exit_->Visibility, timer = exit_->timerToExit;
    *flag = true;
    Steps(200);
    EXPECT_FLOAT_EQ(exit_->Visibility, vis);
    EXPECT_FLOAT_EQ(exit_->timerToExit, timer);
    EXPECT_FALSE(exit_->ExitNow);
    *flag = false;
  }
  EXPECT_FALSE(bg_->activeSelf());
}

TEST_F(ExitRoundTest, ReliveResetsTheExitAndANewZoneCountsAtOnce) {
  exit_->StartExit();
  PlayerAt(5);
  Steps(kFadeSteps + 300);     // 6 s to go
  SetupGame::GameLose = true;  // the player died inside the zone
  end_->DrawEndGame();
  end_->Ads_Relive();
  GameObject* old = Zone();
  EXPECT_FALSE(exit_->StartExitSurival);
  EXPECT_FALSE(old->activeSelf());
  Steps(20);  // the hidden zone does not count
  EXPECT_FALSE(SetupGame::GameWin);

  player_->transform()->SetPosition(Vector2(-400, 400));  // placed anew
  exit_->StartExit();
  Steps(1);
  EXPECT_EQ(ZonesAlive(), 1);  // the hidden one is gone
  EXPECT_NE(Zone(), old);
  EXPECT_EQ(Zone()->transform()->position2D(), Vector2(-400, 400));
  EXPECT_TRUE(Countdown()->activeSelf());
  // A fresh 12 s, counting from the first step.
  EXPECT_FLOAT_EQ(exit_->timerToExit, 12 - 0.02f);
  Steps(kCountSteps - 1);
  EXPECT_FALSE(SetupGame::GameWin);
  Steps(1);
  EXPECT_TRUE(SetupGame::GameWin);
  EXPECT_EQ(end_->TWinLose->text, "Survived");
}

TEST(ExitCountdownText, WholeSecondsHalvesToEven) {
  const std::pair<float, const char*> cases[] = {{12, "12"},     {11.5f, "12"}, {10.5f, "10"},
                                                 {10.51f, "11"}, {2.5f, "2"},   {1.5f, "2"},
                                                 {0.5f, "0"},    {0.49f, "0"},  {0, "0"}};
  for (auto [seconds, text] : cases)
    EXPECT_EQ(ExitSurvival::CountdownText(seconds), text) << seconds;
}

namespace {

class RoofTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    engine::Runtime::Get().Reset();
    SetupGame::ResetRoundState();
  }
  void TearDown() override {
    engine::Runtime::Get().Reset();
    SetupGame::ResetRoundState();
  }
  // A house with two inside areas and a roof; areas listed as children, as the map builds them.
  void Build(bool playerInsideAtStart = false) {
    engine::BuildScope build;
    GameObject* player = engine::NewObject("Player");
    player->tag = "Player";
    body_ = player->AddComponent<engine::CircleCollider2D>(6.0f);
    GameObject* house = engine::NewObject("House");
    GameObject* roof = engine::NewObject("Roof", house);
    picture_ = roof->AddComponent<engine::SpriteRenderer>();
    for (int i = 0; i < 2; ++i) {
      GameObject* area = engine::NewObject("Inside" + std::to_string(i), house);
      area->AddComponent<engine::CircleCollider2D>(30.0f)->SetTrigger(true);
      areas_[i] = area->AddComponent<TriggerPlayer>();
    }
    areas_[0]->PlayerInTrigger = playerInsideAtStart;
    roof_ = house->AddComponent<RoofHouseController>();
    roof_->Roof = roof;
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }

  engine::CircleCollider2D* body_ = nullptr;
  engine::SpriteRenderer* picture_ = nullptr;
  TriggerPlayer* areas_[2] = {};
  RoofHouseController* roof_ = nullptr;
};

}  // namespace

TEST_F(RoofTest, HiddenWhileThePlayerIsInEitherAreaShownWhenOutOfBoth) {
  Build();
  Steps(1);
  ASSERT_EQ(roof_->AllTriggersForRoof.size(), 2u);
  EXPECT_FLOAT_EQ(roof_->Visibility, 255);
  EXPECT_FLOAT_EQ(picture_->color.a, 1);

  areas_[0]->OnTriggerEnter2D(*body_);
  Steps(19);
  EXPECT_FLOAT_EQ(roof_->Visibility, 255 - 19 * 13);
  Steps(1);
  EXPECT_FLOAT_EQ(roof_->Visibility, 0);
  EXPECT_FLOAT_EQ(picture_->color.a, 0);
  EXPECT_FALSE(roof_->ChangeVisibilety);

  // From one area into the other: the roof stays away.
  areas_[1]->OnTriggerEnter2D(*body_);
  areas_[0]->OnTriggerExit2D(*body_);
  Steps(30);
  EXPECT_FLOAT_EQ(roof_->Visibility, 0);
  EXPECT_FALSE(roof_->ShowRoof());

  areas_[1]->OnTriggerExit2D(*body_);
  EXPECT_TRUE(roof_->ShowRoof());
  Steps(19);
  EXPECT_FLOAT_EQ(roof_->Visibility, 19 * 13);
  Steps(1);
  EXPECT_FLOAT_EQ(roof_->Visibility, 255);
  EXPECT_FLOAT_EQ(picture_->color.a, 1);
}

TEST_F(RoofTest, FadesThirteenPerStepAlsoWhilePaused) {
  Build(/*playerInsideAtStart=*/true);  // a player standing inside when the house starts
  SetupGame::GamePause = true;
  Steps(1);
  EXPECT_FALSE(roof_->UpVisibility);
  EXPECT_FLOAT_EQ(roof_->Visibility, 242);
  EXPECT_FLOAT_EQ(picture_->color.a, 242.0f / 255);
  Steps(4);
  EXPECT_FLOAT_EQ(roof_->Visibility, 190);
  areas_[0]->OnTriggerExit2D(*body_);  // out again halfway: back up from there
  Steps(2);
  EXPECT_FLOAT_EQ(roof_->Visibility, 216);
  Steps(3);
  EXPECT_FLOAT_EQ(roof_->Visibility, 255);
}
