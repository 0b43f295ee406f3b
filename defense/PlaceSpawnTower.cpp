/*
 * Turns a tap on a tower place into an open choice window. The tap must find the window closed, a
 * spawn point, no standing tower, both controllers and the matching level, in that order; the
 * place then hands its spawn point, class and slot flag to the tower spawner.
 */
#include "defense/PlaceSpawnTower.h"

#include "defense/LevelController.h"
#include "defense/SpawnTowerController.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/Analytics.h"

void PlaceSpawnTower::Start() {
  engine::GameObject* holder = engine::FindWithTag("CoreController");
  if (!holder) return;
  if (!SpawnTowerController) SpawnTowerController = holder->GetComponent<::SpawnTowerController>();
  if (!LevelController) LevelController = holder->GetComponent<::LevelController>();
}

bool PlaceSpawnTower::Taken() const {
  engine::GameObject* point = SpawnPoint();
  if (!point) return false;
  // A child already being destroyed does not count, so the place is free again before its old
  // tower has left the hierarchy.
  for (engine::GameObject* child : point->children())
    if (!child->IsDestroying()) return true;
  return false;
}

void PlaceSpawnTower::OnClickColider() {
  if (SpawnTowerController::UISpawnWindow) return;
  engine::GameObject* point = SpawnPoint();
  if (!point) {
    engine::Log::Error("PlaceSpawnTower " + gameObject()->name + " has no spawn point");
    return;
  }
  if (Taken()) {
    engine::Log::Info("Слот занят");
    return;
  }
  if (!LevelController || !SpawnTowerController) return;
  if (CanPlaceAtLevel != LevelController->CurrentLevel) return;
  SpawnTowerController->OpenSpawnWindow(point, TypeTower, InSpecialSpawnSlot);
  engine::Analytics::LogEvent("event_DefenseBase_open_PlaceTower_" + TypeTower, 1);
}
