#pragma once
// The survival weapon sets of the store: a bought set's flag "BuySet_" + k lets the player pick
// set k for survival rounds.
#include <vector>

#include "economy/UIStore.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

class UIBuySetGun : public engine::Component {
 public:
  // Sets 0..3 are sold (goods = flag key); 4 and 5 are owned from the first launch.
  static const std::vector<UIStore::Article>& Sets();

  // One of each per set position: the owned mark, the price label and the buy button.
  std::vector<engine::GameObject*> SetPick;
  std::vector<engine::GameObject*> SetPrice;
  std::vector<engine::GameObject*> SetBuyButton;

  void Start() override;
  void DrawUISet();
  void BuySet(int idSet);
};
