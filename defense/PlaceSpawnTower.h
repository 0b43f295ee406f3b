#pragma once
// A tower place of the defense map. It accepts one tower class, only during one level; its first
// child is the spawn point the built tower becomes a child of, so a spawn point with a child is a
// taken place. Taps reach it through the world tap routing (IOnClickColider).
#include <string>

#include "foundation/IOnClickColider.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class LevelController;
class SpawnTowerController;

class PlaceSpawnTower : public engine::Component, public IOnClickColider {
 public:
  std::string TypeTower;
  bool InSpecialSpawnSlot = false;
  int CanPlaceAtLevel = 0;
  engine::Ref<::SpawnTowerController> SpawnTowerController;  // from "CoreController" at start
  engine::Ref<::LevelController> LevelController;

  void Start() override;
  void OnClickColider() override;

  engine::GameObject* SpawnPoint() const { return gameObject()->GetChild(0); }
  bool Taken() const;
};
