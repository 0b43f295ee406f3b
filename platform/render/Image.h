#pragma once
// A UI picture: a sprite (or, without one, a flat colour with optional rounded corners) over the
// element's rectangle. Filled images show only fillAmount (0..1) of themselves: horizontally,
// vertically or as a radial sweep (reload and cooldown indicators).
#include "platform/render/Graphic.h"
#include "platform/render/Sprite.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };
  // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right, 2 top,
  // 3 left (where the sweep starts).
  int fillOrigin = 0;

  SpriteRef sprite;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  float fillAmount = 1;
  bool fillClockwise = true;
  bool preserveAspect = false;
  float cornerRadius = 0;  // layout units; for flat colour images

  void DrawUI(const UIDrawContext& ctx, const Rect& screen, float groupAlpha) override;

 private:
  DrawnSizeHistory history_;
};

}  // namespace engine
