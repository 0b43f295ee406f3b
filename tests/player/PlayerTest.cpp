/*
 * Tests the hero's controls, health and trigger zones by feeding keys, pointer and touches through
 * the fixture's frames. Input passes through the UI routing, where touch zones set the hero's
 * static flags, and the step then turns those flags into velocity, facing and shots. The tests
 * read the result from the body, the transform and the rifle's magazine. Schemes, health and round
 * outcome are static, so they can be set before a hero exists and must be reset between rounds.
 * Zones hang on the canvas, so BuildRound has to run before one is made.
 */
#include <cmath>
#include <string>

#include "PlayerFixture.h"
#include "combat/TriggerPlayer.h"
#include "foundation/GameClick.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/render/AudioSource.h"
#include "platform/render/Image.h"
#include "platform/render/Joystick.h"
#include "platform/render/RectTransform.h"

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::TouchPhase;
using engine::Vector2;

namespace {

class PlayerTest : public PlayerFixture {
 protected:
  // A touch zone of the display: a round press area with the given roles, optionally a stick.
  GameObject* Zone(const std::string& name, Vector2 anchor, Vector2 position, Vector2 size,
                   bool move, bool rotate, bool fire, bool stick) {
    // The zone's roles are independent: a stick zone has move or rotate set, and the fire window
    // has fire alone and no joystick.
    GameObject* z = engine::NewObject(name, canvas);
    z->AddComponent<engine::RectTransform>()->Place(anchor, size, position);
    z->AddComponent<engine::Image>()->color = engine::Color(1, 1, 1, 0.2f);
    if (stick) z->AddComponent<engine::Joystick>();
    auto* click = z->AddComponent<GameClick>();
    click->Move = move;
    click->Rotate = rotate;
    click->Fire = fire;
    return z;
  }
  static Vector2 Centre(GameObject* zone) {
    return zone->GetComponent<engine::RectTransform>()->ScreenRect().center();
  }
  // Half the width in screen pixels, which is a true radius only for the square stick zones.
  static float Radius(GameObject* zone) {
    return zone->GetComponent<engine::RectTransform>()->ScreenRect().width * 0.5f;
  }
  engine::Rigidbody2D* Body() { return hero->GetComponent<engine::Rigidbody2D>(); }
  // Zero degrees faces up and angles grow anticlockwise, so right is -90. Straight down may come
  // out as 180 or -180, which is why that check takes the absolute value.
  float Facing() { return engine::WrapAngle(hero->transform()->rotation()); }
};

}  // namespace

TEST_F(PlayerTest, StartSetsHealthBySceneAndSelectsTheTwoStickScheme) {
  struct Case {
    const char* scene;
    float maxBefore, maxAfter;
  } cases[] = {{"MapSurvival", 200, 100}, {"MapDefenseBase", 100, 200}, {"Grass", 150, 150}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.scene);
    Clean();
    // These values are deliberately stale and are set before BuildRound, because the hero's start
    // is what has to replace them. Current health goes from 3 to 100 in each case, while the
    // maximum depends on the scene: 200 drops to 100 in MapSurvival, 100 rises to 200 in
    // MapDefenseBase, and 150 is kept in Grass.
    Player::maxHp = c.maxBefore;
    Player::curHp = 3;
    Player::hasMove = Player::hasShoot = Player::hasShootWindow = true;
    int displayCalls = 0;
    // Set after Clean, which clears the display hooks. It stands in for the display by choosing
    // the scheme, and the counter shows that the start asks for it once.
    RoundDisplay::Move_Android = [&] {
      ++displayCalls;
      Player::SelectScheme(ControlScheme::TwoSticks);
    };
    BuildRound(c.scene);
    EXPECT_FLOAT_EQ(Player::curHp, 100);
    EXPECT_FLOAT_EQ(Player::maxHp, c.maxAfter);
    EXPECT_EQ(displayCalls, 1);
    EXPECT_TRUE(Player::move_Android);
    EXPECT_FALSE(Player::hasMove || Player::hasShoot || Player::hasShootWindow);
    EXPECT_FLOAT_EQ(Player::moveSpeed, player->speed);
    ASSERT_TRUE(player->asource);
    EXPECT_FLOAT_EQ(player->asource->volume, 0.2f);
    EXPECT_EQ(hero->name, "Player");
    EXPECT_EQ(hero->tag, "Player");
  }
}

