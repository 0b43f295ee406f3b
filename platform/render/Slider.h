#pragma once
// A value between minValue and maxValue shown as a filled bar with a handle; pressing or dragging
// on it sets the value from where the pointer is. Setting the value clamps it to the range and
// tells the handlers when it changed.
#include "platform/core/Object.h"
#include "platform/render/Listeners.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Selectable.h"

namespace engine {

class Slider : public Selectable, public IDragReceiver {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction direction = Direction::LeftToRight;
  bool wholeNumbers = false;
  Ref<RectTransform> fillRect;    // stretched from the start to the value
  Ref<RectTransform> handleRect;  // placed at the value
  Listeners<float> onValueChanged;

  float value() const { return value_; }
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetMinValue(float v);
  void SetMaxValue(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  bool UseDragThreshold() const override { return false; }
  void Awake() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnDrag(PointerEventData& e) override;

 private:
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void FollowPointer(Vector2 screen);
  float value_ = 0, min_ = 0, max_ = 1;
};

}  // namespace engine
