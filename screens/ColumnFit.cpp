/*
 * Turns the element's on-screen width into a column count and width, calling onFit only when a
 * result differs from the last one reported.
 */
#include "screens/ColumnFit.h"

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"

void ColumnFit::LateUpdate() {
  auto* rect = gameObject()->GetComponent<engine::RectTransform>();
  if (!rect) return;
  const float scale = rect->PixelScale().x;
  if (scale <= 0) return;
  const float across = rect->ScreenRect().width / scale;  // layout units
  const int columns = ColumnsAcross(across, minWidth, spacing);
  const float width = ColumnWidth(across, columns, spacing);
  if (columns == columns_ && std::fabs(width - width_) < 0.01f) return;
  // Stored before the call, so columns() and columnWidth() are already current inside onFit.
  columns_ = columns;
  width_ = width;
  if (onFit) onFit(columns_, width_);
}
