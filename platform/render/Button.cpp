/*
 * Turns a click on a usable button into its sound, then its handlers.
 */
#include "platform/render/Button.h"

#include "platform/render/Audio.h"

namespace engine {

void Button::OnPointerClick(PointerEventData&) {
  if (!IsInteractable()) return;
  if (!clickSound.empty()) Audio::PlayEffect(clickSound, 0.6f);
  onClick.Invoke();
}

}  // namespace engine
