#pragma once
// A headless presentation (offscreen frame, dummy audio) and helpers that feed input through the
// same calls window events use, then run one frame of the game.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Graphics.h"
#include "platform/render/Input.h"
#include "platform/render/Presentation.h"
#include "platform/render/Screen.h"
#include "platform/render/UIFactory.h"

class RenderTest : public ::testing::Test {
 protected:
  // 960x540: half the reference height, so layout units are 0.5 pixel.
  static constexpr int kWidth = 960, kHeight = 540;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Runtime::Get().Reset();
    engine::AppOptions o;
    o.headless = true;
    o.steps = 0;
    o.width = kWidth;
    o.height = kHeight;
    std::string error;
    presentation_ = std::make_unique<engine::Presentation>();
    ASSERT_TRUE(presentation_->Start(o, error)) << error;
  }

  void TearDown() override {
    engine::Runtime::Get().Reset();
    presentation_->Shutdown();
    engine::Input::Reset();
    engine::EventSystem::Get().Reset();
  }

  // One frame: input fed after the frame's input reset, routed to the UI, then the game steps.
  void Frame(const std::function<void()>& input = {}) {
    engine::Input::BeginFrame();
    if (input) input();
    engine::EventSystem::Get().Process();
    engine::Runtime::Get().Step();
  }
  void Tap(engine::Vector2 p, int finger = 0) {
    Frame([&] { engine::Input::TouchEvent(finger, engine::TouchPhase::Began, p); });
    Frame([&] { engine::Input::TouchEvent(finger, engine::TouchPhase::Ended, p); });
  }
  static engine::Vector2 Center(engine::Component* c) {
    return c->gameObject()->GetComponent<engine::RectTransform>()->ScreenRect().center();
  }

 public:
  // A scratch file name of this process, so parallel test runs never share one.
  static std::string TempPath(const std::string& name) {
    return (std::filesystem::temp_directory_path() / (std::to_string(getpid()) + "-" + name))
        .string();
  }

 protected:
  std::unique_ptr<engine::Presentation> presentation_;
};
