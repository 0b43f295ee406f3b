#pragma once
// The drop shadow of a button or frame. The widgets draw no shadows of their own, so the shadow
// is an Image laid out just before its owner under the same parent (drawn behind it), outside
// any layout group: each frame it takes the owner's rectangle moved by effectDistance, it shows
// while the owner shows, and its colour is effectColor.
#include "inventory/InventoryScreen.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/Image.h"

class UIShadow : public engine::Component {
 public:
  engine::Ref<engine::Image> Shadow;
  UiColor effectColor{0, 0, 0, 128};
  engine::Vector2 effectDistance{0, -8};  // layout units

  void SetEffectColor(UiColor color);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;
  // After the layout groups, so it follows an owner that one of them places.
  int ExecutionOrder() const override { return 1001; }
};
