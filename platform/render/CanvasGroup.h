#pragma once
// Group opacity and usability of a UI element and everything under it: alpha multiplies what is
// drawn; interactable off makes every button, slider, field and toggle below unusable; blocks
// touches off lets presses pass through the group to what lies behind it.
#include "platform/core/Component.h"
#include "platform/render/PointerEventData.h"

namespace engine {

class GameObject;

class CanvasGroup : public Component, public IPointerPassive {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;

  // False when an enabled group on the object or above it is not interactable.
  static bool AllowsInteraction(const GameObject* go);
};

}  // namespace engine
