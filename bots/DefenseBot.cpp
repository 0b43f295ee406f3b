/*
 * Plays a defense round by going down a ladder of concerns on each fixed step: the open tower
 * window, a nearby enemy, healing, building, starting the level. The first concern that applies
 * sets the input and ends the step, so the order of the blocks is the priority. Kits, boxes and
 * tower places go through Pursue, which drops a goal that brings no progress, while GivenUp hides
 * dropped goals from the searches for a time. WalkTo turns a goal into a steering direction with a
 * flow field kept between steps. Keys and button stay held in the shared input state, so a branch
 * has to set or release what it cares about.
 */
#include "bots/DefenseBot.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

#include "bots/BotInput.h"
#include "bots/BotWeapons.h"
#include "combat/Enemy.h"
#include "combat/GameSlots.h"
#include "combat/GunController.h"
#include "combat/Pickup.h"
#include "combat/Player.h"
#include "combat/WeaponTable.h"
#include "defense/Core.h"
#include "defense/CoreController.h"
#include "defense/LevelController.h"
#include "defense/LevelNextTrigger.h"
#include "defense/PlaceSpawnTower.h"
#include "defense/SpawnTowerController.h"
#include "defense/StoreBox.h"
#include "defense/TowerSlot.h"
#include "foundation/SetupGame.h"
#include "inventory/InventoryController.h"
#include "inventory/TowerSaved.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/nav/FlowField.h"
#include "platform/nav/NavSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Button.h"
#include "platform/render/Camera.h"
#include "platform/render/Input.h"

using engine::GameObject;
using engine::Input;
using engine::Vector2;

namespace {
// Looked up anew on each call, since the bot outlives the scene that holds the controller.
LevelController* Levels() { return engine::FindObjectOfType<LevelController>(); }

engine::Button* ButtonOf(GameObject* go) {
  return go ? go->GetComponent<engine::Button>() : nullptr;
}
}  // namespace

// Returns bare fields without braces or a leading comma; the caller splices them into its line.
// The level is 0 when the active scene has no LevelController.
std::string DefenseBot::SummaryFields() {
  LevelController* l = Levels();
  std::string out = "\"level\":" + std::to_string(l ? l->CurrentLevel : 0);
  out += ",\"prizes\":{\"zoded\":" + std::to_string(SetupGame::WinCoinZoded) +
         ",\"ruby\":" + std::to_string(SetupGame::WinCoinRuby) + "}";
  return out;
}

// Steers one step towards `goal` and lets go of the keys within `arrive` of it. With `arrive` 0
// the hero practically never counts as there and keeps walking onto the goal, which is how kits
// are picked up.
void DefenseBot::WalkTo(Vector2 me, Vector2 goal, float arrive) {
  if (Vector2::Distance(me, goal) <= arrive) {
    input_.Steer({});
    return;
  }
  engine::NavSystem& nav = engine::NavSystem::Get();
  if (nav.Grid().CellCount() == 0) nav.BuildFromScene();
  const engine::NavGrid& grid = nav.Grid();
  int cell = grid.CellIndexOf(goal);
  engine::FlowField* field = field_.get();
  // A field leads to one cell from anywhere on the grid, so it stays valid while the goal remains
  // in that cell. Computing it covers the grid, which is too much work to repeat on every step for
  // a goal that stands still.
  if (cell >= 0 && (cell != goalCell_ || !field)) {
    auto f = std::make_shared<engine::FlowField>();
    f->Compute(grid, cell);
    field_ = f;
    field = f.get();
    goalCell_ = cell;
  }
  Vector2 dir;
  bool atGoal = false, straight = false;
  // The field only decides the way round obstacles. Once it reports a straight way or the goal's
  // own cell, the exact position of the goal is the better aim.
  if (field && field->Sample(grid, me, dir, atGoal, straight) && !straight && !atGoal)
    input_.Steer(dir.Normalized());
  else
    input_.Steer((goal - me).Normalized());
}

float DefenseBot::ChooseWeapon(GameSlots* slots, float distance) {
  return ChooseBotWeapon(slots, distance);
}

