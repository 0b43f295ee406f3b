// A notch: with the screen's safe area inset, the display keeps the floors and everything it
// pins to the edges moves inside the safe area.
#include "defense/DefenseBaseScene.h"
#include "platform/render/RectTransform.h"
#include "screens/round/UIGame.h"
#include "tests/phone/PhoneFixture.h"

using namespace phone_test;

namespace {
class SafeArea : public PhoneFixture {};
}  // namespace

TEST_F(SafeArea, TheDefenseDisplayStaysInsideTheSafeArea) {
  RegisterMapDefenseBaseScene();
  Load("MapDefenseBase");
  UIGame* hud = UIGame::Instance();
  ASSERT_NE(hud, nullptr);
  hud->Move_Android();
  const engine::Screen::Insets notch{60, 20, 60, 0};  // pixels at 800x360
  engine::Screen::SetSafeInsets(notch);
  engine::Screen::SetSize(800, 360);
  Frame();
  std::vector<std::string> problems = engine::ui::CheckLayout();
  EXPECT_TRUE(problems.empty()) << problems.size() << " problems, first: " << problems.front();
  engine::Rect safe{notch.left, notch.bottom, 800 - notch.left - notch.right,
                    360 - notch.bottom - notch.top};
  for (const char* path : {"SafeArea/StickMove", "SafeArea/StickRotate", "UIGame/Pause",
                           "UIGame/Health", "SafeArea/WeaponBar", "SafeArea/AmmoPools"}) {
    engine::GameObject* go = engine::Find("Canvas")->FindChild(path);
    ASSERT_NE(go, nullptr) << path;
    engine::Rect r = go->GetComponent<engine::RectTransform>()->ScreenRect();
    EXPECT_GE(r.x, safe.x - 0.5f) << path;
    EXPECT_GE(r.y, safe.y - 0.5f) << path;
    EXPECT_LE(r.xMax(), safe.xMax() + 0.5f) << path;
    EXPECT_LE(r.yMax(), safe.yMax() + 0.5f) << path;
  }
}
