#include "apps/grimhold/GameMain.h"

#include <iostream>

#include "apps/grimhold/GameContent.h"
#include "platform/core/Application.h"
#include "platform/prefs/Prefs.h"
#include "platform/prefs/PrefsTool.h"
#include "platform/render/Presentation.h"
#include "screens/round/UIGameEnd.h"
#include "tcplink/LinkDebug.h"

int GrimholdMain(std::vector<std::string> args) {
  if (engine::IsPrefsToolCommand(args)) return engine::RunPrefsTool(args, std::cout, std::cerr);
  RegisterGameContent();
  engine::Application::SetDefaultScene("Menu");  // a player starts at the menu
  engine::Application::AddUsageLines(LinkUsage());
  // The direct link's debug flags turn into a scene of their own before the normal parse.
  std::string error;
  if (!PrepareLinkRun(args, error)) {
    std::cerr << "grimhold: " << error << "\n" << LinkUsage();
    return 2;
  }
  engine::Application::AddStartHook([](const engine::AppOptions& o) {
    engine::Prefs::Open(o.data_dir.empty() ? engine::Prefs::DefaultDataDir() : o.data_dir);
    UIGameEnd::PayPendingRound();  // a round whose end screen the last run never left
  });
  engine::Application::AddExitHook([](const engine::AppOptions&) { engine::Prefs::Close(); });
  engine::InstallPresentation();
  return engine::Application::Run(args);
}
