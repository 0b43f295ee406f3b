/*
 * Compares the height of a list's view with that of its content on each late update, then hides
 * the bar or fits its thumb to match.
 */
#include "screens/ScrollBar.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"
#include "platform/render/UILayout.h"

void ScrollBar::LateUpdate() {
  engine::ScrollRect* sr = list.get();
  engine::Image* bar = thumb.get();
  engine::UIFrame track;
  if (!sr || !bar || !sr->content || !engine::ui::FrameOf(gameObject(), track)) return;
  engine::RectTransform* view =
      sr->viewport ? sr->viewport.get() : sr->gameObject()->GetComponent<engine::RectTransform>();
  if (!view) return;
  const float shown = view->ScreenRect().height, all = sr->content->ScreenRect().height;
  const bool needed = all > shown + 1;
  bar->SetEnabled(needed);
  if (auto* rail = gameObject()->GetComponent<engine::Image>()) rail->SetEnabled(needed);
  if (!needed) return;
  // Only the ratio of the two screen heights counts, so their unit cancels out. With a third of
  // the list in view, a 600 track gives a thumb of 200.
  const float h = std::max(track.local.height * shown / all, 40.0f);
  // The normalized position is 1 at the top; at 0.5 that thumb sits 0.5 * (600 - 200) = 200 down.
  const float down = (1 - sr->verticalNormalizedPosition()) * (track.local.height - h);
  engine::RectTransform* rt = bar->gameObject()->GetComponent<engine::RectTransform>();
  rt->anchorMin = {0, 1};
  rt->anchorMax = {1, 1};
  rt->pivot = {0.5f, 1};
  rt->sizeDelta = {0, h};
  rt->anchoredPosition = {0, -down};
}
