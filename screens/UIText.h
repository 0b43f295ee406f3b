#pragma once
// The menu's balance labels: three texts showing the stored Zoded, Ruby and Candy balances as
// plain whole numbers, up to six characters (what a balance tile of the top bar holds); longer
// ones in thousands, millions or billions, cut down, never rounded up ("12.3M"). They show the
// balances at the first frame, and the account's currency operations refresh them on every
// change in the menu.
#include <string>

#include "inventory/InventoryScreen.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

// A balance as the tiles show it.
std::string BalanceText(int value);

class UIText : public engine::Component, public IBalanceLabels {
 public:
  engine::Ref<engine::GameObject> TCoinZoded, TCoinRuby, TCoinCandy;

  void Start() override;
  void UIMoneyZoded() override;
  void UIMoneyRuby() override;
  void UIMoneyCandy() override;
};
