#pragma once
// The game's run loop and command line, shared by the desktop main and the Android entry.
//
//   grimhold [--scene NAME] [--fullscreen] ...        play in a window
//   grimhold --headless --scene NAME --steps N [--seed S] [--data-dir D] [--log F]
//            [--script F] [--screenshot F --at-step N] [extra flags registered by the game]
//
// Headless runs step exactly one fixed step per frame, as fast as they can, with no window and
// no audio, and exit 0 after N steps; 2 on bad arguments.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

struct AppOptions {
  bool headless = false;
  std::string scene;
  long long steps = -1;  // -1: until quit
  bool has_seed = false;
  uint64_t seed = 0;
  std::string data_dir;
  std::string log_file;
  std::string script;
  std::string screenshot;
  long long screenshot_at_step = -1;
  bool fullscreen = false;
  int width = 1280;
  int height = 720;
  std::map<std::string, std::string> extra;  // game flags: name (without --) -> value ("" if none)
  bool Has(const std::string& flag) const { return extra.count(flag) > 0; }
  std::string Get(const std::string& flag) const {
    auto it = extra.find(flag);
    return it == extra.end() ? "" : it->second;
  }
};

// What the window, renderer, input and audio layer does for the loop. Headless runs get one
// drawing to an offscreen target when the layer is installed.
class IPresentation {
 public:
  virtual ~IPresentation() = default;
  // False with a one-line reason when it cannot start (no display, ...).
  virtual bool Start(const AppOptions& options, std::string& error) = 0;
  virtual void Shutdown() = 0;
  // Before each frame of the loop: scripted input for this step (headless) or window events.
  virtual void BeforeFrame(long long step) = 0;
  // After each frame: drawing, scheduled screenshots.
  virtual void AfterFrame(long long step) = 0;
  virtual bool QuitRequested() const = 0;
  // Seconds since the last frame, for the windowed loop.
  virtual float FrameDelta() = 0;
};

class Application {
 public:
  using PresentationFactory = std::function<std::unique_ptr<IPresentation>()>;
  using Hook = std::function<void(const AppOptions&)>;

  // A flag of the game's own, e.g. AddFlag("bot", true, "--bot KIND  play with a bot").
  static void AddFlag(const std::string& name, bool takes_value, const std::string& help);
  // More forms of the command line for the usage text, whole lines ending in '\n'.
  static void AddUsageLines(const std::string& lines);
  static void SetPresentationFactory(PresentationFactory factory);
  // Called after the first scene is requested and before the loop.
  static void AddStartHook(Hook hook);
  // Called after the loop; may print the run's summary line.
  static void AddExitHook(Hook hook);
  static void SetDefaultScene(const std::string& name);

  // Parses arguments into options; false with a message on bad input.
  static bool Parse(const std::vector<std::string>& args, AppOptions& out, std::string& error);
  static std::string Usage();
  // The whole run; returns the process exit code.
  static int Run(const std::vector<std::string>& args);
  static const AppOptions& Options();
  static void RequestQuit();
};

}  // namespace engine
