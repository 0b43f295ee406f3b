#include "screens/ScrollPinned.h"

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UILayout.h"

void ScrollPinned::LateUpdate() {
  engine::ScrollRect* sr = list.get();
  engine::RectTransform* rt = gameObject()->GetComponent<engine::RectTransform>();
  if (!sr || !rt || !sr->content) return;
  engine::RectTransform* view =
      sr->viewport ? sr->viewport.get() : sr->gameObject()->GetComponent<engine::RectTransform>();
  engine::UIFrame frame;
  if (!view || !engine::ui::FrameOf(view->gameObject(), frame)) return;
  // The content is anchored at the viewport's top: its position is how far it has scrolled.
  rt->anchorMin.y = rt->anchorMax.y = rt->pivot.y = 1;
  rt->sizeDelta.y = frame.local.height;
  rt->anchoredPosition.y = -sr->content->anchoredPosition.y;
}
