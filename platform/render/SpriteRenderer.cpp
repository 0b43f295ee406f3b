/*
 * Draws a sprite by turning its world size into pixels, dropping it when tiny or outside the
 * frame, then fetching a texture and copying it around the pivot. DrawnSize keeps the sign of the
 * scale, which Draw reads as mirroring.
 */
#include "platform/render/SpriteRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderView.h"

namespace engine {

Vector2 SpriteRenderer::DrawnSize() const {
  Vector2 base = size;
  // One zero side is enough to replace both.
  if ((base.x == 0 || base.y == 0) && sprite) base = sprite->worldSize();
  Vector2 s = transform()->lossyScale();
  return {base.x * s.x, base.y * s.y};
}

void SpriteRenderer::Draw(const RenderView& view) {
  if (!sprite || color.a <= 0) return;
  Vector2 world = DrawnSize();
  float w = std::fabs(world.x) * view.pixelsPerUnit, h = std::fabs(world.y) * view.pixelsPerUnit;
  if (w < 0.5f || h < 0.5f) return;
  Transform* t = transform();
  SDL_FPoint at = view.ToFrame(t->position2D());
  // Cull with the bounding circle, so rotated sprites are never cut.
  float reach = w + h;
  if (at.x + reach < 0 || at.y + reach < 0 || at.x - reach > view.width ||
      at.y - reach > view.height)
    return;

  int iw = static_cast<int>(std::lround(w)), ih = static_cast<int>(std::lround(h));
  Sprite::Drawable d = sprite->TextureFor(iw, ih, history_.Stable(iw, ih));
  if (!d.texture) return;

  // A flip and a negative scale cancel out.
  bool fx = flipX != (world.x < 0), fy = flipY != (world.y < 0);
  // An unflipped pivot of (0.5, 0) becomes (0.5, 1), so the sprite's bottom edge sits on the
  // position.
  Vector2 pv{fx ? 1 - pivot.x : pivot.x, fy ? pivot.y : 1 - pivot.y};  // frame y runs down
  SDL_FRect dst{at.x - pv.x * w, at.y - pv.y * h, w, h};
  // Set before each copy because renderers share the sprite's textures.
  SetTextureTint(d.texture, Color::Byte(color.r), Color::Byte(color.g), Color::Byte(color.b),
                 Color::Byte(color.a));
  float angle = -t->rotation();  // world turns counter-clockwise, the frame's y is flipped
  if (angle == 0 && !fx && !fy) {
    SDL_RenderCopyF(view.renderer, d.texture, nullptr, &dst);
  } else {
    // Measured from dst's corner, so the rotation turns around the object's position.
    SDL_FPoint centre{pv.x * w, pv.y * h};
    int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
    SDL_RenderCopyExF(view.renderer, d.texture, nullptr, &dst, angle, &centre,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

}  // namespace engine