TEST_F(PlayerTest, KeysMoveThePointerAimsAndTheButtonFires) {
  BuildRound();
  Player::SelectScheme(ControlScheme::Desktop);
  // Without this, damping would slow the body during the step and the exact speeds below would not
  // hold.
  Body()->SetLinearDamping(0);
  const float s = Player::moveSpeed;
  struct Case {
    std::vector<KeyCode> keys;
    Vector2 before, after;
  } cases[] = {
      {{KeyCode::W}, {0, 0}, {0, s}},
      {{KeyCode::W, KeyCode::S}, {40, 0}, {30, -0.75f * s}},  // S wins, both axes scaled
      {{KeyCode::A, KeyCode::D}, {0, 0}, {0.75f * s, 0}},
      {{KeyCode::W, KeyCode::D}, {0, 0}, {0.75f * s, 0.75f * s}},
      {{}, {12, -7}, {12, -7}},  // untouched: the body keeps its velocity
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys.size());
    // Each case sets its own starting velocity, since the body keeps its speed when no key is
    // down. With W and S held, x goes from 40 to 40 * 0.75 = 30, so the scaling also applies to an
    // axis that no key drives.
    Body()->SetVelocity(c.before);
    Frame([&] {
      for (KeyCode k : c.keys) Input::KeyEvent(k, true);
    });
    EXPECT_NEAR(Body()->velocity().x, c.after.x, 1e-3);
    EXPECT_NEAR(Body()->velocity().y, c.after.y, 1e-3);
    // The keys are let go in a frame of their own, or they would still count as held in the next
    // case.
    Frame([&] {
      for (KeyCode k : c.keys) Input::KeyEvent(k, false);
    });
  }
  // The pointer to the right of the hero turns it to -90 degrees, straight below to 180.
  Body()->SetVelocity({0, 0});
  Frame();  // the camera catches up with the hero
  Vector2 me = camera->WorldToScreenPoint(hero->transform()->position2D());
  // The target is an offset from the hero's current screen point, so the expected angle does not
  // depend on where the camera stands. Screen y grows upwards, so -200 is below the hero.
  Frame([&] { Input::MouseMoveEvent(me + Vector2{200, 0}); });
  EXPECT_NEAR(Facing(), -90, 1e-3);
  me = camera->WorldToScreenPoint(hero->transform()->position2D());
  Frame([&] { Input::MouseMoveEvent(me + Vector2{0, -200}); });
  EXPECT_NEAR(std::fabs(Facing()), 180, 1e-3);
  // The camera follows.
  EXPECT_FLOAT_EQ(camera->transform()->position().x, hero->transform()->position().x);
  EXPECT_FLOAT_EQ(camera->transform()->position().z, -10);

  GunController* rifle = Pick(TypeWeapon::Rifle, 2);
  // The shot leaves in the same frame as the press: one round of 25 is gone and one projectile
  // exists.
  Frame([] { Input::MouseButtonEvent(0, true); });
  EXPECT_EQ(rifle->ammo_inMagazine, 24);
  EXPECT_EQ(Projectiles(), 1);
  Frame([] { Input::MouseButtonEvent(0, false); });
  Frames(10);
  EXPECT_EQ(rifle->ammo_inMagazine, 24);
}

TEST_F(PlayerTest, TwoSticksMoveAimAndFireThroughTheTouchZones) {
  BuildRound();
  GameObject* moveZone =
      Zone("StickMove", {0, 0}, {250, 250}, {300, 300}, true, false, false, true);
  GameObject* aimZone =
      Zone("StickRotate", {1, 0}, {-250, 250}, {300, 300}, false, true, false, true);
  // The fixture builds no display, so the sticks are handed to the hero here.
  player->moveStick = moveZone->GetComponent<engine::Joystick>();
  player->aimStick = aimZone->GetComponent<engine::Joystick>();
  Frame();
  ASSERT_TRUE(Player::move_Android);
  GunController* rifle = Pick(TypeWeapon::Rifle, 2);
  Body()->SetLinearDamping(0);

  // Move stick pushed up past its rim (finger 0), aim stick pushed right (finger 1).
  Frame([&] {
    // The touches begin half a radius from the centre, inside the zones, so that each finger is
    // bound to its own stick before it is dragged outside.
    Input::TouchEvent(0, TouchPhase::Began, Centre(moveZone) + Vector2{0, Radius(moveZone) / 2});
    Input::TouchEvent(1, TouchPhase::Began, Centre(aimZone) + Vector2{Radius(aimZone) / 2, 0});
  });
  Frame([&] {
    // Two radii from the centre is well past the rim, yet the speed checked below is exactly
    // moveSpeed: a longer pull does not make the hero faster.
    Input::TouchEvent(0, TouchPhase::Moved, Centre(moveZone) + Vector2{0, Radius(moveZone) * 2});
    Input::TouchEvent(1, TouchPhase::Moved, Centre(aimZone) + Vector2{Radius(aimZone) * 2, 0});
  });
  EXPECT_TRUE(Player::hasMove);
  EXPECT_TRUE(Player::hasShoot);
  // The flags are already set by the moves; this further frame lets the hero act on them before
  // speed, facing and ammunition are read.
  Frame();
  EXPECT_NEAR(Body()->velocity().y, Player::moveSpeed, 1e-3);
  EXPECT_NEAR(Body()->velocity().x, 0, 1e-3);
  EXPECT_NEAR(Facing(), -90, 1e-3);
  EXPECT_LT(rifle->ammo_inMagazine, 25);

  // Letting go of the aim stick stops the fire and keeps the last aim.
  int left = rifle->ammo_inMagazine;
  // The finger lifts where it last was, so the release itself brings no new aim direction.
  Frame([&] {
    Input::TouchEvent(1, TouchPhase::Ended, Centre(aimZone) + Vector2{Radius(aimZone) * 2, 0});
  });
  EXPECT_FALSE(Player::hasShoot);
  Frames(10);
  EXPECT_EQ(rifle->ammo_inMagazine, left);
  EXPECT_NEAR(Facing(), -90, 1e-3);
}

