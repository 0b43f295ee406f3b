/*
 * Takes one client through an online round: it presses its way through the menu into a quick
 * match, fights on the map and leaves shortly before the run ends. FixedUpdate picks the half to
 * run by the name of the active scene, and both halves work buttons through Press. While fighting,
 * results are copied into a tally shared by the whole process, which the static SummaryLine reads
 * at exit without needing the bot or the scene.
 */
#include "bots/OnlineBot.h"

#include <chrono>
#include <cstdio>
#include <thread>

#include "bots/BotWeapons.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "online/MPGameSlots.h"
#include "online/MPGunController.h"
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

// Seconds on a clock that never jumps when the system time is set; only differences between two
// calls mean anything.
double Now() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

// The digest is padded to 16 hex digits so that lines of different runs compare as text; the
// buffer of 24 has room for them and the terminator.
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

// The first part of the path is looked up in the scene and the rest below that object:
// "Canvas/Top/MainTabs/Battle" finds Canvas, then Top/MainTabs/Battle under it. False when the
// button is absent, hidden or disabled, so callers can simply try again on a later step. Only a
// real press sets pressedAt_, which the pauses between presses count from.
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
    // Due times count from the first paced step, not from the previous one, so a slow step is made
    // up for instead of shifting all later ones. Step 500 is due 10 seconds after start_; a step
    // that is already late does not wait.
    const double due = start_ + static_cast<double>(steps_) * 0.02;
    const double wait = due - Now();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
  }
  const std::string& scene = engine::SceneManager::ActiveSceneName();
  if (scene == "Menu") Menu();
  if (scene == "MapWaves") Fight();
}

