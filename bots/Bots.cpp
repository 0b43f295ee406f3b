/*
 * Adds the `--bot` flag to the application and hangs two hooks on it. The start hook checks the
 * kind and puts one bot component on an object of its own that outlives scene loads; from then on
 * the bot acts through its own FixedUpdate. The exit hook prints the result as one JSON line. No
 * pointer to the bot passes between the hooks: the second reads the kind from the options again
 * and takes the results from static state.
 */
#include "bots/Bots.h"

#include <cstdlib>
#include <iostream>

#include "bots/DefenseBot.h"
#include "bots/FightBot.h"
#include "bots/OnlineBot.h"
#include "bots/StepDigest.h"
#include "combat/Player.h"
#include "foundation/SetupGame.h"
#include "platform/core/Application.h"
#include "platform/core/Records.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"

// Reads the static round counters at the moment of the call, so it has to run before anything
// resets them. The scene name goes through the JSON escaper; the other values are numbers and
// booleans and need no quoting.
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

namespace {
// The bot kinds, in the order the usage line names them.
const char* const kKinds[] = {"fight", "defense", "online"};

std::string KindList() {
  std::string out;
  for (const char* k : kKinds) {
    if (!out.empty()) out += ", ";
    out += k;
  }
  return out;
}
}  // namespace

void RegisterBots() {
  RegisterStepDigest();
  engine::Application::AddFlag("bot", true,
                               "--bot KIND    play with a bot (headless runs): " + KindList());
  engine::Application::AddStartHook([](const engine::AppOptions& o) {
    if (!o.Has("bot")) return;
    const std::string kind = o.Get("bot");
    // A new kind has to be added here as well as to kKinds, and needs a branch of its own below:
    // whatever passes this check and matches no branch gets a FightBot.
    if (kind != "fight" && kind != "defense" && kind != "online") {
      std::cerr << "grimhold: unknown bot '" << kind << "'; known bots: " << KindList() << "\n"
                << engine::Application::Usage();
      std::exit(2);
    }
    // Made before the scene and kept across its loads.
    if (kind == "online") {
      engine::GameObject* go = engine::NewObject("OnlineBot");
      engine::DontDestroyOnLoad(go);
      auto* bot = go->AddComponent<OnlineBot>();
      bot->seed = o.seed;
      // Only the online bot is told the length of the run, because it leaves its room shortly
      // before the last step.
      bot->lastStep = o.steps;
      return;
    }
    if (kind == "defense") {
      engine::GameObject* go = engine::NewObject("DefenseBot");
      engine::DontDestroyOnLoad(go);
      go->AddComponent<DefenseBot>()->seed = o.seed;
      return;
    }
    engine::GameObject* go = engine::NewObject("FightBot");
    engine::DontDestroyOnLoad(go);
    go->AddComponent<FightBot>()->seed = o.seed;
  });
  engine::Application::AddExitHook([](const engine::AppOptions& o) {
    if (!o.Has("bot")) return;
    if (o.Get("bot") == "online") {
      std::cout << OnlineBot::SummaryLine(engine::SceneManager::ActiveSceneName(),
                                          engine::Time::fixedStepCount, o.seed)
                << std::endl;
      return;
    }
    std::string line = BotSummaryLine(engine::SceneManager::ActiveSceneName(),
                                      engine::Time::fixedStepCount, o.seed);
    // The defense round adds the level reached and its prizes before the closing brace.
    if (o.Get("bot") == "defense") {
      // Relies on the closing brace being the last character: `"lost":false}` becomes
      // `"lost":false,"level":1,...}`.
      line.pop_back();
      line += ',';
      line += DefenseBot::SummaryFields();
      line += '}';
    }
    std::cout << line << std::endl;
  });
}