TEST_F(PlayerTest, StickAndWindowAimAtTheFiringTouch) {
  BuildRound();
  GameObject* moveZone =
      Zone("StickMove", {0, 0}, {250, 250}, {300, 300}, true, false, false, true);
  GameObject* window =
      Zone("FireWindow", {1, 0.5f}, {-400, 0}, {800, 1080}, false, false, true, false);
  player->moveStick = moveZone->GetComponent<engine::Joystick>();
  Frame();
  Player::SelectScheme(ControlScheme::StickAndWindow);
  GunController* rifle = Pick(TypeWeapon::Rifle, 2);
  Vector2 me = camera->WorldToScreenPoint(hero->transform()->position2D());
  Vector2 inWindow = Centre(window);
  // The hero has to stand left of the touch, or a level touch would not mean a facing of -90.
  ASSERT_GT(inWindow.x, me.x);

  // Window alone: its touch is the first; the hero faces it and fires.
  Frame([&] { Input::TouchEvent(0, TouchPhase::Began, {inWindow.x, me.y}); });
  EXPECT_TRUE(Player::hasShootWindow);
  EXPECT_TRUE(Player::bFireFirst);
  Frame();
  EXPECT_NEAR(Facing(), -90, 1e-2);
  EXPECT_LT(rifle->ammo_inMagazine, 25);
  // Touch 0 is released so that the next part can give it to the stick and make the window's touch
  // the second one.
  Frame([&] { Input::TouchEvent(0, TouchPhase::Ended, {inWindow.x, me.y}); });

  // Stick held first (touch 0), then the window (touch 1): the aim follows touch 1.
  Frame([&] { Input::TouchEvent(0, TouchPhase::Began, Centre(moveZone)); });
  Frame([&] { Input::TouchEvent(1, TouchPhase::Began, {inWindow.x, me.y - 300}); });
  EXPECT_TRUE(Player::hasMove);
  EXPECT_FALSE(Player::bFireFirst);
  Frame();
  // atan2 measures from the right and the hero's zero is up, hence the 90 taken off. A touch 300
  // right and 300 below would give -45 - 90 = -135.
  float expected =
      engine::WrapAngle(std::atan2(-300.0f, inWindow.x - me.x) * engine::kRad2Deg - 90);
  EXPECT_NEAR(Facing(), expected, 0.05);
  // The window let go: the last aim stays.
  Frame([&] { Input::TouchEvent(1, TouchPhase::Ended, {inWindow.x, me.y - 300}); });
  Frames(3);
  EXPECT_NEAR(Facing(), expected, 0.05);
}

