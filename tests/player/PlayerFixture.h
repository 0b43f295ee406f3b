#pragma once
// A round of the hero on a fresh account: a prefs store in its own temporary directory, the
// account object, the camera, the "Player" template and the weapon bar on a canvas. Frames are
// fed the way the presentation feeds them: input first, then the UI routing, then the step.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/CombatTemplates.h"
#include "combat/GameSlots.h"
#include "combat/GunController.h"
#include "combat/Player.h"
#include "combat/PlayerTemplates.h"
#include "combat/RoundDisplay.h"
#include "foundation/SetupGame.h"
#include "inventory/DataUser.h"
#include "inventory/InventoryController.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Templates.h"
#include "platform/physics/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/Camera.h"
#include "platform/render/Canvas.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Input.h"
#include "platform/render/Screen.h"
#include "tests/support/ScratchPrefs.h"

class PlayerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(prefs_.Open("gh_player_"));
    Clean();
    static bool registered = false;
    if (!registered) {
      RegisterPlayerTemplates();
      CombatTemplates::RegisterEffects();
    }
    registered = true;
  }
  void TearDown() override {
    Clean();
    prefs_.Close();
  }
  static void Clean() {
    engine::Runtime::Get().Reset();
    engine::SceneManager::ResetForTests();
    engine::Random::Seed(1234);
    engine::Input::Reset();
    engine::EventSystem::Get().Reset();
    engine::Screen::SetSize(1280, 720);
    engine::Physics2D::ResetLayerCollisions();
    engine::LayerMask::ResetNames();
    DataUser::ResetStatics();
    Player::ResetStatics();
    SetupGame::ResetRoundState();
    RoundDisplay::Reset();
  }

  static void EnterScene(const std::string& name) {
    if (!engine::SceneManager::IsRegistered(name)) engine::SceneManager::Register(name, [] {});
    engine::SceneManager::LoadSceneNow(name);
  }

  // The round: account (seeded as a first launch), camera at the origin, hero, weapon bar. The
  // hook may change the account before the weapon slots read the loadout. One frame is run.
  void BuildRound(const std::string& scene = "MapDefenseBase",
                  std::function<void(InventoryController&)> beforeSlots = {}) {
    EnterScene(scene);
    engine::GameObject* account = engine::NewObject("Account");
    {
      engine::BuildScope build;
      inventory = account->AddComponent<InventoryController>();
      account->AddComponent<DataUser>();
    }
    if (beforeSlots) beforeSlots(*inventory);
    engine::GameObject* camObj = engine::NewObject("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<engine::Camera>();
    camObj->transform()->SetPosition(engine::Vector3(0, 0, -10));
    hero = engine::Instantiate("Player");
    player = hero->GetComponent<Player>();
    player->cam = camera;
    canvas = engine::NewObject("Canvas");
    canvas->AddComponent<engine::Canvas>();
    slots = BuildWeaponBar(canvas, hero);
    Frame();
  }

  // One frame: input fed, then routed to the UI, then one fixed step and frame.
  void Frame(const std::function<void()>& feed = {}) {
    engine::Input::BeginFrame();
    if (feed) feed();
    engine::EventSystem::Get().Process();
    engine::Runtime::Get().Step();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }

  // Takes the weapon of a loadout slot in hand, as its icon does, and runs a frame.
  GunController* Pick(TypeWeapon type, int slot) {
    slots->DrawPickGun(type, slot);
    Frame();
    engine::GameObject* w = slots->WeaponInHand();
    return w ? w->GetComponent<GunController>() : nullptr;
  }
  int Pool(const std::string& type) {
    return inventory->ShowWeaponAmmoByTypeAndName(type, "Default");
  }
  void SetPool(const std::string& type, int count) {
    inventory->GiveWeaponAmmo(type, "Default", count - Pool(type));
  }
  static int Projectiles() {
    int n = 0;
    for (engine::GameObject* g : engine::Runtime::Get().Objects())
      if (!g->IsDestroying() && g->name == "PlayerBullet") ++n;
    return n;
  }

  testsupport::ScratchPrefs prefs_;
  InventoryController* inventory = nullptr;
  engine::Camera* camera = nullptr;
  engine::GameObject* hero = nullptr;
  Player* player = nullptr;
  engine::GameObject* canvas = nullptr;
  GameSlots* slots = nullptr;
};
