#pragma once
// The real scenes at the four screen shapes a phone game must hold: a wide phone (800x360 and
// 2400x1080), a 16:9 window and a 4:3 tablet. A fresh account per test.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "inventory/DataUser.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Input.h"
#include "platform/render/LayoutCheck.h"
#include "platform/render/Screen.h"
#include "tests/support/RoundReset.h"
#include "tests/support/ScratchPrefs.h"

namespace layout_test {

struct Shape {
  int w, h;
};
inline const Shape kShapes[] = {{800, 360}, {1280, 720}, {2400, 1080}, {1024, 768}};

class LayoutFixture : public ::testing::Test {
 protected:
  testsupport::ScratchPrefs prefs;

  void SetUp() override {
    engine::Log::SetStderr(false);
    ASSERT_TRUE(prefs.Open("gh_layout_"));
    testsupport::ResetRound();
    engine::Input::Reset();
    engine::EventSystem::Get().Reset();
    engine::Random::Seed(3);
  }
  void TearDown() override {
    testsupport::ResetRound();
    engine::Screen::ResetForTests();
    engine::Input::Reset();
    engine::EventSystem::Get().Reset();
    prefs.Close();
  }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) engine::Runtime::Get().Step();
  }
  static void Load(const std::string& scene) {
    ASSERT_TRUE(engine::SceneManager::LoadSceneNow(scene));
    Steps(2);
  }
  // The check at every shape, for what `show` puts on the screen (called once per shape).
  static void CheckAllShapes(const std::string& what, const std::function<void()>& show) {
    for (const Shape& s : kShapes) {
      engine::Screen::SetSize(s.w, s.h);
      show();
      Steps(1);
      std::vector<std::string> problems = engine::ui::CheckLayout();
      std::string all;
      for (const std::string& p : problems) all += "\n  " + p;
      EXPECT_TRUE(problems.empty()) << what << " at " << s.w << "x" << s.h << ":" << all;
    }
  }
};

}  // namespace layout_test
