#pragma once
// Lays out the active children of its element in a column, a row or a grid, from the top left,
// every frame (after the game's updates, before drawing). fitContent grows or shrinks the element
// along the flow to hold all children: the content of a scroll list.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/render/PointerEventData.h"

namespace engine {

class LayoutGroup : public Component, public IPointerPassive {
 public:
  enum class Kind { Vertical, Horizontal, Grid };
  Kind kind = Kind::Vertical;
  float spacing = 10;
  float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
  // Vertical and horizontal: children take the element's full width (height) across the flow.
  bool stretchAcross = true;
  Vector2 cellSize{200, 200};  // grid
  int columns = 0;             // grid; 0: as many as fit
  bool fitContent = false;

  // Places the children now.
  void Arrange();
  void LateUpdate() override { Arrange(); }
  int ExecutionOrder() const override { return 1000; }  // after the widgets moved things
};

}  // namespace engine
