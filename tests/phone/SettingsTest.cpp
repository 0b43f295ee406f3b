// The settings: kept in the prefs store across a restart, the control scheme a round starts with
// (keys and mouse on a desktop that never saw a touch screen, two sticks once one is seen, the
// player's choice above both).
#include "combat/Player.h"
#include "foundation/GameSettings.h"
#include "platform/render/Audio.h"
#include "platform/render/Button.h"
#include "platform/render/Slider.h"
#include "screens/round/SettingsPanel.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIPause.h"
#include "survival/MapSurvivalScene.h"
#include "tests/phone/PhoneFixture.h"

using namespace phone_test;
using GameSettings::Scheme;

namespace {
class Settings : public PhoneFixture {};
}  // namespace

TEST_F(Settings, ARoundStartsWithTheKeysOnADesktopAndTheSticksOnAPhone) {
  RegisterMapSurvivalScene();
  Load("MapSurvival");
  EXPECT_TRUE(Player::move_PC) << "no touch screen seen: W A S D work at once";
  EXPECT_FALSE(UIGame::Instance()->StickMove->activeSelf());
  // The first finger on the screen brings the sticks (nothing was chosen).
  Frame([] { engine::Input::TouchEvent(3, engine::TouchPhase::Began, {400, 300}); });
  engine::Input::NoteTouchDevice();
  Frame([] { engine::Input::TouchEvent(3, engine::TouchPhase::Ended, {400, 300}); });
  EXPECT_TRUE(Player::move_Android);
  Load("MapSurvival");
  EXPECT_TRUE(Player::move_Android) << "a phone starts on two sticks";
}

TEST_F(Settings, ThePanelsChoicesSurviveARestartAndTheNextRoundUsesThem) {
  RegisterMapSurvivalScene();
  Load("MapSurvival");
  UIPause* pause = UIPause::Instance();
  ASSERT_NE(pause, nullptr);
  pause->Open();
  pause->OpenSettings();
  UISettings* panel = pause->Settings.get();
  ASSERT_TRUE(panel->gameObject()->activeInHierarchy());
  panel->EffectsVolume->SetValue(0.25f);
  panel->MusicVolume->SetValue(0.4f);
  Tap(panel->gameObject()->FindChild("Panel/SchemeStickFire"));
  EXPECT_TRUE(Player::move_Android2) << "applied to the round at once";

  Restart();
  RegisterMapSurvivalScene();
  EXPECT_FLOAT_EQ(GameSettings::EffectsVolume(), 0.25f);
  EXPECT_FLOAT_EQ(engine::Audio::MasterVolume(), 0.25f);
  EXPECT_FLOAT_EQ(GameSettings::MusicVolume(), 0.4f);
  EXPECT_EQ(GameSettings::ControlScheme(), Scheme::StickAndWindow);
  engine::Input::NoteTouchDevice();  // a chosen scheme stands whatever the device
  Load("MapSurvival");
  EXPECT_TRUE(Player::move_Android2);
  UIPause::Instance()->Open();
  UIPause::Instance()->OpenSettings();
  Frame();
  EXPECT_FLOAT_EQ(UIPause::Instance()->Settings->EffectsVolume->value(), 0.25f)
      << "the panel shows what is stored";
}
