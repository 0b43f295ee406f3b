#pragma once
// Where a UI element sits inside its parent's rectangle, in the canvas's reference units
// (1080 units of screen height). Anchors (0..1 of the parent) fix the corners the element is tied
// to; the pivot (0..1 of the element) is the point anchoredPosition places and scaling keeps
// still; sizeDelta is the size beyond the anchors' span (the size itself when the anchors meet).
// The object's transform scale scales the element and its children about the pivot; position and
// rotation of the transform are not used by UI elements.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/Rect.h"

namespace engine {

class Canvas;

class RectTransform : public Component, public IPointerPassive {
 public:
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 anchoredPosition{0, 0};
  Vector2 sizeDelta{100, 100};

  // Distances of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin() const;
  Vector2 offsetMax() const;
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);

  void SetAnchors(Vector2 min, Vector2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Stretches over the whole parent, inset by the given margins.
  void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);
  // Fixed size at a point of the parent: anchors and pivot at `at`, then offset by position.
  void Place(Vector2 at, Vector2 size, Vector2 position = {0, 0});

  // The rectangle inside a parent rectangle (both in the parent's units).
  Rect Compute(const Rect& parent) const;
  // The rectangle on screen now: pixels, origin bottom left (empty when not under a canvas).
  Rect ScreenRect() const;
  // Screen pixels per unit of this element's own space (canvas scale times the scales above).
  Vector2 PixelScale() const;
  Canvas* canvas() const;
};

}  // namespace engine
