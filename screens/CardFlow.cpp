/*
 * Stacks sections of cards from the element's current frame, starting over on each pass. A pass
 * first settles which cards show, then places the visible title and the rows under it. The running
 * y is a positive distance from the top, negated when a position is written, and its final value
 * sets the element's height.
 */
#include "screens/CardFlow.h"

#include <algorithm>

#include "platform/render/RectTransform.h"
#include "platform/render/UIFactory.h"
#include "platform/render/UILayout.h"
#include "screens/ColumnFit.h"

namespace {

using engine::GameObject;
using engine::Vector2;

// Anchored at the element's top left, its pivot at (pivotX, top), at (x, y) from that corner.
void PutAt(GameObject* go, float pivotX, Vector2 size, Vector2 at) {
  engine::RectTransform* rt = engine::ui::RectOf(go);
  rt->anchorMin = rt->anchorMax = {0, 1};
  rt->pivot = {pivotX, 1};
  rt->sizeDelta = size;
  rt->anchoredPosition = at;
}

bool Shown(CardFlow::Card& card, GameObject* self) {
  // A name not found yet is looked up again on the next pass, so the key may be created later.
  if (!card.key && !card.keyName.empty())
    if (GameObject* found = self->FindChild(card.keyName)) card.key = found;
  if (card.key) return card.key->activeSelf();
  return card.keyName.empty();
}

}  // namespace

void CardFlow::Arrange() {
  GameObject* self = gameObject();
  engine::RectTransform* rt = self->GetComponent<engine::RectTransform>();
  engine::UIFrame frame;
  if (!rt || !engine::ui::FrameOf(self, frame)) return;
  const float width = std::max(1.0f, frame.local.width - reserveRight);
  float y = 0;
  bool first = true;
  std::vector<Card*> shown;
  for (Section& s : sections) {
    shown.clear();
    for (Card& card : s.cards) {
      bool on = Shown(card, self);
      if (card.box && card.box != card.key && card.box->activeSelf() != on) card.box->SetActive(on);
      if (on) shown.push_back(&card);
    }
    if (!first) y += sectionGap;
    first = false;
    if (GameObject* title = s.title.get(); title && title->activeSelf()) {
      float h = engine::ui::RectOf(title)->sizeDelta.y;
      PutAt(title, 0, {width, h}, {0, -y});
      y += h + gap * 0.5f;
    }
    // A section with no shown cards keeps its title and gap; going on would wrap the unsigned rows
    // - 1 below.
    if (shown.empty()) continue;
    int columns = ColumnsAcross(width, std::max(1.0f, s.cardSize.x), gap);
    if (s.maxColumns > 0) columns = std::min(columns, s.maxColumns);
    // With width 1200, least width 560 and gap 24, two columns fit and each card becomes 588 wide.
    float w = ColumnWidth(width, columns, gap);
    if (s.maxWidth > 0) w = std::min(w, s.maxWidth);
    const float h = s.cardSize.y;
    for (size_t i = 0; i < shown.size(); ++i) {
      const float x = static_cast<float>(i % static_cast<size_t>(columns)) * (w + gap);
      const float top = y + static_cast<float>(i / static_cast<size_t>(columns)) * (h + gap);
      // A card of nothing but its key is that element itself.
      GameObject* box = shown[i]->box               ? shown[i]->box.get()
                        : shown[i]->members.empty() ? shown[i]->key.get()
                                                    : nullptr;
      if (box) PutAt(box, 0, {w, h}, {x, -top});
      for (const Member& m : shown[i]->members)
        if (GameObject* go = m.go.get())
          PutAt(go, m.at, {m.size.x > 0 ? m.size.x : w + m.size.x, m.size.y},
                {x + m.at * w + m.offset.x, -top + m.offset.y});
    }
    // Rounds up, so 7 cards in 3 columns take 3 rows.
    const size_t rows = (shown.size() + static_cast<size_t>(columns) - 1) / columns;
    y += static_cast<float>(rows) * h + static_cast<float>(rows - 1) * gap;
  }
  // Adding the difference, not setting the height, also works when the anchors stretch the element
  // vertically.
  if (fitHeight) rt->sizeDelta.y += y - frame.local.height;
}