void OnlineBot::Menu() {
  // After a press at step 40 the next try comes at step 50. A failed try does not restart the
  // pause, so a button that is not there yet is looked for on each step.
  if (steps_ - pressedAt_ < 10) return;  // a player's pace between presses
  // Notices first, whatever stage.
  if (Press("Canvas/Welcome/Box/Close") || Press("Canvas/Update/Box/Close") ||
      Press("Canvas/NewGift/Box/Close"))
    return;
  // A stage moves on only when its own press worked, so a panel that opens late merely holds the
  // bot at that stage.
  switch (menuStage_) {
    case 0:
      if (Press("Canvas/Top/MainTabs/Battle")) menuStage_ = 1;
      break;
    case 1:
      if (Press("Canvas/Battle/Modes/OnlineWaves/Open")) menuStage_ = 2;
      break;
    case 2:
      if (Press("Canvas/Battle/WaveStart/OnlineWavesOpen/PlayOnline")) menuStage_ = 3;
      // Retry does not change the stage: the bot goes on trying PlayOnline until that press
      // succeeds.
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
  // Copied before any of the returns below, so the tally stays current while the hero is down, the
  // game is frozen or the bot is leaving. Without a director the last values are kept.
  if (director) {
    tally.wave = director->OnlineGameData.CurrentLevel;
    tally.spawned = director->SpawnLog.size();
    tally.digest = director->SpawnDigest();
    tally.master = director->AdminControl;
  }
  const bool down = SetupGame::GameWaitRecive;
  // Counts the step on which the hero goes down, not each step it lies there.
  if (down && !wasDown_) ++tally.downed;
  wasDown_ = down;
  // A lastStep of 0 means the end is unknown and the bot never leaves by itself. ended_ makes this
  // happen once, and the steps still to come give the leaving time to run.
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
  // The room's other players have an MPPlayer in this scene too; only the one marked MyPlayer may
  // be steered.
  for (MPPlayer* p : engine::FindObjectsOfType<MPPlayer>())
    if (p->MyPlayer) me = p;
  if (!me) return;
  // Tried on each step until the keyboard scheme has taken effect, since the steering below goes
  // through keys.
  if (!me->move_PC) Press("PlayerRig/Canvas/MP_UIGame/SchemeDesktop");
  const Vector2 at = me->transform()->position2D();
  if (!hasHome_) {
    hasHome_ = true;
    home_ = at;
  }
  if (steps_ % kStrafeSteps == 0) strafe_ = -strafe_;
  auto* slots = me->gameObject()->GetComponent<MPGameSlots>();
  GameObject* enemy = BotNearestEnemy(at);
  if (!enemy) {
    input_.Fire(false);
    ReloadHalfEmpty(slots);
    const Vector2 back = home_ - at;
    input_.Steer(back.Length() > 40 ? back.Normalized() : Vector2{});
    return;
  }
  const Vector2 target = enemy->transform()->position2D();
  const float distance = (target - at).Length();
  const float reach = ChooseWeapon(slots);
  input_.Steer(BotFightMove(at, target, reach, strafe_, home_).Normalized());
  if (engine::Camera* cam = me->cam.get())
    engine::Input::MouseMoveEvent(cam->WorldToScreenPoint(target));
  input_.Fire(distance <= reach);
}

// The loadout's firearm that deals the most per second and still has rounds, else the fists,
// taken through its weapon bar button; the switch comes back through the room's server, so a
// press waits a little for it before the next. Returns the reach of what is in hand.
float OnlineBot::ChooseWeapon(MPGameSlots* slots) {
  ::InventoryController* inv = slots ? slots->Inventory() : nullptr;
  if (!inv) return kBotFistReach;
  int bestSlot = -1, bestId = 0;
  float bestPower = 0, bestReach = kBotFistReach;
  InventorySimple& loadout = inv->MainInventoryWeapon;
  for (int i = 0; i < loadout.Length(); ++i) {
    const SlotInventorySimple& slot = loadout.Slot[static_cast<size_t>(i)];
    auto item = slot.Empty() ? std::nullopt : slot.TryGetItem<SimpleItem>();
    // GlobalInit is used as an index into Game_Weapon, so anything outside that list is skipped.
    if (!item || item->GlobalInit < 0 ||
        item->GlobalInit >= static_cast<int>(slots->Game_Weapon.size()))
      continue;
    GameObject* w = slots->Game_Weapon[static_cast<size_t>(item->GlobalInit)].get();
    auto* gun = w ? w->GetComponent<MPGunController>() : nullptr;
    const float power = gun ? BotFirePower(*gun) : 0;
    // An empty gun has power 0 and can never win. The comparison is strict, so of two equally
    // strong guns the one in the earlier slot stays chosen and the bot does not swap between them.
    if (power > bestPower) {
      bestPower = power;
      bestSlot = i;
      bestId = item->GlobalInit;
      bestReach = BotReachOf(*gun);
    }
  }
  if (bestSlot < 0) {  // the fists, wherever the loadout holds them
    for (int i = 0; i < loadout.Length(); ++i)
      if (auto item = loadout.Slot[static_cast<size_t>(i)].TryGetItem<SimpleItem>();
          item && item->TypeWeapon == TypeWeapon::Hands) {
        bestSlot = i;
        bestId = item->GlobalInit;
      }
  }
  // The weapon bar is indexed like the loadout, so the slot number found above serves for both.
  // idMainGun changes only once the switch has come back; without the wait the bot would press
  // again on each step until then. With neither a usable gun nor fists in the loadout, bestSlot is
  // -1 and nothing is pressed.
  if (bestSlot >= 0 && slots->idMainGun != bestId && steps_ - switchedAt_ >= kSwitchWait &&
      bestSlot < static_cast<int>(slots->CanvasSlots.size())) {
    if (GameObject* holder = slots->CanvasSlots[static_cast<size_t>(bestSlot)].get())
      for (size_t c = 0; c < holder->childCount(); ++c)
        if (auto* b = holder->GetChild(c)->GetComponent<engine::Button>()) {
          // Invokes the button directly instead of going through Press, so a weapon switch is
          // timed by switchedAt_ and does not delay the presses that count from pressedAt_.
          b->onClick.Invoke();
          switchedAt_ = steps_;
          break;
        }
  }
  if (slots->idMainGun != bestId) return kBotFistReach;  // not in hand yet: hold fire
  return bestReach;
}

// Between fights: the reload button, when the gun in hand is less than half full and its
// reserve can fill it.
void OnlineBot::ReloadHalfEmpty(MPGameSlots* slots) {
  if (!slots || slots->idMainGun < 0 ||
      slots->idMainGun >= static_cast<int>(slots->Game_Weapon.size()))
    return;
  GameObject* w = slots->Game_Weapon[static_cast<size_t>(slots->idMainGun)].get();
  auto* gun = w ? w->GetComponent<MPGunController>() : nullptr;
  // Doubling the rounds avoids rounding in an integer half: a magazine of 30 is reloaded at 14
  // rounds but not at 15. A reload already running is left alone.
  if (!gun || gun->reloadGun || gun->Pool() <= 0 || gun->ammo_inMagazine * 2 >= gun->sizeMagazine)
    return;
  // The pause counts from the last successful press of any button made through Press.
  if (steps_ - pressedAt_ >= 10) Press("PlayerRig/Canvas/SafeArea/Reload");
}
