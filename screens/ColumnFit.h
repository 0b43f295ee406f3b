#pragma once
// Whole columns across an element's width, whatever the screen's shape: as many columns of at
// least minWidth as fit (never fewer than one), widened to fill the width. Measured every frame
// before the layout groups place their children; onFit hears of each change.
#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/render/PointerEventData.h"
#include "platform/render/RectTransform.h"

// How many columns of at least minWidth, `gap` apart, fit across `across` (never fewer than one),
// and how wide each is when `columns` of them share it.
inline int ColumnsAcross(float across, float minWidth, float gap) {
  return std::max(1, static_cast<int>(std::floor((across + gap) / (minWidth + gap))));
}
inline float ColumnWidth(float across, int columns, float gap) {
  return (across - gap * static_cast<float>(columns - 1)) / static_cast<float>(columns);
}

class ColumnFit : public engine::Component, public engine::IPointerPassive {
 public:
  float minWidth = 240;
  float spacing = 0;                      // between two columns
  std::function<void(int, float)> onFit;  // columns, column width
  int columns() const { return columns_; }
  float columnWidth() const { return width_; }

  void LateUpdate() override;
  int ExecutionOrder() const override { return 900; }  // before LayoutGroup (1000)

 private:
  int columns_ = 0;
  float width_ = 0;
};

// A band across the parent's width (inset left and right), `top` below its upper edge: what
// goes with whole columns on a page that uses all the width it gets.
inline engine::GameObject* AcrossTop(engine::GameObject* go, float left, float right, float top,
                                     float height) {
  auto* r = go->GetComponent<engine::RectTransform>();
  r->anchorMin = {0, 1};
  r->anchorMax = {1, 1};
  r->pivot = {0.5f, 1};
  r->sizeDelta = {-(left + right), height};
  r->anchoredPosition = {(left - right) * 0.5f, -top};
  return go;
}
