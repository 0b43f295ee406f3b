/*
 * Draws a polyline as coloured triangles, one independent quad per segment. Points are first
 * mapped to frame pixels, through the object's transform if they are local, and then widths and
 * colours are blended per segment end. All quads go to SDL in a single call.
 */
#include "platform/render/LineRenderer.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RenderView.h"

namespace engine {
namespace {
SDL_Color ToSdl(Color c) {
  return {Color::Byte(c.r), Color::Byte(c.g), Color::Byte(c.b), Color::Byte(c.a)};
}
}  // namespace

// An index out of range is ignored; this never grows the list.
void LineRenderer::SetPosition(int index, Vector2 p) {
  if (index >= 0 && index < positionCount()) points_[static_cast<size_t>(index)] = p;
}

Vector2 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {};
  return points_[static_cast<size_t>(index)];
}

void LineRenderer::Draw(const RenderView& view) {
  size_t n = points_.size();
  if (n < 2) return;
  std::vector<SDL_FPoint> frame(n);
  for (size_t i = 0; i < n; ++i) {
    Vector2 p = useWorldSpace ? points_[i] : transform()->TransformPoint(points_[i]);
    frame[i] = view.ToFrame(p);
  }
  // Repeating the first point adds the closing segment: 4 points give 4 segments instead of 3.
  if (loop) frame.push_back(frame[0]);
  size_t segments = frame.size() - 1;
  std::vector<SDL_Vertex> verts;
  verts.reserve(segments * 6);
  for (size_t i = 0; i < segments; ++i) {
    // Blending goes by segment index, not by length, so short and long segments each cover an
    // equal share of the gradient.
    float t0 = static_cast<float>(i) / segments, t1 = static_cast<float>(i + 1) / segments;
    // Half the width in pixels: width 0.2 at 100 pixels per unit gives 10 to each side.
    float w0 = (startWidth + (endWidth - startWidth) * t0) * view.pixelsPerUnit * 0.5f;
    float w1 = (startWidth + (endWidth - startWidth) * t1) * view.pixelsPerUnit * 0.5f;
    SDL_Color c0 = ToSdl(Color::Lerp(startColor, endColor, t0));
    SDL_Color c1 = ToSdl(Color::Lerp(startColor, endColor, t1));
    SDL_FPoint a = frame[i], b = frame[i + 1];
    float dx = b.x - a.x, dy = b.y - a.y, len = std::sqrt(dx * dx + dy * dy);
    // Coincident points have no direction, and dividing by their length would give invalid
    // normals.
    if (len < 1e-4f) continue;
    // Half a width to each side, plus half a width past each end so joints close.
    float nx = -dy / len, ny = dx / len, ex = dx / len, ey = dy / len;
    SDL_FPoint p0{a.x + nx * w0 - ex * w0, a.y + ny * w0 - ey * w0};
    SDL_FPoint p1{a.x - nx * w0 - ex * w0, a.y - ny * w0 - ey * w0};
    SDL_FPoint p2{b.x + nx * w1 + ex * w1, b.y + ny * w1 + ey * w1};
    SDL_FPoint p3{b.x - nx * w1 + ex * w1, b.y - ny * w1 + ey * w1};
    SDL_FPoint zero{0, 0};
    // Two triangles, p0 p1 p2 and p1 p3 p2, share the diagonal p1 to p2.
    verts.push_back({p0, c0, zero});
    verts.push_back({p1, c0, zero});
    verts.push_back({p2, c1, zero});
    verts.push_back({p1, c0, zero});
    verts.push_back({p3, c1, zero});
    verts.push_back({p2, c1, zero});
  }
  if (!verts.empty())
    SDL_RenderGeometry(view.renderer, nullptr, verts.data(), static_cast<int>(verts.size()),
                       nullptr, 0);
}

}  // namespace engine
