/*
 * Reads the command line, sets up the process and drives the main loop. Flags, hooks, the
 * presentation factory and the default scene are registered into one shared AppState, which Run
 * then reads, so registration has to come before Run. Run checks its input and opens the log,
 * seeds the random numbers, starts the presentation, calls the start hooks and loads the scene,
 * then advances the runtime until the steps run out or a quit is asked for. A setup error returns
 * 2 before any hook runs; a normal end returns 0.
 */
#include "platform/core/Application.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <iostream>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
struct FlagDef {
  bool takes_value;
  std::string help;
};
struct AppState {
  std::map<std::string, FlagDef> flags;
  Application::PresentationFactory factory;
  std::vector<Application::Hook> start_hooks, exit_hooks;
  std::string usage_lines;
  std::string default_scene = "Grass";
  AppOptions options;
  bool quit = false;
};
// Built on first use, so registration from static initialisers works whatever order they run in.
AppState& A() {
  static AppState a;
  return a;
}

// The whole text must be a number: "12x", an empty string and an out-of-range value all fail.
bool ParseInt(const std::string& s, long long& out) {
  auto res = std::from_chars(s.data(), s.data() + s.size(), out);
  return res.ec == std::errc() && res.ptr == s.data() + s.size();
}
}  // namespace

// The name is given without its leading dashes, which Parse strips before the lookup. Registering
// a name again replaces the earlier entry.
void Application::AddFlag(const std::string& name, bool takes_value, const std::string& help) {
  A().flags[name] = {takes_value, help};
}
void Application::SetPresentationFactory(PresentationFactory f) { A().factory = std::move(f); }
void Application::AddStartHook(Hook h) { A().start_hooks.push_back(std::move(h)); }
void Application::AddExitHook(Hook h) { A().exit_hooks.push_back(std::move(h)); }
void Application::AddUsageLines(const std::string& lines) { A().usage_lines += lines; }
void Application::SetDefaultScene(const std::string& name) { A().default_scene = name; }
const AppOptions& Application::Options() { return A().options; }
// Only sets a flag; Run tests it around each step, so a step under way is finished first.
void Application::RequestQuit() { A().quit = true; }

std::string Application::Usage() {
  std::string u =
      "usage: grimhold [--scene NAME] [--fullscreen] [--width W --height H] [--seed S]\n"
      "                [--data-dir DIR] [--log FILE]\n"
      "       grimhold --headless --scene NAME --steps N [--seed S] [--data-dir DIR] [--log FILE]\n"
      "                [--script FILE] [--screenshot FILE --at-step N]\n"
      "       grimhold prefs dump|get|set|delete ... [--data-dir DIR]\n"
      "       grimhold analytics [--data-dir DIR]\n";
  u += A().usage_lines;
  for (auto& [name, def] : A().flags) u += "  " + def.help + "\n";
  return u;
}

// Starts from default options and stops at the first bad argument with error set, so o may be
// partly filled on failure. When an option is repeated, the last value wins.
bool Application::Parse(const std::vector<std::string>& args, AppOptions& o, std::string& error) {
  o = AppOptions{};
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument as it stands, even one that begins with dashes, and moves i past it
    // so the loop does not read it again.
    auto value = [&](std::string& out) {
      if (i + 1 >= args.size()) {
        error = "missing value for " + a;
        return false;
      }
      out = args[++i];
      return true;
    };
    auto number = [&](long long& out, long long min) {
      std::string v;
      if (!value(v)) return false;
      if (!ParseInt(v, out) || out < min) {
        error = "bad number for " + a + ": " + v;
        return false;
      }
      return true;
    };
    long long n = 0;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--fullscreen") {
      o.fullscreen = true;
    } else if (a == "--scene") {
      if (!value(o.scene)) return false;
    } else if (a == "--steps") {
      if (!number(o.steps, 0)) return false;
    } else if (a == "--seed") {
      if (!number(n, 0)) return false;
      o.seed = static_cast<uint64_t>(n);
      o.has_seed = true;
    } else if (a == "--data-dir") {
      if (!value(o.data_dir)) return false;
    } else if (a == "--log") {
      if (!value(o.log_file)) return false;
    } else if (a == "--script") {
      if (!value(o.script)) return false;
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return false;
    } else if (a == "--at-step") {
      if (!number(o.screenshot_at_step, 0)) return false;
    } else if (a == "--width") {
      if (!number(n, 64)) return false;
      o.width = static_cast<int>(n);
    } else if (a == "--height") {
      if (!number(n, 64)) return false;
      o.height = static_cast<int>(n);
    } else if (a.rfind("--", 0) == 0 && A().flags.count(a.substr(2))) {
      // Built-in options are matched first, so a registered flag of the same name is not reached.
      // A flag without a value is stored with an empty string; its presence in extra is the
      // signal.
      std::string name = a.substr(2), v;
      if (A().flags[name].takes_value && !value(v)) return false;
      o.extra[name] = v;
    } else {
      error = "unknown argument: " + a;
      return false;
    }
  }
  // A negative count stands for "not given", since the parser accepts only 0 and up. Without a
  // window nothing else is sure to end the loop, so headless runs must name a count.
  if (o.headless && o.steps < 0) {
    error = "--headless needs --steps N";
    return false;
  }
  if (!o.screenshot.empty() && o.screenshot_at_step < 0) {
    error = "--screenshot needs --at-step N";
    return false;
  }
  return true;
}

