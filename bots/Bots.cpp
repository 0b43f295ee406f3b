#include "bots/Bots.h"

#include <cstdlib>
#include <iostream>

#include "bots/FightBot.h"
#include "combat/Player.h"
#include "foundation/SetupGame.h"
#include "platform/core/Application.h"
#include "platform/core/Records.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

std::string BotSummaryLine(const std::string& scene, long long steps, uint64_t seed) {
  std::string out = "{\"scene\":";
  engine::json::AppendString(out, scene);
  out += ",\"steps\":" + std::to_string(steps);
  out += ",\"seed\":" + std::to_string(seed);
  out += ",\"health\":" + engine::json::FloatText(Player::curHp);
  out += ",\"killed\":" + std::to_string(SetupGame::Killed);
  out += ",\"coins\":{\"zoded\":" + std::to_string(SetupGame::WinCoinZoded) +
         ",\"ruby\":" + std::to_string(SetupGame::WinCoinRuby) +
         ",\"candy\":" + std::to_string(SetupGame::WinCoinCandy) + "}";
  out += std::string(",\"won\":") + (SetupGame::GameWin ? "true" : "false");
  out += std::string(",\"lost\":") + (SetupGame::GameLose ? "true" : "false");
  out += "}";
  return out;
}

void RegisterBots() {
  engine::Application::AddFlag("bot", true, "--bot KIND    play with a bot (headless runs): fight");
  engine::Application::AddStartHook([](const engine::AppOptions& o) {
    if (!o.Has("bot")) return;
    if (o.Get("bot") != "fight") {
      std::cerr << "grimhold: unknown bot '" << o.Get("bot") << "'; known bots: fight\n"
                << engine::Application::Usage();
      std::exit(2);
    }
    // Made before the scene and kept across its loads.
    engine::GameObject* go = engine::NewObject("FightBot");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<FightBot>()->seed = o.seed;
  });
  engine::Application::AddExitHook([](const engine::AppOptions& o) {
    if (!o.Has("bot")) return;
    std::cout << BotSummaryLine(engine::SceneManager::ActiveSceneName(),
                                engine::Time::fixedStepCount, o.seed)
              << std::endl;
  });
}
