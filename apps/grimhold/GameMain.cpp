#include "apps/grimhold/GameMain.h"

#include "apps/grimhold/GameContent.h"
#include "platform/core/Application.h"
#include "platform/prefs/Prefs.h"

int GrimholdMain(const std::vector<std::string>& args) {
  RegisterGameContent();
  engine::Application::AddStartHook([](const engine::AppOptions& o) {
    engine::Prefs::Open(o.data_dir.empty() ? engine::Prefs::DefaultDataDir() : o.data_dir);
  });
  engine::Application::AddExitHook([](const engine::AppOptions&) { engine::Prefs::Close(); });
  return engine::Application::Run(args);
}
