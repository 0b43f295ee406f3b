/*
 * Checks the price every frame but looks up and recolours the button's image and label only when
 * the answer changes.
 */
#include "screens/AffordLook.h"

#include "platform/core/GameObject.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"

void AffordLook::LateUpdate() {
  int can = UIStore::CanPay(price) ? 1 : 0;
  // After OnEnable shown_ is -1, which matches neither answer, so the first update repaints.
  if (can == shown_) return;
  shown_ = can;
  using engine::ui::Theme;
  if (auto* image = gameObject()->GetComponent<engine::Image>())
    image->color = can ? Theme::Accent() : Theme::Track();
  if (auto* label = gameObject()->GetComponentInChildren<engine::Text>(true))
    label->color = can ? Theme::Ink() : Theme::Muted();
}
