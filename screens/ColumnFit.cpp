#include "screens/ColumnFit.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"

void ColumnFit::LateUpdate() {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float scale = rect->PixelScale().x;
  if (scale <= 0) return;
  const float across = rect->ScreenRect().width / scale;  // layout units
  const int columns =
      std::max(1, static_cast<int>(std::floor((across + spacing) / (minWidth + spacing))));
  const float width = (across - spacing * static_cast<float>(columns - 1)) / columns;
  if (columns == columns_ && std::fabs(width - width_) < 0.01f) return;
  columns_ = columns;
  width_ = width;
  if (onFit) onFit(columns_, width_);
}
