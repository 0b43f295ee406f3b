#include "bots/OnlineBot.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "foundation/SetupGame.h"
#include "online/MPPlayer.h"
#include "online/MPSpawnController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"
#include "platform/rooms/RoomClient.h"

using engine::GameObject;
using engine::Vector2;

namespace {
// What the line reports, kept as the round goes (the scene may be gone at exit).
struct Tally {
  int wave = 0;
  size_t spawned = 0;
  int downed = 0;
  uint64_t digest = 0;
  bool master = false;
};
Tally tally;

double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

std::string OnlineBot::SummaryLine(const std::string& scene, long long steps, uint64_t seed) {
  char digest[24];
  std::snprintf(digest, sizeof digest, "%016llx", static_cast<unsigned long long>(tally.digest));
  std::string out = "{\"scene\":\"" + scene + "\"";
  out += ",\"steps\":" + std::to_string(steps);
  out += ",\"seed\":" + std::to_string(seed);
  out += ",\"wave\":" + std::to_string(tally.wave);
  out += ",\"spawned\":" + std::to_string(tally.spawned);
  out += ",\"killed\":" + std::to_string(SetupGame::Killed);
  out += ",\"downed\":" + std::to_string(tally.downed);
  out += ",\"coins\":" + std::to_string(SetupGame::WinCoinZoded);
  out += std::string(",\"digest\":\"") + digest + "\"";
  out += std::string(",\"master\":") + (tally.master ? "true" : "false");
  out += "}";
  return out;
}

bool OnlineBot::Press(const std::string& path) {
  GameObject* go = engine::Find(path.substr(0, path.find('/')));
  if (go && path.find('/') != std::string::npos)
    go = go->FindChild(path.substr(path.find('/') + 1));
  auto* button = go ? go->GetComponent<engine::Button>() : nullptr;
  if (!button || !go->activeInHierarchy() || !button->IsInteractable()) return false;
  button->onClick.Invoke();
  pressedAt_ = steps_;
  return true;
}

void OnlineBot::FixedUpdate() {
  ++steps_;
  if (!seeded_) {
    seeded_ = true;
    engine::Random::Seed(seed);
  }
  if (paced) {
    if (start_ < 0) start_ = Now();
    const double due = start_ + static_cast<double>(steps_) * 0.02;
    const double wait = due - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (scene == "Menu") Menu();
  if (scene == "MapWaves") Fight();
}

void OnlineBot::Menu() {
  if (steps_ - pressedAt_ < 10) return;  // a player's pace between presses
  // Notices first, whatever stage.
  if (Press("Canvas/Welcome/Box/Close") || Press("Canvas/Update/Box/Close") ||
      Press("Canvas/NewGift/Box/Close"))
    return;
  switch (menuStage_) {
    case 0:
      if (Press("Canvas/Top/MainTabs/Battle")) menuStage_ = 1;
      break;
    case 1:
      if (Press("Canvas/Battle/Modes/OnlineWaves/Open")) menuStage_ = 2;
      break;
    case 2:
      if (Press("Canvas/Battle/WaveStart/OnlineWavesOpen/PlayOnline")) menuStage_ = 3;
      Press("Canvas/Battle/WaveStart/OnlineState/Retry");
      break;
    case 3:
      if (Press("Canvas/Battle/OnlineWaves/Select/Box/Quick")) menuStage_ = 4;
      break;
    default:
      break;  // waiting for a partner; the master's load takes both to the map
  }
}

void OnlineBot::Fight() {
  auto* director = engine::FindObjectOfType<MPSpawnController>();
  if (director) {
    tally.wave = director->OnlineGameData.CurrentLevel;
    tally.spawned = director->SpawnLog.size();
    tally.digest = director->SpawnDigest();
    tally.master = director->AdminControl;
  }
  const bool down = SetupGame::GameWaitRecive;
  if (down && !wasDown_) ++tally.downed;
  wasDown_ = down;
  if (lastStep > 0 && engine::Time::fixedStepCount >= lastStep - kEndSteps && !ended_) {
    ended_ = true;
    input_.ReleaseAll();
    Press("PlayerRig/Canvas/MP_UIGame/Leave");
    return;
  }
  if (SetupGame::Frozen()) {
    input_.ReleaseAll();
    return;
  }
  MPPlayer* me = nullptr;
  for (MPPlayer* p : engine::FindObjectsOfType<MPPlayer>())
    if (p->MyPlayer) me = p;
  if (!me) return;
  if (!me->move_PC) Press("PlayerRig/Canvas/MP_UIGame/SchemeDesktop");
  const Vector2 at = me->transform()->position2D();
  GameObject* enemy = BotNearestEnemy(at);
  if (!enemy) {
    input_.Fire(false);
    input_.Steer({});
    return;
  }
  const Vector2 target = enemy->transform()->position2D();
  const Vector2 to = target - at;
  const float distance = to.Length();
  // Keep about 70 units away, circling, and shoot while within reach.
  Vector2 flee = BotFlee(at, 60);
  Vector2 side{-to.Normalized().y, to.Normalized().x};
  Vector2 move = flee.Length() > 0.05f ? flee.Normalized() + side * 0.5f
                 : distance > 90       ? to.Normalized() + side * 0.3f
                                       : side;
  input_.Steer(move.Normalized());
  if (engine::Camera* cam = me->cam.get())
    engine::Input::MouseMoveEvent(cam->WorldToScreenPoint(target));
  input_.Fire(distance <= 110);
}
