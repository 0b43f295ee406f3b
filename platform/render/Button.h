#pragma once
#include <string>

// A button: a press released over it runs its click handlers, when it is usable.
#include "platform/render/Listeners.h"
#include "platform/render/Selectable.h"

namespace engine {

class Button : public Selectable {
 public:
  Listeners<> onClick;
  // The sound every usable button makes when pressed ("" for none); the game sets it once.
  static inline std::string clickSound;
  void OnPointerClick(PointerEventData& e) override;
};

}  // namespace engine