// True when the first solid thing on the line is the enemy or another object tagged Enemy, since
// hitting either is worth a shot. The hit is traced to its rigidbody's object because a collider
// may sit on a child. Below a distance of 1 the answer is true at once, which also keeps the
// division from meeting zero.
bool DefenseBot::ClearShot(Vector2 me, GameObject* enemy) const {
  Vector2 to = enemy->transform()->position2D() - me;
  float distance = to.Length();
  if (distance < 1) return true;
  Vector2 dir = to / distance;
  // Areas (places, pads, zones) stop no bullet; start outside the hero's own body.
  bool triggers = engine::Physics2D::queriesHitTriggers;
  // This switch is shared by all physics queries, so the old value has to be back before any
  // return below. The ray starts 12 units out and is `distance` long: for an enemy 100 away it
  // covers 12 to 112.
  engine::Physics2D::queriesHitTriggers = false;
  engine::RaycastHit2D hit = engine::Physics2D::Raycast(me + dir * 12, dir, distance);
  engine::Physics2D::queriesHitTriggers = triggers;
  if (!hit) return true;
  GameObject* go = hit.collider->gameObject();
  if (engine::Rigidbody2D* body = hit.collider->attachedRigidbody()) go = body->gameObject();
  return go == enemy || (go && go->CompareTag("Enemy"));
}

// With kRetrySteps at 1500, a goal dropped at step 1000 is hidden up to step 2499 and may be
// chosen again from 2500.
bool DefenseBot::GivenUp(const GameObject* goal) const {
  for (const Dropped& d : dropped_)
    if (d.goal.get() == goal && steps_ - d.at < kRetrySteps) return true;
  return false;
}

// Call it on each step the goal is wanted; false means the caller should turn to something else.
// Progress counts only when the hero is more than 4 units nearer than its best so far, so jitter
// does not restart the clock: from a best of 100, reaching 97 changes nothing and 95 restarts it.
// One goal is tracked at a time, and a different one starts afresh.
bool DefenseBot::Pursue(GameObject* goal, Vector2 me) {
  float d = Vector2::Distance(me, goal->transform()->position2D());
  if (goal_.get() != goal) {
    goal_ = goal;
    goalSince_ = steps_;
    goalBest_ = d;
  } else if (d < goalBest_ - 4) {
    goalSince_ = steps_;
    goalBest_ = d;
  }
  if (steps_ - goalSince_ < kGiveUpSteps) return true;
  // Blocked on the way, or there and nothing happens (a tap that opens nothing): go on.
  std::erase_if(dropped_,
                [this](const Dropped& x) { return !x.goal || steps_ - x.at >= kRetrySteps; });
  // The reference has to be copied into the list before it is reset. Expired entries and those
  // whose object is gone were erased just above, so the list stays short.
  dropped_.push_back({goal_, steps_});
  goal_.reset();
  return false;
}

// Picks the nearest place in a straight line, not by walking distance. A place whose type has no
// tower left to put there is passed over, as tapping it could not lead to a tower. Null when none
// fits or a controller is absent.
PlaceSpawnTower* DefenseBot::PlaceToBuild(Vector2 from) const {
  LevelController* levels = Levels();
  auto* towers = engine::FindObjectOfType<SpawnTowerController>();
  if (!levels || !towers) return nullptr;
  PlaceSpawnTower* best = nullptr;
  float bestDist = std::numeric_limits<float>::max();
  for (PlaceSpawnTower* p : engine::FindObjectsOfType<PlaceSpawnTower>()) {
    if (p->CanPlaceAtLevel != levels->CurrentLevel || p->Taken() || GivenUp(p->gameObject()))
      continue;
    if (!SpawnTowerController::IsTowerClass(p->TypeTower)) continue;
    if (towers->GetTowersIndexByType(p->TypeTower).empty()) continue;
    float d = Vector2::Distance(from, p->transform()->position2D());
    if (d < bestDist) {
      bestDist = d;
      best = p;
    }
  }
  return best;
}

