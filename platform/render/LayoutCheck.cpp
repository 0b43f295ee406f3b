#include "platform/render/LayoutCheck.h"

#include <cstdio>

#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Screen.h"
#include "platform/render/ScreenLayout.h"
#include "platform/render/ScrollRect.h"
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
    if (dynamic_cast<IPointerPassive*>(comp) || dynamic_cast<ScrollRect*>(comp)) continue;
    return true;
  }
  return false;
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
};

}  // namespace

std::vector<std::string> CheckLayout() {
  std::vector<std::string> out;
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  const Rect screen{0, 0, w, h};
  const float minTouch = DpToPixels(48) - 0.5f, minText = DpToPixels(12) - 0.05f;
  std::vector<Target> targets;
  for (Canvas* canvas : Canvas::Roots()) {
    WalkCanvas(canvas, [&](GameObject* go, const UIState& st, const UINode& node) {
      if (st.alpha <= 0.001f) return false;  // nothing of it shows
      Rect full = st.frame.Screen();
      Rect visible = st.clipped ? Rect::Intersect(st.clip, full) : full;
      if (st.clipped && (visible.width <= 0 || visible.height <= 0)) return true;
      bool drawn = false;
      for (int k = 0; k < node.graphicCount; ++k) {
        Graphic* g = node.graphics[static_cast<size_t>(k)];
        if (!g->enabled()) continue;
        auto* text = dynamic_cast<Text*>(g);
        if (text && text->text.empty()) continue;
        drawn = drawn || g->DrawColor(st.alpha).a > 0 || g->raycastTarget;
        if (text && text->DrawColor(st.alpha).a > 0 && text->fontSize * st.frame.sy < minText)
          out.push_back("small text: " + PathOf(go) + " \"" + text->text.substr(0, 24) + "\" " +
                        std::to_string(text->fontSize * st.frame.sy) + " px");
      }
      if (drawn &&
          (visible.x < -1 || visible.y < -1 || visible.xMax() > w + 1 || visible.yMax() > h + 1))
        out.push_back("off screen: " + PathOf(go) + " " + Px(visible));
      if (st.blocks && TakesPresses(go, node)) targets.push_back({go, full, visible});
      return true;
    });
  }
  std::vector<Target> reachable;
  for (const Target& t : targets) {
    GameObject* hit = EventSystem::Get().RaycastUI(t.visible.center());
    GameObject* receiver = hit ? Receiver(hit) : nullptr;
    if (receiver != t.go && !IsAncestor(t.go, receiver)) {
      UIFrame f;
      if (hit && FrameOf(hit, f)) {
        Rect r = f.Screen();
        if (r.width >= screen.width - 1 && r.height >= screen.height - 1) continue;  // modal
      }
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
