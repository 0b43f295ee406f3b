/*
 * Keeps the list of enabled canvases, works out how many pixels a layout unit takes, and sorts the
 * root canvases. Each canvas takes a rising sequence number when constructed, which settles the
 * order between equal sortingOrder values.
 */
#include "platform/render/Canvas.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Screen.h"

namespace engine {
namespace {
std::vector<Canvas*>& List() {
  static std::vector<Canvas*> l;
  return l;
}
uint64_t g_next = 1;
}  // namespace

Canvas::Canvas() : sequence_(g_next++) {}

float Canvas::scaleFactor() const {
  if (matchShorterSide)
    return static_cast<float>(Screen::shorterSide()) /
           std::max(1.0f, std::min(referenceResolution.x, referenceResolution.y));
  float w = static_cast<float>(Screen::width()) / std::max(1.0f, referenceResolution.x);
  float h = static_cast<float>(Screen::height()) / std::max(1.0f, referenceResolution.y);
  float m = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Blending the logarithms treats doubling and halving alike: scales of 2 and 0.5 with m = 0.5
  // give 1, where a plain average would give 1.25.
  return std::exp2(std::log2(w) * (1 - m) + std::log2(h) * m);
}

Rect Canvas::rect() const {
  float s = scaleFactor();
  return {0, 0, Screen::width() / s, Screen::height() / s};
}

void Canvas::OnEnable() { List().push_back(this); }
void Canvas::OnDisable() { std::erase(List(), this); }

std::vector<Canvas*> Canvas::Roots() {
  std::vector<Canvas*> out;
  for (Canvas* c : List()) {
    GameObject* p = c->gameObject()->parent();
    // The search starts at the parent so that the canvas does not find itself.
    if (p && p->GetComponentInParent<Canvas>()) continue;
    out.push_back(c);
  }
  std::stable_sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) {
    if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
    return a->sequence_ < b->sequence_;
  });
  return out;
}

}  // namespace engine