// Points at the spot before pressing, so the press lands there. The button goes up two steps
// later: tapRelease_ is 2 now, 1 on the next step and 0 on the one after, when FixedUpdate lets
// go. Without a camera nothing is pressed and no countdown starts.
void DefenseBot::Tap(Vector2 world) {
  engine::Camera* cam = BotHeroCamera(engine::FindWithTag("Player"));
  if (!cam) return;
  Input::MouseMoveEvent(cam->WorldToScreenPoint(world));
  input_.Press();
  tapRelease_ = 2;
}

// Takes at most one entry per call. When no entry can be used the window must be closed, because
// FixedUpdate goes no further while it is open; the place then stays free and Pursue gives it up
// in time.
void DefenseBot::ChooseFromWindow() {
  auto* towers = engine::FindObjectOfType<SpawnTowerController>();
  if (!towers) return;
  for (auto& entry : towers->SlotTower) {
    GameObject* e = entry.get();
    auto* slot = e ? e->GetComponent<TowerSlot>() : nullptr;
    engine::Button* b = ButtonOf(e ? e->GetChild(0) : nullptr);
    if (slot && b && b->IsInteractable() && slot->IndexInInventoryRound >= 0) {
      b->onClick.Invoke();  // the entry's button, as a press on it runs it
      ++placed_;
      return;
    }
  }
  GameObject* window = towers->SpawnWindow.get();
  if (engine::Button* close = ButtonOf(window ? window->FindChild("Panel/Close") : nullptr))
    close->onClick.Invoke();
  else
    towers->CloseSpawnWindow();
}

