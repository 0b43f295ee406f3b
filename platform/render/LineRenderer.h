#pragma once
// A polyline of points with a width and a colour (each blended from start to end along the line).
// Points are world positions, or local to the object when useWorldSpace is off.
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Renderer2D.h"

namespace engine {

class LineRenderer : public Renderer2D {
 public:
  bool useWorldSpace = true;
  bool loop = false;
  float startWidth = 1, endWidth = 1;  // world units
  Color startColor = Color::White(), endColor = Color::White();

  void SetPositions(std::vector<Vector2> points) { points_ = std::move(points); }
  void SetPosition(int index, Vector2 p);
  Vector2 GetPosition(int index) const;
  int positionCount() const { return static_cast<int>(points_.size()); }
  void SetPositionCount(int n) { points_.resize(n > 0 ? static_cast<size_t>(n) : 0); }
  const std::vector<Vector2>& positions() const { return points_; }
  void SetWidth(float w) { startWidth = endWidth = w; }
  void SetColor(Color c) { startColor = endColor = c; }

  void Draw(const RenderView& view) override;

 private:
  std::vector<Vector2> points_;
};

}  // namespace engine