int Application::Run(const std::vector<std::string>& args) {
  AppState& st = A();
  std::string error;
  if (!Parse(args, st.options, error)) {
    std::cerr << "grimhold: " << error << "\n" << Usage();
    return 2;
  }
  AppOptions& o = st.options;
  if (o.scene.empty()) o.scene = st.default_scene;
  if (!SceneManager::IsRegistered(o.scene)) {
    std::cerr << "grimhold: unknown scene '" << o.scene << "'; known scenes:";
    for (auto& n : SceneManager::RegisteredNames()) std::cerr << " " << n;
    std::cerr << "\n";
    return 2;
  }
  if (!o.log_file.empty() && !Log::OpenFile(o.log_file)) {
    std::cerr << "grimhold: cannot open log file " << o.log_file << "\n";
    return 2;
  }
  uint64_t seed =
      o.has_seed
          ? o.seed
          : static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
  // Seeded before the presentation, the hooks and the scene, so their random draws follow from
  // this seed.
  Random::Seed(seed);
  // Stored back so that hooks and Options() see the seed in use, also when it came from the clock.
  o.seed = seed;

  std::unique_ptr<IPresentation> presentation;
  if (st.factory) presentation = st.factory();
  if (presentation && !presentation->Start(o, error)) {
    std::cerr << "grimhold: " << error << "\n";
    if (!o.headless) std::cerr << "grimhold: try --headless --scene NAME --steps N\n";
    return 2;
  }
  // Past this point a run that is not headless has a presentation, which the loop relies on when
  // it asks for FrameDelta.
  if (!presentation && !o.headless) {
    std::cerr << "grimhold: this build has no window; run with --headless --scene NAME --steps N\n";
    return 2;
  }

  for (auto& h : st.start_hooks) h(o);
  SceneManager::LoadSceneNow(o.scene);

  // Steps count from 0: --steps 3 runs 0, 1 and 2, and --steps 0 loads the scene but runs none. A
  // negative count runs until a quit.
  for (long long step = 0; o.steps < 0 || step < o.steps; ++step) {
    if (presentation) presentation->BeforeFrame(step);
    // Lets a quit asked for by a start hook, the scene load or BeforeFrame end the loop without
    // another step.
    if (st.quit || (presentation && presentation->QuitRequested())) break;
    if (o.headless) {
      Runtime::Get().Step();
    } else {
      Runtime::Get().Frame(presentation->FrameDelta());
    }
    if (presentation) presentation->AfterFrame(step);
    // Tested again here so that a quit during the step does not lead to one more BeforeFrame.
    if (st.quit || (presentation && presentation->QuitRequested())) break;
  }

  // Exit hooks run before the runtime is reset, the presentation shuts down after that, and the
  // log closes last so the earlier stages can still write to it.
  for (auto& h : st.exit_hooks) h(o);
  Runtime::Get().Reset();
  if (presentation) presentation->Shutdown();
  Log::CloseFile();
  return 0;
}

}  // namespace engine
