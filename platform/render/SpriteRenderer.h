#pragma once
// Draws a sprite at its object's position, rotation and scale, tinted, optionally flipped, around
// a pivot (0..1 of its size; 0.5, 0.5 is the centre).
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Renderer2D.h"
#include "platform/render/Sprite.h"

namespace engine {

class SpriteRenderer : public Renderer2D {
 public:
  SpriteRef sprite;
  Color color = Color::White();
  bool flipX = false, flipY = false;
  Vector2 pivot{0.5f, 0.5f};
  // Size in world units before scale; zero means the sprite's natural size.
  Vector2 size{0, 0};

  // The drawn size in world units, scale included.
  Vector2 DrawnSize() const;
  void Draw(const RenderView& view) override;

 private:
  DrawnSizeHistory history_;
};

}  // namespace engine
