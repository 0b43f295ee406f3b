// A touch anywhere on a stick reaches it, in every control scheme and at every screen shape, in
// the single-player and the online rounds: its centre and each quarter of its ring. In the
// stick-and-window scheme the window takes the right hand's touch.
#include <string>

#include "combat/Player.h"
#include "defense/DefenseBaseScene.h"
#include "foundation/GameClick.h"
#include "online/MapWavesScene.h"
#include "platform/render/Joystick.h"
#include "platform/render/RectTransform.h"
#include "screens/round/MP_UIGame.h"
#include "screens/round/UIGame.h"
#include "survival/MapSurvivalScene.h"
#include "tests/phone/PhoneFixture.h"

using namespace phone_test;
using engine::Vector2;

namespace {

class StickReach : public PhoneFixture {
 protected:
  // Presses at p, returns what held reports while the finger is down, then lets go.
  template <class Held>
  bool PressReaches(Vector2 p, Held held) {
    Frame([&] { engine::Input::TouchEvent(0, engine::TouchPhase::Began, p); });
    bool reached = held();
    Frame([&] { engine::Input::TouchEvent(0, engine::TouchPhase::Ended, p); });
    return reached;
  }
  // Every stick point in the two stick schemes at every shape, and no stick in the keys scheme:
  // move, shoot and window say whether the display's player holds what the touch should reach.
  template <class Hud, class Move, class Shoot, class Window>
  void EverySchemeAndShape(const std::string& scene, Hud& hud, Move move, Shoot shoot,
                           Window window) {
    for (const Shape& s : kShapes) {
      engine::Screen::SetSize(s.w, s.h);
      std::string where = scene + " " + std::to_string(s.w) + "x" + std::to_string(s.h);
      hud.Move_Android();
      Frame();
      for (Vector2 p : PointsOf(hud.StickMove.get()))
        EXPECT_TRUE(PressReaches(p, move))
            << where << " two sticks, move stick at " << p.x << "," << p.y;
      for (Vector2 p : PointsOf(hud.StickRotate.get()))
        EXPECT_TRUE(PressReaches(p, shoot))
            << where << " two sticks, aim stick at " << p.x << "," << p.y;
      hud.Move_Android2();
      Frame();
      for (Vector2 p : PointsOf(hud.StickMove.get()))
        EXPECT_TRUE(PressReaches(p, move))
            << where << " one stick, move stick at " << p.x << "," << p.y;
      // Where the aim stick was, the fire window takes the touch.
      for (Vector2 p : PointsOf(hud.StickRotate.get()))
        EXPECT_TRUE(PressReaches(p, window))
            << where << " one stick, fire window at " << p.x << "," << p.y;
      // The keys scheme shows no stick: nothing on screen takes a touch meant for one.
      hud.Move_Desktop();
      Frame();
      EXPECT_FALSE(hud.StickMove->activeSelf());
      EXPECT_FALSE(hud.StickRotate->activeSelf());
    }
  }
  // The centre and a point in each quarter of the ring, half way out.
  static std::vector<Vector2> PointsOf(engine::GameObject* stick) {
    engine::Rect r = stick->GetComponent<engine::RectTransform>()->ScreenRect();
    Vector2 c = r.center();
    float d = r.width * 0.5f * 0.6f * 0.7071f;
    return {c, c + Vector2{d, d}, c + Vector2{-d, d}, c + Vector2{-d, -d}, c + Vector2{d, -d}};
  }
};

}  // namespace

TEST_F(StickReach, EveryStickPointReachesItsStickInEveryScheme) {
  RegisterMapDefenseBaseScene();
  RegisterMapSurvivalScene();
  for (const char* scene : {"MapDefenseBase", "MapSurvival"}) {
    Load(scene);
    UIGame* hud = UIGame::Instance();
    ASSERT_NE(hud, nullptr);
    EverySchemeAndShape(
        scene, *hud, [] { return Player::hasMove; }, [] { return Player::hasShoot; },
        [] { return Player::hasShootWindow; });
  }
}

namespace {
// The online player's held flags, as the touch zones write them.
class HeldFlags : public engine::Component, public IHeldInput {
 public:
  bool move = false, shoot = false, window = false, first = false;
  bool& HeldMove() override { return move; }
  bool& HeldShoot() override { return shoot; }
  bool& HeldShootWindow() override { return window; }
  bool& HeldFireFirst() override { return first; }
};
}  // namespace

TEST_F(StickReach, EveryStickPointReachesItsStickOnline) {
  RegisterMapWavesScene();
  Load("MapWaves");
  auto* hud = engine::FindObjectOfType<MP_UIGame>();
  ASSERT_NE(hud, nullptr);
  // The own player as the room would make it: the zones write its flags.
  auto* held = engine::NewObject("OwnPlayer")->AddComponent<HeldFlags>();
  for (GameClick* zone : engine::FindObjectsOfType<GameClick>(true))
    zone->MPPlayers = held->gameObject();
  EverySchemeAndShape(
      "MapWaves", *hud, [held] { return held->move; }, [held] { return held->shoot; },
      [held] { return held->window; });
}
