#include "platform/render/LayoutCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/ScrollRect.h"
#include "platform/render/Selectable.h"
#include "platform/render/Text.h"
#include "platform/render/UILayout.h"

namespace engine::ui {
namespace {

std::string PathOf(const GameObject* go) {
  std::string path;
  for (const GameObject* g = go; g; g = g->parent())
    path = path.empty() ? g->name : g->name + "/" + path;
  return path;
}

std::string Px(const Rect& r) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "%.0fx%.0f px at (%.0f, %.0f)", r.width, r.height, r.x, r.y);
  return buf;
}

// A target: a widget (button, toggle, slider, field) or something that follows a finger (a
// stick), on an element that catches presses. Scroll lists and backdrops are surfaces.
bool TakesPresses(GameObject* go, const UINode& node) {
  bool catches = false;
  for (int k = 0; k < node.graphicCount; ++k) {
    Graphic* g = node.graphics[static_cast<size_t>(k)];
    catches = catches || (g->enabled() && g->raycastTarget);
  }
  if (!catches || go->GetComponent<LayoutBackdrop>()) return false;
  for (auto& c : go->components()) {
    Component* comp = c.get();
    if (comp->IsDestroying() || !comp->enabled()) continue;
    if (dynamic_cast<Selectable*>(comp)) return true;
    if (dynamic_cast<IDragReceiver*>(comp) && !dynamic_cast<ScrollRect*>(comp)) return true;
  }
  return false;
}

// A text that needs more room than its box: wider than it on one line when it does not wrap,
// more lines than fit when it does (estimated from its one-line width).
bool Overflows(const Text& t, const Rect& box, float unitsToPixels) {
  Vector2 need = t.PreferredSize();  // layout units
  if (need.x <= 0) return false;
  float w = box.width / unitsToPixels, h = box.height / unitsToPixels;
  const float slack = 2;
  if (!t.wrap) return need.x > w + slack;
  int lines = 0;
  size_t start = 0;
  for (;;) {  // explicit lines are in need.y already
    size_t end = t.text.find('\n', start);
    ++lines;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  float lineHeight = need.y / static_cast<float>(lines);
  float wrapped = std::ceil(need.x / std::max(1.0f, w));  // the widest line over the box
  float height = lineHeight * (static_cast<float>(lines) - 1 + wrapped);
  return height > h + lineHeight * 0.35f;
}

// The object a press at p reaches: the element hit, or the nearest one above it that takes
// presses.
GameObject* Receiver(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->parent())
    for (auto& c : g->components())
      if (!c->IsDestroying() && c->enabled() && !dynamic_cast<IPointerPassive*>(c.get())) return g;
  return hit;
}

bool IsAncestor(const GameObject* a, const GameObject* b) {
  for (const GameObject* g = b ? b->parent() : nullptr; g; g = g->parent())
    if (g == a) return true;
  return false;
}

struct Target {
  GameObject* go;
  Rect full, visible;
  int order;
};

}  // namespace

std::vector<std::string> CheckLayout(bool checkOverflow) {
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const float minTouch = DpToPixels(48) - 0.5f, minText = DpToPixels(12) - 0.05f;
  // What lies under the topmost full-screen shade (a modal, a page over the others) is not what
  // the player reads or presses: problems are kept with their drawing order and those under the
  // shade dropped.
  std::vector<std::pair<int, std::string>> found;
  std::vector<Target> targets;
  int order = 0, shade = -1;
  for (Canvas* canvas : Canvas::Roots()) {
    WalkCanvas(canvas, [&](GameObject* go, const UIState& st, const UINode& node) {
      if (st.alpha <= 0.001f) return false;  // nothing of it shows
      ++order;
      Rect full = st.frame.Screen();
      Rect visible = st.clipped ? Rect::Intersect(st.clip, full) : full;
      if (st.clipped && (visible.width <= 0 || visible.height <= 0)) return true;
      auto report = [&](std::string what) { found.emplace_back(order, std::move(what)); };
      bool drawn = false;
      for (int k = 0; k < node.graphicCount; ++k) {
        Graphic* g = node.graphics[static_cast<size_t>(k)];
        if (!g->enabled()) continue;
        auto* text = dynamic_cast<Text*>(g);
        if (text && text->text.empty()) continue;
        drawn = drawn || g->DrawColor(st.alpha).a > 0 || g->raycastTarget;
        if (!text && g->raycastTarget && st.blocks && visible.width >= w - 1 &&
            visible.height >= h - 1)
          shade = order;
        if (text && text->DrawColor(st.alpha).a > 0 && text->fontSize * st.frame.sy < minText)
          report("small text: " + PathOf(go) + " \"" + text->text.substr(0, 24) + "\" " +
                 std::to_string(text->fontSize * st.frame.sy) + " px");
        if (text && checkOverflow && text->DrawColor(st.alpha).a > 0 &&
            Overflows(*text, full, st.frame.sy))
          report("cut text: " + PathOf(go) + " \"" + text->text.substr(0, 24) +
                 "\" needs more than " + Px(full));
      }
      if (drawn &&
          (visible.x < -1 || visible.y < -1 || visible.xMax() > w + 1 || visible.yMax() > h + 1))
        report("off screen: " + PathOf(go) + " " + Px(visible));
      if (st.blocks && TakesPresses(go, node)) targets.push_back({go, full, visible, order});
      return true;
    });
  }
  std::vector<std::string> out;
  for (auto& [at, what] : found)
    if (at >= shade) out.push_back(std::move(what));
  std::vector<Target> reachable;
  for (const Target& t : targets) {
    if (t.order < shade) continue;
    GameObject* hit = EventSystem::Get().RaycastUI(t.visible.center());
    GameObject* receiver = hit ? Receiver(hit) : nullptr;
    if (receiver != t.go && !IsAncestor(t.go, receiver)) {
      out.push_back("covered: " + PathOf(t.go) + " by " + (hit ? PathOf(hit) : "nothing"));
      continue;
    }
    if (std::min(t.full.width, t.full.height) < minTouch)
      out.push_back("small target: " + PathOf(t.go) + " " + Px(t.full));
    reachable.push_back(t);
  }
  for (size_t i = 0; i < reachable.size(); ++i)
    for (size_t j = i + 1; j < reachable.size(); ++j) {
      Rect r = Rect::Intersect(reachable[i].visible, reachable[j].visible);
      if (r.width > 1 && r.height > 1)
        out.push_back("overlap: " + PathOf(reachable[i].go) + " and " + PathOf(reachable[j].go));
    }
  return out;
}

}  // namespace engine::ui
