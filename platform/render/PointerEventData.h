#pragma once
// What a pointer event tells its receivers, and the two markers the event routing reads.
#include "platform/core/Math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  int pointerId = 0;                   // the touch index; the desktop mouse acts as touch 0
  Vector2 position;                    // screen pixels, origin bottom left
  Vector2 pressPosition;               // where the press began
  Vector2 delta;                       // movement since the last event of this pointer
  GameObject* pointerPress = nullptr;  // the object that received the press
  GameObject* hit = nullptr;           // the topmost UI object under the pointer
  bool dragging = false;
  bool eligibleForClick = true;
};

// Components that never take pointer events (layout, pictures, texts, sound...): a press on an
// object carrying only these goes on to its parent.
class IPointerPassive {
 public:
  virtual ~IPointerPassive() = default;
};

// Components that take drags (sliders, scroll lists, sticks). A drag goes to the nearest one
// above the pressed element; those that follow at once skip the drag threshold.
class IDragReceiver {
 public:
  virtual ~IDragReceiver() = default;
  virtual bool UseDragThreshold() const { return true; }
  virtual void OnBeginDrag(PointerEventData& /*e*/) {}
  virtual void OnEndDrag(PointerEventData& /*e*/) {}
};

}  // namespace engine
