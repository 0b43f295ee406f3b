// The round's pause: Escape and the pause button open it and the round stands still (enemies,
// the exit countdown, the level timers); resume continues from there; give up ends the round.
// The app going away pauses the round, mutes the sound and syncs the save to the disk.
#include <filesystem>
#include <fstream>
#include <iterator>

#include "combat/Enemy.h"
#include "combat/Player.h"
#include "defense/DefenseBaseScene.h"
#include "defense/LevelController.h"
#include "foundation/SetupGame.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/AppLifecycle.h"
#include "platform/render/Audio.h"
#include "platform/render/Button.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIPause.h"
#include "survival/MapSurvivalScene.h"
#include "tests/phone/PhoneFixture.h"

using namespace phone_test;

namespace {

class Pause : public PhoneFixture {
 protected:
  void Key(engine::KeyCode k) {
    Frame([k] { engine::Input::KeyEvent(k, true); });
    Frame([k] { engine::Input::KeyEvent(k, false); });
  }
  static std::vector<engine::Vector2> EnemyPlaces() {
    std::vector<engine::Vector2> out;
    for (engine::GameObject* go : engine::FindGameObjectsWithTag("Enemy"))
      out.push_back(go->transform()->position2D());
    return out;
  }
  static std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
};

}  // namespace

TEST_F(Pause, EscapeHoldsTheSurvivalRoundAndResumeGoesOnFromThere) {
  RegisterMapSurvivalScene();
  Load("MapSurvival");
  UIGame* hud = UIGame::Instance();
  ASSERT_NE(hud, nullptr);
  Player::curHp = Player::maxHp = 1e6f;  // standing still among the enemies for a while
  Frames(1000);                          // twenty seconds: enemies come, the exit countdown runs
  std::vector<engine::Vector2> before = EnemyPlaces();
  ASSERT_FALSE(before.empty());
  float countdown = hud->UnlockEscape;
  ASSERT_LT(countdown, 60.0f);

  Key(engine::KeyCode::Escape);
  UIPause* pause = UIPause::Instance();
  ASSERT_NE(pause, nullptr);
  EXPECT_TRUE(pause->isOpen());
  EXPECT_TRUE(SetupGame::GamePause);
  before = EnemyPlaces();
  Frames(300);
  EXPECT_EQ(hud->UnlockEscape, countdown);
  std::vector<engine::Vector2> held = EnemyPlaces();
  ASSERT_EQ(held.size(), before.size()) << "no enemy comes or goes while paused";
  for (size_t i = 0; i < held.size(); ++i)
    EXPECT_LT(engine::Vector2::Distance(held[i], before[i]), 0.5f) << "enemy " << i;

  Key(engine::KeyCode::Escape);  // Back again: resume
  EXPECT_FALSE(pause->isOpen());
  EXPECT_FALSE(SetupGame::GamePause);
  Frames(200);
  EXPECT_LT(hud->UnlockEscape, countdown);
}

TEST_F(Pause, ThePauseButtonHoldsTheDefenseLevelAndGiveUpLosesTheRound) {
  RegisterMapDefenseBaseScene();
  Load("MapDefenseBase");
  engine::GameObject* button = engine::Find("Canvas")->FindChild("UIGame/Pause");
  ASSERT_NE(button, nullptr);
  LevelController* levels = engine::FindObjectOfType<LevelController>();
  ASSERT_NE(levels, nullptr);
  levels->TriggerLevel(0);  // as the level pad does
  Frames(100);
  Tap(button);
  ASSERT_TRUE(UIPause::Instance()->isOpen());
  float elapsed = levels->LevelTimeElapsed();
  EXPECT_GT(elapsed, 1.9f);
  Frames(200);
  EXPECT_EQ(levels->LevelTimeElapsed(), elapsed);
  Tap(engine::Find("Overlays")->FindChild("PauseHolder/PausePanel/Panel/GiveUp"));
  EXPECT_TRUE(SetupGame::GameLose);
  EXPECT_FALSE(SetupGame::GamePause);
  EXPECT_FALSE(UIPause::Instance()->isOpen());
  EXPECT_TRUE(engine::Find("Overlays")->FindChild("UIGameEnd/BGEnd")->activeSelf());
  // A lost round does not pause.
  Key(engine::KeyCode::Escape);
  EXPECT_FALSE(UIPause::Instance()->isOpen());
}

TEST_F(Pause, GoingAwayPausesMutesAndSyncsTheSave) {
  RegisterMapSurvivalScene();
  Load("MapSurvival");
  Frames(5);
  engine::Prefs::SetInt("LifecycleProbe", 4242);
  std::string file = engine::Prefs::DatabasePath();
  EXPECT_EQ(FileText(file).find("LifecycleProbe"), std::string::npos)
      << "the write waits in the log until a sync";

  engine::AppLifecycle::Notify(engine::AppLifecycle::Event::FocusLost);
  EXPECT_TRUE(UIPause::Instance()->isOpen());
  EXPECT_TRUE(SetupGame::GamePause);
  EXPECT_TRUE(engine::Audio::muted());
  EXPECT_EQ(engine::Audio::MasterVolume(), 0.0f);
  EXPECT_NE(FileText(file).find("LifecycleProbe"), std::string::npos) << "synced into the file";

  // The phone's background events after the focus loss change nothing more; coming back unmutes
  // and leaves the round on its pause panel for the player to resume.
  engine::AppLifecycle::Notify(engine::AppLifecycle::Event::WillEnterBackground);
  engine::AppLifecycle::Notify(engine::AppLifecycle::Event::DidEnterBackground);
  EXPECT_TRUE(engine::AppLifecycle::inBackground());
  engine::AppLifecycle::Notify(engine::AppLifecycle::Event::WillEnterForeground);
  EXPECT_FALSE(engine::Audio::muted());
  EXPECT_TRUE(UIPause::Instance()->isOpen());
  EXPECT_TRUE(SetupGame::GamePause);
}
