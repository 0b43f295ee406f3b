/*
 * Draws a UI image over its screen rectangle, as a sprite or a flat colour, whole or partly
 * filled. DrawUI works out the colour, fits the rectangle to the sprite's shape if asked, then
 * takes one path: triangles for a radial sweep, a texture copy, a rounded rectangle or a plain
 * fill. The helpers work in screen coordinates with y pointing up, and Vertex converts each point
 * to the frame and to texture coordinates.
 */
#include "platform/render/Image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/render/RenderView.h"
#include "platform/render/UIDrawContext.h"

namespace engine {
namespace {

// Points on the rectangle's edge swept from angle a0 to a1 (degrees, counter-clockwise from +x)
// around its centre, corners included, so the fan covers the rectangle exactly.
std::vector<Vector2> RadialOutline(const Rect& r, float a0, float a1) {
  Vector2 c = r.center();
  float hw = r.width * 0.5f, hh = r.height * 0.5f;
  // Angle of the top right corner. A 200 x 100 rectangle gives atan2(50, 100), about 26.6 degrees,
  // and symmetry puts the others at 153.4, 206.6 and 333.4.
  float corner = std::atan2(hh, hw) * kRad2Deg;
  std::vector<float> angles{a0};
  float lo = std::min(a0, a1), hi = std::max(a0, a1);
  // A sweep can start below 0, so the corners are tried in each full turn it touches. From -90 to
  // 45, base starts at -360 and the corner at 333.4 is found as -26.6.
  for (float base = std::floor(lo / 360.0f) * 360.0f; base <= hi; base += 360.0f)
    for (float k : {corner, 180 - corner, 180 + corner, 360 - corner})
      if (base + k > lo && base + k < hi) angles.push_back(base + k);
  angles.push_back(a1);
  // A clockwise sweep runs from high to low angles, so the points must fall too, or neighbours in
  // the list would not be neighbours on the edge.
  if (a1 < a0) {
    std::sort(angles.begin(), angles.end(), std::greater<float>());
  } else {
    std::sort(angles.begin(), angles.end());
  }
  std::vector<Vector2> out;
  for (float a : angles) {
    float dx = std::cos(a * kDeg2Rad), dy = std::sin(a * kDeg2Rad);
    // The ray stops at the side it meets first. At 45 degrees in a 200 x 100 rectangle the right
    // side is 141 away and the top 71, so t is 71. A ray parallel to a side gets a huge distance
    // there, which the min drops.
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e9f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e9f);
    out.push_back({c.x + dx * t, c.y + dy * t});
  }
  return out;
}

SDL_Vertex Vertex(const UIDrawContext& ctx, const Rect& full, Vector2 p, SDL_Color col) {
  // Texture coordinates follow the point's place inside full, with v flipped because texture rows
  // run down: the top edge gets 0. A partial shape therefore shows the matching part of the
  // sprite. An empty rectangle gives 0 instead of a division by zero.
  SDL_FPoint uv{full.width > 0 ? (p.x - full.x) / full.width : 0,
                full.height > 0 ? 1 - (p.y - full.y) / full.height : 0};
  return {ctx.ToFrame(p), col, uv};
}

void RoundedRect(const UIDrawContext& ctx, const Rect& r, float radius, SDL_Color col) {
  // Larger radii would make the corners overlap: 30 on a 100 x 40 rectangle becomes 20.
  radius = std::min({radius, r.width * 0.5f, r.height * 0.5f});
  std::vector<Vector2> outline;
  const int kSteps = 6;
  // Counter-clockwise from the top right, so that corner q covers the angles from 90q to 90q + 90
  // and the outline needs no sorting.
  Vector2 centres[4] = {{r.xMax() - radius, r.yMax() - radius},
                        {r.x + radius, r.yMax() - radius},
                        {r.x + radius, r.y + radius},
                        {r.xMax() - radius, r.y + radius}};
  for (int q = 0; q < 4; ++q)
    for (int i = 0; i <= kSteps; ++i) {
      float a = (90.0f * q + 90.0f * i / kSteps) * kDeg2Rad;
      outline.push_back({centres[q].x + std::cos(a) * radius, centres[q].y + std::sin(a) * radius});
    }
  std::vector<SDL_Vertex> v;
  Vector2 c = r.center();
  for (size_t i = 0; i < outline.size(); ++i) {
    // The modulo pairs the last point with the first and closes the outline.
    Vector2 a = outline[i], b = outline[(i + 1) % outline.size()];
    v.push_back(Vertex(ctx, r, c, col));
    v.push_back(Vertex(ctx, r, a, col));
    v.push_back(Vertex(ctx, r, b, col));
  }
  SDL_RenderGeometry(ctx.renderer, nullptr, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

}  // namespace

void Image::DrawUI(const UIDrawContext& ctx, const Rect& screen, float groupAlpha) {
  Color c = DrawColor(groupAlpha);
  if (c.a <= 0 || screen.width < 0.5f || screen.height < 0.5f) return;
  Rect r = screen;
  Sprite::Drawable d;
  if (sprite) {
    if (preserveAspect && sprite->width() > 0 && sprite->height() > 0) {
      float aspect = static_cast<float>(sprite->width()) / static_cast<float>(sprite->height());
      // Fits inside and centres: a 200 x 100 sprite in a 100 x 100 rectangle gets w = 100 and h =
      // 50, with 25 left above and below.
      float w = std::min(r.width, r.height * aspect), h = w / aspect;
      r = {r.x + (r.width - w) * 0.5f, r.y + (r.height - h) * 0.5f, w, h};
    }
    int iw = static_cast<int>(std::lround(r.width)), ih = static_cast<int>(std::lround(r.height));
    d = sprite->TextureFor(iw, ih, history_.Stable(iw, ih));
    // Going on without a texture would paint a flat rectangle where the sprite belongs.
    if (!d.texture) return;
  }
  SDL_Color col = UIDrawContext::Sdl(c);
  float fill = std::clamp(fillAmount, 0.0f, 1.0f);
  if (type == Type::Filled && fill <= 0) return;

  if (type == Type::Filled && fillMethod == FillMethod::Radial360 && fill < 1) {
    static const float kStart[4] = {-90, 0, 90, 180};
    float a0 = kStart[std::clamp(fillOrigin, 0, 3)];
    // Clockwise lowers the angle: from the bottom (-90), a fill of 0.25 sweeps to -180, the left
    // side.
    float a1 = a0 + (fillClockwise ? -360.0f : 360.0f) * fill;
    if (d.texture) SetTextureTint(d.texture, 255, 255, 255, 255);  // the vertices carry it
    std::vector<Vector2> rim = RadialOutline(r, a0, a1);
    std::vector<SDL_Vertex> v;
    for (size_t i = 0; i + 1 < rim.size(); ++i) {
      v.push_back(Vertex(ctx, r, r.center(), col));
      v.push_back(Vertex(ctx, r, rim[i], col));
      v.push_back(Vertex(ctx, r, rim[i + 1], col));
    }
    SDL_RenderGeometry(ctx.renderer, d.texture, v.data(), static_cast<int>(v.size()), nullptr, 0);
    return;
  }

  Rect part = r;
  SDL_Rect src{0, 0, d.width, d.height};
  if (type == Type::Filled && fill < 1) {
    if (fillMethod == FillMethod::Horizontal) {
      part.width = r.width * fill;
      if (fillOrigin == 1) part.x = r.xMax() - part.width;
      // The source shrinks along with the target, so the sprite is uncovered and not squeezed. A
      // 64 pixel wide texture at 0.3 shows 19 columns, and at least one is kept.
      src.w = std::max(1, static_cast<int>(std::lround(d.width * fill)));
      if (fillOrigin == 1) src.x = d.width - src.w;
    } else {
      part.height = r.height * fill;
      if (fillOrigin == 1) part.y = r.yMax() - part.height;
      src.h = std::max(1, static_cast<int>(std::lround(d.height * fill)));
      // Filling from the bottom needs the last rows: 0.25 of 64 gives a height of 16 starting at
      // row 48.
      if (fillOrigin != 1) src.y = d.height - src.h;  // texture rows run top down
    }
  }
  if (d.texture) {
    SetTextureTint(d.texture, col.r, col.g, col.b, col.a);
    SDL_FRect dst = ctx.ToFrame(part);
    SDL_RenderCopyF(ctx.renderer, d.texture, &src, &dst);
  } else if (cornerRadius > 0) {
    // This rounds the corners of the filled part, not those of the whole rectangle.
    RoundedRect(ctx, part, cornerRadius * ctx.canvasScale, col);
  } else {
    SDL_SetRenderDrawColor(ctx.renderer, col.r, col.g, col.b, col.a);
    SDL_FRect dst = ctx.ToFrame(part);
    SDL_RenderFillRectF(ctx.renderer, &dst);
  }
}

}  // namespace engine
