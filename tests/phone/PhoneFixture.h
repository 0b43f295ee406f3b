#pragma once
// The real scenes as a phone meets them, at the four screen shapes a phone game must hold: a wide
// phone (800x360 and 2400x1080), a 16:9 window and a 4:3 tablet. A fresh account per test, and
// frames fed with input as the presentation feeds them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "inventory/DataUser.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/prefs/Prefs.h"
#include "platform/render/AppLifecycle.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Input.h"
#include "platform/render/LayoutCheck.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Screen.h"
#include "tests/support/RoundReset.h"
#include "tests/support/ScratchPrefs.h"

namespace phone_test {

struct Shape {
  int w, h;
};
inline const Shape kShapes[] = {{800, 360}, {1280, 720}, {2400, 1080}, {1024, 768}};

class PhoneFixture : public ::testing::Test {
 protected:
  testsupport::ScratchPrefs prefs;

  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(prefs.Open("gh_phone_"));
    Clean();
    engine::Random::Seed(3);
  }
  void TearDown() override {
    Clean();
    prefs.Close();
  }
  static void Clean() {
    testsupport::ResetRound();
    engine::Screen::ResetForTests();
    engine::Input::Reset();
    engine::Input::NoteTouchDevice(false);
    engine::EventSystem::Get().Reset();
    engine::AppLifecycle::ResetForTests();
  }
  // The program run ends and a new one opens the same save.
  void Restart() {
    std::string dir = engine::Prefs::DataDir();
    Clean();
    engine::Prefs::Close();
    ASSERT_TRUE(engine::Prefs::Open(dir));
  }
  // One frame: input fed after the frame's input reset, routed to the UI, then the game steps.
  static void Frame(const std::function<void()>& input = {}) {
    engine::Input::BeginFrame();
    if (input) input();
    engine::EventSystem::Get().Process();
    engine::Runtime::Get().Step();
  }
  static void Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
  }
  static void Tap(engine::GameObject* go) {
    ASSERT_NE(go, nullptr);
    engine::Vector2 p = go->GetComponent<engine::RectTransform>()->ScreenRect().center();
    Frame([&] { engine::Input::TouchEvent(0, engine::TouchPhase::Began, p); });
    Frame([&] { engine::Input::TouchEvent(0, engine::TouchPhase::Ended, p); });
  }
  static void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    Frames(2);
  }
  // The check at every shape, for what `show` puts on the screen (called once per shape).
  static void CheckAllShapes(const std::string& what, const std::function<void()>& show) {
    for (const Shape& s : kShapes) {
      engine::Screen::SetSize(s.w, s.h);
      show();
      Frame();
      std::vector<std::string> problems = engine::ui::CheckLayout();
      std::string all;
      for (const std::string& p : problems) all += "\n  " + p;
      EXPECT_TRUE(problems.empty()) << what << " at " << s.w << "x" << s.h << ":" << all;
    }
  }
};

}  // namespace phone_test