void DefenseBot::FixedUpdate() {
  ++steps_;
  if (!seeded_) {
    seeded_ = true;
    engine::Random::Seed(seed);
  }
  // Stands before the early returns so that a tap's button is let go on time whichever branch the
  // step takes.
  if (tapRelease_ > 0 && --tapRelease_ == 0) input_.Fire(false);
  GameObject* hero = engine::FindWithTag("Player");
  if (!hero || Player::curHp <= 0 || SetupGame::GameWin || SetupGame::GameLose) {
    input_.ReleaseAll();
    return;
  }
  // Asked before Frozen(), so that a tower is still chosen should the game be frozen while the
  // window is open.
  if (SpawnTowerController::UISpawnWindow) {
    input_.Steer({});
    ChooseFromWindow();
    return;
  }
  if (SetupGame::Frozen()) {
    input_.ReleaseAll();
    return;
  }
  BotSelectDesktopScheme();
  if (tapRelease_ > 0) return;  // a tap is under way

  Vector2 me = hero->transform()->position2D();
  auto* cores = engine::FindObjectOfType<CoreController>();
  // With no living core the hero guards its own position; its distance from the guard point is
  // then 0 and the leash below never pulls.
  Vector2 guard = me;
  if (cores && !cores->AliveCores.empty() && cores->AliveCores[0])
    guard = cores->AliveCores[0]->transform()->position2D();

  GameObject* enemy = BotNearestEnemy(me, kGuardRadius);
  if (!enemy) enemy = BotNearestEnemy(guard, kGuardRadius);
  auto* slots = engine::FindObjectOfType<GameSlots>();
  if (enemy) {
    Vector2 target = enemy->transform()->position2D();
    Vector2 to = target - me;
    float distance = to.Length();
    float reach = ChooseWeapon(slots, distance);
    // Keep a distance the weapon hits from: back away from whatever comes too close (the closer,
    // the harder) and sidestep, close in on a target out of reach, never far from the cores.
    if (steps_ % kStrafeSteps == 0) strafe_ = -strafe_;
    Vector2 toward = to.Normalized();
    // `toward` turned by a quarter: for (1, 0) it is (0, 1), or (0, -1) once strafe_ is -1.
    Vector2 side{-toward.y * static_cast<float>(strafe_), toward.x * static_cast<float>(strafe_)};
    // Half the reach, held between 25 and 90: a reach of 120 keeps 60, one of 30 keeps 25, one of
    // 300 keeps 90. Fists keep no distance, as they have to get close to hit.
    float keep = reach <= kBotFistReach ? 0 : std::clamp(reach * 0.5f, 25.0f, 90.0f);
    Vector2 flee = BotFlee(me, keep);
    Vector2 fromGuard = me - guard;
    bool clear = ClearShot(me, enemy);
    if (!clear && flee.Length() <= 0.05f) {
      // Something stands between: go round it towards the target.
      input_.Steer((toward + side * 0.8f).Normalized());
    } else if (flee.Length() > 0.05f) {
      input_.Steer((flee.Normalized() * 1.2f + side * 0.5f).Normalized());
    } else if (distance > reach * 0.9f && fromGuard.Length() < kLeash) {
      input_.Steer((toward + side * 0.3f).Normalized());
    } else if (fromGuard.Length() >= kLeash) {
      // Reached at kLeash or farther from the guard point, whether or not the target is in reach.
      // Aiming and firing below still go on during the walk back.
      WalkTo(me, guard, 20);
    } else {
      input_.Steer(side * 0.5f);
    }
    if (engine::Camera* cam = BotHeroCamera(hero))
      Input::MouseMoveEvent(cam->WorldToScreenPoint(target));
    // The hero closes in to 0.9 of the reach but fires from 0.95 on, so with a reach of 100 it
    // shoots from 95 while still advancing to 90.
    input_.Fire(clear && distance <= reach * 0.95f);
    return;
  }
  input_.Fire(false);
  BotReloadHalfEmpty(slots);

  // Waits until a whole kit fits, so no healing is wasted: if a kit gave 30 of 100, the bot would
  // look for one from 70 down.
  if (Player::curHp + Pickup::kHeal <= Player::maxHp) {
    // Heal between fights: a health kit lying about, else one bought from a health box.
    GameObject* kit = nullptr;
    float best = std::numeric_limits<float>::max();
    for (Pickup* p : engine::FindObjectsOfType<Pickup>())
      if (p->type == PickupType::Health && !GivenUp(p->gameObject())) {
        float d = Vector2::Distance(me, p->transform()->position2D());
        if (d < best) {
          best = d;
          kit = p->gameObject();
        }
      }
    if (kit && Pursue(kit, me)) {
      WalkTo(me, kit->transform()->position2D(), 0);
      return;
    }
    StoreBox* box = nullptr;
    best = std::numeric_limits<float>::max();
    if (SetupGame::WinCoinDefense >= StoreBox::kHealthPrice)
      for (StoreBox* b : engine::FindObjectsOfType<StoreBox>())
        if (b->type == StoreBox::StoreType::BuyHealth && !GivenUp(b->gameObject())) {
          float d = Vector2::Distance(me, b->transform()->position2D());
          if (d < best) {
            best = d;
            box = b;
          }
        }
    if (box && Pursue(box->gameObject(), me)) {
      Vector2 at = box->transform()->position2D();
      // `best` was reset before the box search, so here it is the distance to the chosen box.
      if (best > kTapDistance) {
        // Stops at 56 units, well inside the 70 from which a tap is made; stopping right at the
        // limit could leave the hero just outside it. The tower place below does the same.
        WalkTo(me, at, kTapDistance * 0.8f);
      } else {
        input_.Steer({});
        Tap(at);
      }
      return;
    }
  }

  PlaceSpawnTower* place = PlaceToBuild(me);
  if (place && Pursue(place->gameObject(), me)) {
    Vector2 at = place->transform()->position2D();
    if (Vector2::Distance(me, at) > kTapDistance) {
      WalkTo(me, at, kTapDistance * 0.8f);
      return;
    }
    input_.Steer({});
    Tap(at);
    return;
  }
  LevelController* levels = Levels();
  // The trigger is not a Pursue goal and so is never given up, since the round cannot go on
  // without it.
  if (levels && !levels->LevelActive()) {
    for (auto& t : levels->AllLevelTriggers)
      if (t && t->ForLevel == levels->CurrentLevel && !t->UsedTrigger) {
        WalkTo(me, t->transform()->position2D(), 2);
        return;
      }
  }
  WalkTo(me, guard + Vector2(40, 0), 20);
}
