/*
 * Positions child rectangles by rewriting their anchors, pivots, offsets and, where stretched or
 * in a grid, sizes. The element's frame is read once, before anything is changed; a cursor then
 * runs along the column or row, while grid cells are computed from the child's index. Fitting
 * comes last, as it needs the final extent.
 */
#include "platform/render/LayoutGroup.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UILayout.h"

namespace engine {

void LayoutGroup::Arrange() {
  RectTransform* self = gameObject()->GetComponent<RectTransform>();
  if (!self) return;
  std::vector<RectTransform*> items;
  for (GameObject* ch : gameObject()->children())
    if (ch->activeSelf() && !ch->IsDestroying())
      if (auto* rt = ch->GetComponent<RectTransform>()) items.push_back(rt);
  UIFrame f;
  if (!ui::FrameOf(gameObject(), f)) return;
  float width = f.local.width, height = f.local.height;

  float y = padTop, x = padLeft;
  if (kind == Kind::Vertical) {
    for (RectTransform* rt : items) {
      rt->pivot = {0.5f, 1};
      if (stretchAcross) {
        rt->anchorMin = {0, 1};
        rt->anchorMax = {1, 1};
        // With anchors at both edges, sizeDelta is relative to the parent's width. For a width of
        // 400 and pads 30 and 10, the child is 360 wide and its centre moves right by 10, leaving
        // its left edge at 30.
        rt->sizeDelta.x = -(padLeft + padRight);
        rt->anchoredPosition = {(padLeft - padRight) * 0.5f, -y};
      } else {
        rt->anchorMin = rt->anchorMax = {0.5f, 1};
        rt->anchoredPosition = {(padLeft - padRight) * 0.5f, -y};
      }
      y += rt->sizeDelta.y + spacing;
    }
    if (fitContent) {
      // The cursor ends one spacing too far, so that is taken off. Three children 50 high, spacing
      // 10 and pads of 5 end at y 185 and need 180.
      float need = padTop + padBottom + (items.empty() ? 0 : y - padTop - spacing);
      // Adding the difference, not assigning the size, stays right when the element's own anchors
      // are stretched.
      self->sizeDelta.y += need - height;
    }
  } else if (kind == Kind::Horizontal) {
    for (RectTransform* rt : items) {
      rt->pivot = {0, 0.5f};
      if (stretchAcross) {
        rt->anchorMin = {0, 0};
        rt->anchorMax = {0, 1};
        rt->sizeDelta.y = -(padTop + padBottom);
        rt->anchoredPosition = {x, (padBottom - padTop) * 0.5f};
      } else {
        rt->anchorMin = rt->anchorMax = {0, 0.5f};
        rt->anchoredPosition = {x, (padBottom - padTop) * 0.5f};
      }
      x += rt->sizeDelta.x + spacing;
    }
    if (fitContent) {
      float need = padLeft + padRight + (items.empty() ? 0 : x - padLeft - spacing);
      self->sizeDelta.x += need - width;
    }
  } else {
    int cols = columns;
    // The last column has no gap after it, hence the extra spacing: width 630, no pads, cells of
    // 200 and spacing 10 give 640 / 210, so 3 columns.
    if (cols <= 0)
      cols = std::max(1, static_cast<int>(std::floor((width - padLeft - padRight + spacing) /
                                                     (cellSize.x + spacing))));
    for (size_t i = 0; i < items.size(); ++i) {
      RectTransform* rt = items[i];
      int c = static_cast<int>(i) % cols, r = static_cast<int>(i) / cols;
      rt->anchorMin = rt->anchorMax = {0, 1};
      rt->pivot = {0, 1};
      rt->sizeDelta = cellSize;
      rt->anchoredPosition = {padLeft + c * (cellSize.x + spacing),
                              -(padTop + r * (cellSize.y + spacing))};
    }
    if (fitContent) {
      // Rounds up, so 7 items in 3 columns take 3 rows.
      int rows = (static_cast<int>(items.size()) + cols - 1) / cols;
      float need = padTop + padBottom + rows * cellSize.y + std::max(0, rows - 1) * spacing;
      self->sizeDelta.y += need - height;
    }
  }
}

}  // namespace engine
