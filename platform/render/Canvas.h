#pragma once
// The root of a UI tree drawn in screen space over the world. Its layout units are those of a
// 1920x1080 reference screen scaled to match the screen's shorter side (1080 units), so one layout
// holds on phones, tablets and desktops alike. Canvases with a higher sortingOrder are drawn on top
// and get presses first.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/Rect.h"

namespace engine {

class Canvas : public Component, public IPointerPassive {
 public:
  Canvas();
  int sortingOrder = 0;
  Vector2 referenceResolution{1920, 1080};
  // Scale by the shorter side (the default); when false, matchWidthOrHeight blends the two.
  bool matchShorterSide = true;
  float matchWidthOrHeight = 1;  // 1: match height, 0: match width

  // Screen pixels per layout unit.
  float scaleFactor() const;
  // The canvas in its own units: (0, 0) to the screen size divided by the scale factor.
  Rect rect() const;

  void OnEnable() override;
  void OnDisable() override;
  // Every enabled root canvas (not inside another canvas), bottom first.
  static std::vector<Canvas*> Roots();

 private:
  uint64_t sequence_;
};

}  // namespace engine
