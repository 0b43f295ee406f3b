#pragma once
// A scrolled list: dragging (or the mouse wheel over it) moves the content's anchored position,
// kept so the content never leaves a gap in the viewport. The content is usually anchored to
// the viewport's top, so anchored position (0, 0) is the start and (0, 268) is 268 units down
// the list. Buttons inside still click; a drag past the threshold scrolls instead.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/RectTransform.h"

namespace engine {

class ScrollRect : public Component, public IDragReceiver {
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;  // its own rectangle when unset
  bool horizontal = false;
  bool vertical = true;
  float scrollSensitivity = 60;  // layout units per wheel step

  // 1 at the top (start) .. 0 at the bottom; 0 at the left .. 1 at the right.
  float verticalNormalizedPosition() const;
  void SetVerticalNormalizedPosition(float v);
  float horizontalNormalizedPosition() const;
  void SetHorizontalNormalizedPosition(float v);
  // Moves the content back inside the limits now.
  void Clamp();

  void OnBeginDrag(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;
  void OnEndDrag(PointerEventData& e) override;
  void LateUpdate() override;
  int ExecutionOrder() const override { return 1001; }  // after the layout of its content

 private:
  RectTransform* View() const;
  bool dragging_ = false;
  Vector2 start_content_, start_pointer_;
};

}  // namespace engine
