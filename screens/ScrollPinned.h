#pragma once
// Keeps an element of a scroll list's content still in the list's viewport, at its top and as
// high as the viewport, while the rest of the content scrolls: a preview beside a list, where
// both must stay under the content (the buttons and the preview are siblings there).
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/ScrollRect.h"

class ScrollPinned : public engine::Component, public engine::IPointerPassive {
 public:
  engine::Ref<engine::ScrollRect> list;

  void OnEnable() override { LateUpdate(); }
  void LateUpdate() override;
  // After the list has kept its content in place.
  int ExecutionOrder() const override { return 1002; }
};
