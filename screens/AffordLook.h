#pragma once
// A buy button that looks usable only while the player can pay its price: an unaffordable one
// is greyed (it still takes the press, which then says what is missing).
#include "economy/UIStore.h"
#include "platform/core/Component.h"

class AffordLook : public engine::Component {
 public:
  UIStore::Price price{UIStore::Currency::Zoded, 0};
  void OnEnable() override { shown_ = -1; }
  void LateUpdate() override;

 private:
  int shown_ = -1;  // 1 affordable, 0 not, -1 not drawn yet
};
