#pragma once
// A button: a press released over it runs its click handlers, when it is usable.
#include "platform/render/Listeners.h"
#include "platform/render/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Listeners<> onClick;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