TEST_F(PlayerTest, OnlyEnemiesAndBarrelsHurtAndTheKillingHitEndsTheRoundOnce) {
  BuildRound();
  int endScreens = 0;
  RoundDisplay::DrawEndGame = [&] { ++endScreens; };
  engine::LogCapture log;
  struct Case {
    const char* author;
    float value, hpAfter;
  } cases[] = {{"Tower", 30, 100}, {"Player", 30, 100}, {"Enemy", 30, 70}, {"Barrel", 25, 45}};
  // Damage adds up over the cases: Tower and Player leave 100, Enemy takes it to 70 and Barrel to
  // 45.
  for (const Case& c : cases) {
    player->TakeDamage(Damage(c.value, "Physics", c.author));
    EXPECT_FLOAT_EQ(Player::curHp, c.hpAfter) << c.author;
  }
  EXPECT_FALSE(SetupGame::GameLose);
  // 150 against the 45 left would give -105; health stops at 0 instead.
  player->TakeDamage(Damage(150, "Physics", "Enemy"));
  EXPECT_FLOAT_EQ(Player::curHp, 0);
  EXPECT_TRUE(SetupGame::GameLose);
  EXPECT_EQ(endScreens, 1);
  // A hit on a hero already at 0 must not open the end screen again.
  player->TakeDamage(Damage(25, "Physics", "Barrel"));
  EXPECT_FLOAT_EQ(Player::curHp, 0);
  EXPECT_EQ(endScreens, 1);
  // Info messages minus the lines with other text leaves the number of end messages: 3 info lines
  // with 2 others give 1. The sum works only while the captured lines are all info lines.
  EXPECT_EQ(
      log.Messages(engine::LogLevel::Info).size() -
          std::count_if(log.Lines().begin(), log.Lines().end(),
                        [](const engine::LogLine& l) { return l.message != "Show end game UI"; }),
      1u);
  // A lost round freezes the hero: no movement, no turn.
  Player::SelectScheme(ControlScheme::Desktop);
  float facing = Facing();
  // Either input would show in a running round: D would push the hero right, and the pointer in
  // the screen's bottom left corner would turn it.
  Frame([] {
    Input::KeyEvent(KeyCode::D, true);
    Input::MouseMoveEvent({0, 0});
  });
  EXPECT_FLOAT_EQ(Facing(), facing);
  EXPECT_NEAR(Body()->velocity().x, 0, 1e-3);
}

TEST_F(PlayerTest, HealsThatDoNotFitWholeAreRefused) {
  struct Case {
    float hp, max, heal;
    bool given;
    float after;
  } cases[] = {{90, 100, 20, false, 90},
               {90, 100, 10, true, 100},
               {100, 200, 100, true, 200},
               {50, 100, 0, true, 50}};
  // GiveHp works on static health, so no hero is built. 90 + 20 passes 100 and is refused outright
  // rather than topped up to the limit, 90 + 10 lands on it and is given, and a heal of 0 counts
  // as given.
  for (const Case& c : cases) {
    Player::curHp = c.hp;
    Player::maxHp = c.max;
    EXPECT_EQ(Player::GiveHp(c.heal), c.given);
    EXPECT_FLOAT_EQ(Player::curHp, c.after);
  }
}

namespace {
// A listener that only counts. The signal carries no direction, so entering and leaving each add
// one, and the trigger's PlayerInTrigger tells them apart.
struct Roof : engine::Component, ISignal {
  int signals = 0;
  void Signal() override { ++signals; }
};
}  // namespace

TEST_F(PlayerTest, TriggerZoneTellsItsListenerWhenTheHeroComesAndGoes) {
  BuildRound();
  GameObject* zone = engine::NewObject("HouseZone");
  zone->transform()->SetPosition(Vector2{100, 0});
  zone->AddComponent<engine::CircleCollider2D>(10.0f)->SetTrigger(true);
  auto* trigger = zone->AddComponent<TriggerPlayer>();
  auto* roof = zone->AddComponent<Roof>();
  trigger->SetPlayerColision(roof);
  GameObject* stranger = engine::NewObject("Crate");
  // The crate has a body and a collider and sits at the zone's centre, so it does overlap the
  // trigger; the count staying at 0 shows that the zone picks out the hero.
  stranger->AddComponent<engine::Rigidbody2D>();
  stranger->AddComponent<engine::CircleCollider2D>(3.0f);
  stranger->transform()->SetPosition(Vector2{100, 0});
  Frames(2);
  EXPECT_EQ(roof->signals, 0);
  hero->transform()->SetPosition(Vector2{100, 0});
  Frames(2);
  EXPECT_TRUE(trigger->PlayerInTrigger);
  EXPECT_EQ(roof->signals, 1);
  hero->transform()->SetPosition(Vector2{-100, 0});
  Frames(2);
  EXPECT_FALSE(trigger->PlayerInTrigger);
  EXPECT_EQ(roof->signals, 2);
  // The trigger was given this listener and is never told that it goes. The hero's next entry must
  // still update the flag without calling it, and roof must not be read from here on.
  engine::Destroy(roof);
  hero->transform()->SetPosition(Vector2{100, 0});
  Frames(2);
  EXPECT_TRUE(trigger->PlayerInTrigger);  // a listener that is gone is not told
}
