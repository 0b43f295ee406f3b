#pragma once
// The window, drawing, input and sound layer of the run loop. Windowed: a resizable window
// (1280x720 unless asked otherwise, or the desktop with --fullscreen), every frame drawn and
// paced to the frame-rate target. Headless: an offscreen frame of the same size, drawn only for
// the frames a screenshot is taken of, and no sound. Both run --script and --screenshot.
#include <chrono>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/Application.h"
#include "platform/render/InputScript.h"

namespace engine {

class Presentation : public IPresentation {
 public:
  bool Start(const AppOptions& options, std::string& error) override;
  void Shutdown() override;
  void BeforeFrame(long long step) override;
  void AfterFrame(long long step) override;
  bool QuitRequested() const override { return quit_; }
  float FrameDelta() override;

  // Takes a screenshot at the end of the current step.
  void RequestScreenshot(const std::string& path) { shots_.push_back(path); }

 private:
  void PumpWindowEvents();
  void Capture();
  AppOptions options_;
  InputScript script_;
  bool has_script_ = false;
  bool quit_ = false;
  bool started_ = false;
  std::vector<std::string> shots_;
  std::unordered_map<long long, int> fingers_;  // SDL finger -> touch index
  std::chrono::steady_clock::time_point last_frame_{};
  bool first_frame_ = true;
};

// Makes the run loop use Presentation.
void InstallPresentation();

}  // namespace engine
