/*
 * Holds an on/off state changed by a click or SetIsOn, and updates the graphic before the handlers
 * are told.
 */
#include "platform/render/Toggle.h"

namespace engine {

void Toggle::Awake() {
  Selectable::Awake();
  Show();
}

void Toggle::SetIsOn(bool on, bool notify) {
  if (on_ == on) return;
  on_ = on;
  Show();
  if (notify) onValueChanged.Invoke(on_);
}

void Toggle::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) SetIsOn(!on_);
}

void Toggle::Show() {
  if (Graphic* g = graphic.get()) g->SetEnabled(on_);
}

}  // namespace engine
