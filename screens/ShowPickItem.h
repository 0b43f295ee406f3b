#pragma once
// The information card of the loot box page: picture, name and amount of one possible prize,
// read from the loot table by the prize's index.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class LootBoxSystem;

class ShowPickItem : public engine::Component {
 public:
  // "Amount — ..." of a loot table index, empty outside 0..62.
  static std::string AmountText(int id);

  engine::GameObject* UIShowItem = nullptr;
  engine::GameObject* UIShowItemImg = nullptr;
  engine::GameObject* UIShowItemName = nullptr;
  engine::GameObject* UIShowItemText = nullptr;
  // Found on the same object at creation when not set.
  ::LootBoxSystem* LootBoxSystem = nullptr;

  void Awake() override;
  void OpenShowItem(int id);
  void CloseShowItem();
};
