#pragma once
// Builds towers on tower places. A tap on a free place of the current level opens the choice
// window with the towers of the place's class the player may still place in this level (the
// "TowersInGameRound" copies, refilled from "TowersMy" at the start and at each level change);
// choosing one builds it from its template as a child of the place's spawn point and spends the
// copy. Keeps the list of standing towers that the enemy targeting reads. Lives on the object
// tagged "CoreController".
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class InventoryController;
class Tower;

class SpawnTowerController : public engine::Component {
 public:
  // True while the choice window is open; every place ignores taps meanwhile.
  static inline bool UISpawnWindow = false;

  engine::Ref<engine::GameObject> SpawnWindow;
  engine::Ref<engine::GameObject> CurrentSpawnPoint;
  bool InSpecialSpawnSlot = false;
  std::vector<engine::Ref<engine::GameObject>> SlotTower;  // carry TowerSlot; button first child
  std::string EmptySlotTowerSprite;
  engine::Ref<::InventoryController> InventoryController;  // found in the scene when left empty
  std::vector<engine::Ref<Tower>> AliveTowers;

  void Awake() override;
  void Start() override;

  void OpenSpawnWindow(engine::GameObject* SpawnPoint, const std::string& TypeTower,
                       bool InputInSpecialSpawnSlot);
  void CloseSpawnWindow();
  void DrawTypeTowers(const std::string& TypeTower);
  std::vector<int> GetTowersIndexByType(const std::string& TypeTower) const;
  void SpawnTowerByIndexInInventoryRound(int IndexInInventoryRound);
  Tower* SpawnTower(const std::string& TowerName);
  std::vector<engine::Ref<Tower>> ReturnAliveTowers() const;
  void RefreshAliveTowers() { AliveTowers = ReturnAliveTowers(); }
  void OnChangeLevel();

  static bool IsTowerClass(const std::string& TypeTower) {
    return TypeTower == "LowTower" || TypeTower == "MiddleTower" || TypeTower == "RangeTower";
  }
};
