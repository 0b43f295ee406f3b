// A touch anywhere on a stick reaches it, in every control scheme and at every screen shape: its
// centre and each quarter of its ring. In the stick-and-window scheme the window takes the right
// hand's touch.
#include <string>

#include "combat/Player.h"
#include "defense/DefenseBaseScene.h"
#include "platform/render/Joystick.h"
#include "platform/render/RectTransform.h"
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
    for (const Shape& s : kShapes) {
      engine::Screen::SetSize(s.w, s.h);
      std::string where =
          std::string(scene) + " " + std::to_string(s.w) + "x" + std::to_string(s.h);
      hud->Move_Android();
      Frame();
      for (Vector2 p : PointsOf(hud->StickMove.get()))
        EXPECT_TRUE(PressReaches(p, [] { return Player::hasMove; }))
            << where << " two sticks, move stick at " << p.x << "," << p.y;
      for (Vector2 p : PointsOf(hud->StickRotate.get()))
        EXPECT_TRUE(PressReaches(p, [] { return Player::hasShoot; }))
            << where << " two sticks, aim stick at " << p.x << "," << p.y;
      hud->Move_Android2();
      Frame();
      for (Vector2 p : PointsOf(hud->StickMove.get()))
        EXPECT_TRUE(PressReaches(p, [] { return Player::hasMove; }))
            << where << " one stick, move stick at " << p.x << "," << p.y;
      // Where the aim stick was, the fire window takes the touch.
      for (Vector2 p : PointsOf(hud->StickRotate.get()))
        EXPECT_TRUE(PressReaches(p, [] { return Player::hasShootWindow; }))
            << where << " one stick, fire window at " << p.x << "," << p.y;
      // The keys scheme shows no stick: nothing on screen takes a touch meant for one.
      hud->Move_Desktop();
      Frame();
      EXPECT_FALSE(hud->StickMove->activeSelf());
      EXPECT_FALSE(hud->StickRotate->activeSelf());
    }
  }
}
