#include "apps/grimhold/GameMain.h"

#include <iostream>

#include "apps/grimhold/GameContent.h"
#include "platform/core/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsTool.h"

int GrimholdMain(const std::vector<std::string>& args) {
  if (engine::IsPrefsToolCommand(args)) return engine::RunPrefsTool(args, std::cout, std::cerr);
  RegisterGameContent();
  engine::Application::AddStartHook([](const engine::AppOptions& o) {
    engine::Prefs::Open(o.data_dir.empty() ? engine::Prefs::DefaultDataDir() : o.data_dir);
  });
  engine::Application::AddExitHook([](const engine::AppOptions&) { engine::Prefs::Close(); });
  return engine::Application::Run(args);
}
