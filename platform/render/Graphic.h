#pragma once
// Base of the UI elements that draw (Image, Text). raycastTarget: the element catches presses on
// its rectangle (an Image with a clear colour is an invisible area that swallows them).
#include "platform/core/Component.h"
#include "platform/render/Color.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/Rect.h"

namespace engine {

class RectTransform;
struct UIDrawContext;

class Graphic : public Component, public IPointerPassive {
 public:
  Color color = Color::White();
  bool raycastTarget = true;
  // Set by buttons and other widgets for their pressed and disabled looks; multiplies color.
  Color tint = Color::White();

  RectTransform* rectTransform() const;
  Color DrawColor(float groupAlpha) const {
    Color c = color * tint;
    c.a *= groupAlpha;
    return c;
  }
  // Draws into the screen rectangle (pixels, origin bottom left).
  virtual void DrawUI(const UIDrawContext& ctx, const Rect& screen, float groupAlpha) = 0;
};

}  // namespace engine
