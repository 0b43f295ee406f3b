/*
 * Sells a health pickup on a press and shows the press by enlarging the box. Press scales it up
 * and tries the sale at once; Update notices the released pointer and restores the size.
 */
#include "defense/StoreBox.h"

#include "defense/DefenseDisplay.h"
#include "platform/core/Log.h"
#include "platform/core/Templates.h"
#include "platform/prefs/Analytics.h"
#include "platform/render/Input.h"

void StoreBox::Update() {
  if (pressed_ && !engine::Input::GetMouseButton(0)) Release();
}

void StoreBox::Press() {
  if (pressed_) Release();  // a second press before the release keeps the size bounded
  pressed_ = true;
  transform()->SetLocalScale(transform()->localScale() * kPressScale);
  TypeBox();
  engine::Analytics::LogEvent("event_DefenseBase_TypeBox_click", 1);
}

void StoreBox::Release() {
  if (!pressed_) return;
  pressed_ = false;
  // Dividing by the factor used in Press restores the scale: 1 becomes 1.25, then 1 again.
  transform()->SetLocalScale(transform()->localScale() / kPressScale);
}

void StoreBox::TypeBox() {
  if (type != StoreType::BuyHealth) return;
  if (pickups.empty() || pickups[0].empty()) {
    engine::Log::Error("StoreBox: no health pickup template");
    return;
  }
  // Comes after the template check, so no payment is attempted when there is nothing to drop.
  if (!DefenseDisplay::MoneyDefense(kHealthPrice)) return;
  engine::Log::Info("Item BuyHealth");
  engine::Vector2 at = transform()->position2D() + engine::Vector2(0, -kDropBelow);
  engine::Instantiate(pickups[0], at, transform()->rotation());
  engine::Analytics::LogEvent("event_DefenseBase_TypeBox_drop_Health", 1);
}
