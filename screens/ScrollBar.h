#pragma once
// A thin bar beside a scroll list that shows which part of the list is in view, so a list cut
// at the bottom of a phone screen reads as one that goes on. Hidden while everything fits.
// It lies on an element of its own (the track, drawn by its own Image if it has one) and moves
// and sizes the thumb inside it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/ScrollRect.h"

class ScrollBar : public engine::Component, public engine::IPointerPassive {
 public:
  engine::Ref<engine::ScrollRect> list;
  engine::Ref<engine::Image> thumb;  // a child of the track

  void LateUpdate() override;
  // After the list has kept its content in place.
  int ExecutionOrder() const override { return 1002; }
};
