#pragma once
// Base of everything drawn in the world (sprites, lines). Drawn in order of sorting layer, then
// order in layer, then creation; higher values are drawn later, on top.
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/PointerEventData.h"

namespace engine {

struct RenderView;

class Renderer2D : public Component, public IPointerPassive {
 public:
  Renderer2D();
  int sortingLayer = 0;
  int sortingOrder = 0;

  void OnEnable() override;
  void OnDisable() override;
  virtual void Draw(const RenderView& view) = 0;

  uint64_t sequence() const { return sequence_; }
  // Every enabled renderer on an active object, in no particular order.
  static const std::vector<Renderer2D*>& Enabled();

 private:
  uint64_t sequence_;
};

}  // namespace engine
