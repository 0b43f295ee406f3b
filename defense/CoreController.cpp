/*
 * Sorts the scene's cores by level once in Awake, then works from that table. AliveCores is a
 * snapshot of the current level's standing cores, so it must be rebuilt after a core falls or the
 * level changes, before anything counts it. A falling core calls RefreshStats, which rebuilds the
 * list and declares defeat when it is empty.
 */
#include "defense/CoreController.h"

#include <string>

#include "defense/Core.h"
#include "defense/DefenseDisplay.h"
#include "defense/LevelController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

using engine::Log;

void CoreController::Awake() {
  if (!LevelController) LevelController = gameObject()->GetComponent<::LevelController>();
  CurrentLevel = LevelController ? LevelController->CurrentLevel : 0;
  CoresAtLevels.assign(MaxLevel, {});
  AllCores.clear();
  for (Core* c : engine::FindObjectsOfType<Core>()) AllCores.emplace_back(c);
  Log::Info("AllCores.Count=" + std::to_string(AllCores.size()));
  for (auto& c : AllCores) {
    if (c->CoreAtLevel < 0 || c->CoreAtLevel >= MaxLevel) {
      // A core outside every level cannot be defended; the scene must not hold one.
      Log::Error("Core " + c->gameObject()->name +
                 " has CoreAtLevel=" + std::to_string(c->CoreAtLevel) +
                 ", not below MaxLevel=" + std::to_string(MaxLevel));
      continue;
    }
    CoresAtLevels[c->CoreAtLevel].push_back(c);
    // Gives the core its way back to RefreshStats and CallDefeat.
    c->CoreController = this;
  }
  RefreshAliveCoresList();
  CoreForUI();
}

std::vector<engine::Ref<Core>> CoreController::ReturnAliveCores() const {
  std::vector<engine::Ref<Core>> out;
  // A level out of range yields an empty list instead of indexing past the table.
  if (CurrentLevel < 0 || CurrentLevel >= static_cast<int>(CoresAtLevels.size())) return out;
  for (const auto& c : CoresAtLevels[CurrentLevel])
    if (c && !c->Destroyed) out.push_back(c);
  return out;
}

void CoreController::CoreForUI() {
  // Two alive cores give true, true, false; more than three still fill just three.
  for (int i = 0; i < 3; ++i) ArrCoresForUI[i] = AliveCount() > i;
}

// Does not test for defeat, so a level without cores is not lost on arrival.
void CoreController::OnChangeLevel() {
  CurrentLevel = LevelController ? LevelController->CurrentLevel : CurrentLevel;
  RefreshAliveCoresList();
  CoreForUI();
  DefenseDisplay::Call(DefenseDisplay::DrawCoreHp);
}

void CoreController::RefreshStats() {
  RefreshAliveCoresList();
  if (AliveCores.empty()) {
    CallDefeat();
    return;
  }
  Log::Info("CheckCoresOnLevel(" + std::to_string(CurrentLevel) +
            ")=" + std::to_string(AliveCount()));
}

void CoreController::CallDefeat() {
  if (Defeat) return;
  // Set before the call below, so a call that comes back here returns at once.
  Defeat = true;
  if (LevelController) LevelController->Defeat();
  Log::Info("Вы проиграли CheckCoresOnLevel(" + std::to_string(CurrentLevel) +
            ")=" + std::to_string(AliveCount()));
}

void CoreController::OnAnyCoreChangeHP() { DefenseDisplay::Call(DefenseDisplay::DrawCoreHp); }
