#pragma once
// One entry of the tower choice window: the placeable copy it stands for and its name and
// picture widgets. Its button (the slot's first child) calls ClickButton().
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

class SpawnTowerController;

class TowerSlot : public engine::Component {
 public:
  engine::Ref<::SpawnTowerController> SpawnTowerController;
  int IndexInInventoryRound = -1;
  engine::Ref<engine::GameObject> VisualName;
  engine::Ref<engine::GameObject> VisualImage;

  void SetVisualName(const std::string& InputName);
  void SetVisualImage(const std::string& InputSprite);
  void ClickButton();
};
