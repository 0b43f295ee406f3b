/*
 * Keeps a pressed flag with the pointer that set it and turns both, together with
 * IsInteractable(), into a tint on the target graphic. LateUpdate applies it again, so a changed
 * switch or CanvasGroup shows without a call.
 */
#include "platform/render/Selectable.h"

#include "platform/core/GameObject.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/PointerEventData.h"

namespace engine {

bool Selectable::IsInteractable() const {
  return interactable && CanvasGroup::AllowsInteraction(gameObject());
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
  ApplyTint();
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (pressed_ || !IsInteractable()) return;
  pressed_ = true;
  press_pointer_ = e.pointerId;
  ApplyTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Only the pointer that began the press can end it, so a second finger's release changes
  // nothing.
  if (!pressed_ || e.pointerId != press_pointer_) return;
  pressed_ = false;
  press_pointer_ = -1;
  ApplyTint();
}

void Selectable::LateUpdate() { ApplyTint(); }

void Selectable::OnDisable() {
  pressed_ = false;
  press_pointer_ = -1;
  if (Graphic* g = targetGraphic.get()) g->tint = Color::White();
}

void Selectable::ApplyTint() {
  Graphic* g = targetGraphic.get();
  if (!g) return;
  if (!IsInteractable()) {
    g->tint = colors.disabledColor;
  } else if (pressed_) {
    g->tint = colors.pressedColor;
  } else {
    g->tint = colors.normalColor;
  }
}

}  // namespace engine
