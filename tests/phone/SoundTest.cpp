// Sound: every action a player makes or suffers has its sound, a crowd does not stack them (a
// cap per sound per frame), and each scene has its looping music.
#include <functional>

#include "combat/Damage.h"
#include "combat/Enemy.h"
#include "combat/Player.h"
#include "defense/DefenseBaseScene.h"
#include "defense/TowerAmmo.h"
#include "defense/TowerGun.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "platform/core/Runtime.h"
#include "platform/render/Audio.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Button.h"
#include "screens/MenuScreen.h"
#include "screens/UIMenu.h"
#include "screens/round/UIGame.h"
#include "screens/round/UIGameEnd.h"
#include "survival/MapSurvivalScene.h"
#include "tests/phone/PhoneFixture.h"

using namespace phone_test;
using engine::Audio;

namespace {

class Sound : public PhoneFixture {
 protected:
  void TearDown() override {
    // The click sound is set for the whole program, not for one test, so it is cleared here or
    // later tests would click too.
    engine::Button::clickSound.clear();
    PhoneFixture::TearDown();
  }
  // 300 enemies of the round, each with its sound source.
  static std::vector<Enemy*> Crowd() {
    std::vector<Enemy*> out;
    // Objects made under a build scope wake when it closes, so each enemy wakes with its sound
    // source already beside it.
    engine::BuildScope build;
    for (int i = 0; i < 300; ++i) {
      engine::GameObject* go = engine::NewObject("Crowd" + std::to_string(i));
      go->AddComponent<engine::AudioSource>();
      out.push_back(go->AddComponent<Enemy>());
    }
    return out;
  }
};

}  // namespace

TEST_F(Sound, ACrowdDyingInOneFrameSoundsAFewTimesNotThreeHundred) {
  RegisterMapSurvivalScene();
  Load("MapSurvival");
  std::vector<Enemy*> crowd = Crowd();
  // The new enemies get one step of the game before they are hit, and the deaths below start on a
  // fresh frame.
  Frame();
  uint64_t before = Audio::playsRequested("enemy_death");
  // No frame runs inside this loop, so all 300 deaths fall under one frame's cap.
  for (Enemy* e : crowd) e->TakeDamage(Damage(1e6f, "Physics", "Player"));
  EXPECT_EQ(Audio::playsRequested("enemy_death") - before,
            static_cast<uint64_t>(Audio::kPlaysPerSoundPerFrame));
  // The cap is per frame and per sound: the next frame sounds again, and other sounds are free.
  std::vector<Enemy*> more = Crowd();
  Frame();
  for (Enemy* e : more) e->TakeDamage(Damage(1e6f, "Physics", "Player"));
  // The count is still taken from before the first crowd, so two frames of deaths add up to two
  // caps.
  EXPECT_EQ(Audio::playsRequested("enemy_death") - before,
            2u * static_cast<uint64_t>(Audio::kPlaysPerSoundPerFrame));
  // The deaths have just used up their cap in this same frame, so a coin that still sounds shows
  // that the cap is kept per sound.
  uint64_t coins = Audio::playsRequested("coin");
  DataUser::AddCoinZoded(5);
  EXPECT_EQ(Audio::playsRequested("coin"), coins + 1);
}

TEST_F(Sound, EveryActionHasItsSoundAndEverySceneItsMusic) {
  engine::Button::clickSound = "ui_click";
  RegisterMenuScreen();
  Load("Menu");
  EXPECT_EQ(Audio::currentMusic(), "music_menu");
  // The welcome window is put away before the tap, which is meant for the Shop tab.
  if (UIMenu* menu = engine::FindObjectOfType<UIMenu>()) menu->uiWelcome->SetActive(false);
  Frame();
  uint64_t clicks = Audio::playsRequested("ui_click");
  // A tap takes two frames, finger down and finger up, and must still give a single click.
  Tap(engine::Find("Canvas")->FindChild("Top/MainTabs/Shop"));
  EXPECT_EQ(Audio::playsRequested("ui_click"), clicks + 1);

  RegisterMapSurvivalScene();
  Load("MapSurvival");
  EXPECT_EQ(Audio::currentMusic(), "music_round");
  struct Case {
    const char* sound;
    std::function<void()> act;
  } cases[] = {
      {"player_hurt",
       [] {
         engine::FindWithTag("Player")->GetComponent<Player>()->TakeDamage(
             Damage(1, "Physics", "Enemy"));
       }},
      {"coin", [] { DataUser::MinusCoinZoded(1); }},
      {"defeat",
       [] {
         // This flag stays set after the case, so cases that need a running round belong before
         // it.
         SetupGame::GameLose = true;
         engine::FindObjectOfType<UIGameEnd>()->DrawEndGame();
       }},
  };
  for (const Case& c : cases) {
    // The frame gives each case an unused cap. The count is read after it, so sounds of the frame
    // itself are not taken for the action's.
    Frame();
    uint64_t before = Audio::playsRequested(c.sound);
    c.act();
    EXPECT_EQ(Audio::playsRequested(c.sound), before + 1) << c.sound;
  }

  // Base defense: a level completed, a tower's shot.
  RegisterMapDefenseBaseScene();
  Load("MapDefenseBase");
  Frame();
  uint64_t won = Audio::playsRequested("level_won");
  UIGame::Instance()->DrawWinLevel();
  EXPECT_EQ(Audio::playsRequested("level_won"), won + 1);
  uint64_t shots = Audio::playsRequested("tower_shot");
  // Ammo and gun are plain local values with no scene object, so the sound has to come from Shoot
  // itself.
  TowerAmmo ammo("DMG_1", 5, "");
  TowerGun gun;
  EXPECT_TRUE(gun.Shoot(ammo));
  EXPECT_EQ(Audio::playsRequested("tower_shot"), shots + 1);
}
