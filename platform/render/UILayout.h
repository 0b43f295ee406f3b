#pragma once
// Engine-internal: the one walk over a canvas's tree that drawing and press routing share, so
// what is hit is exactly what is seen. Children are visited after their parent and later
// siblings after earlier ones, which is also the drawing order (the last one is on top).
#include <array>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Graphic.h"
#include "platform/render/Rect.h"
#include "platform/render/RectMask2D.h"
#include "platform/render/RectTransform.h"

namespace engine {

// An element's rectangle in its own units and the mapping of those units to screen pixels.
struct UIFrame {
  Rect local;
  float ox = 0, oy = 0, sx = 1, sy = 1;
  Vector2 ToScreen(Vector2 p) const { return {ox + sx * p.x, oy + sy * p.y}; }
  Rect Screen() const {
    float x0 = ox + sx * local.x, x1 = ox + sx * local.xMax();
    float y0 = oy + sy * local.y, y1 = oy + sy * local.yMax();
    return {std::min(x0, x1), std::min(y0, y1), std::fabs(x1 - x0), std::fabs(y1 - y0)};
  }
};

struct UIState {
  UIFrame frame;
  float alpha = 1;
  bool interactable = true;
  bool blocks = true;
  bool clipped = false;
  Rect clip;  // screen pixels, when clipped
};

struct UINode {
  RectTransform* rect = nullptr;
  bool mask = false;
  std::array<Graphic*, 4> graphics{};
  int graphicCount = 0;
};

namespace ui {

inline UIFrame CanvasFrame(const Canvas& c) {
  UIFrame f;
  f.local = c.rect();
  f.sx = f.sy = c.scaleFactor();
  return f;
}

inline UIFrame ChildFrame(const UIFrame& parent, const GameObject& go, const RectTransform* rt) {
  UIFrame f = parent;
  f.local = rt ? rt->Compute(parent.local) : parent.local;
  Vector2 s = go.transform()->localScale();
  if (s.x != 1 || s.y != 1) {
    Vector2 pv = rt ? rt->pivot : Vector2{0.5f, 0.5f};
    Vector2 p{f.local.x + f.local.width * pv.x, f.local.y + f.local.height * pv.y};
    f.ox = parent.ox + parent.sx * p.x * (1 - s.x);
    f.oy = parent.oy + parent.sy * p.y * (1 - s.y);
    f.sx = parent.sx * s.x;
    f.sy = parent.sy * s.y;
  }
  return f;
}

// The frame of an element now, walking up to its canvas. False when it is under no canvas.
bool FrameOf(const GameObject* go, UIFrame& out);

inline UINode Inspect(GameObject* go, UIState& st) {
  UINode n;
  for (auto& c : go->components()) {
    Component* comp = c.get();
    if (comp->IsDestroying()) continue;
    if (auto* rt = dynamic_cast<RectTransform*>(comp)) {
      if (!n.rect) n.rect = rt;
    } else if (auto* g = dynamic_cast<Graphic*>(comp)) {
      if (n.graphicCount < static_cast<int>(n.graphics.size())) n.graphics[n.graphicCount++] = g;
    } else if (auto* cg = dynamic_cast<CanvasGroup*>(comp)) {
      if (cg->enabled()) {
        st.alpha *= cg->alpha;
        st.interactable = st.interactable && cg->interactable;
        st.blocks = st.blocks && cg->blocksRaycasts;
      }
    } else if (auto* m = dynamic_cast<RectMask2D*>(comp)) {
      n.mask = n.mask || m->enabled();
    }
  }
  return n;
}

// visit(GameObject*, const UIState&, const UINode&) -> bool: false skips the children.
template <class Visit>
void WalkChildren(GameObject* go, const UIState& st, Visit& visit) {
  for (GameObject* ch : go->children()) {
    if (!ch->activeSelf() || ch->IsDestroying()) continue;
    UIState cs = st;
    UINode node = Inspect(ch, cs);
    cs.frame = ChildFrame(st.frame, *ch, node.rect);
    if (!visit(ch, cs, node)) continue;
    if (node.mask) {
      Rect r = cs.frame.Screen();
      cs.clip = cs.clipped ? Rect::Intersect(cs.clip, r) : r;
      cs.clipped = true;
    }
    WalkChildren(ch, cs, visit);
  }
}

template <class Visit>
void WalkCanvas(Canvas* canvas, Visit&& visit) {
  GameObject* root = canvas->gameObject();
  if (!root->activeInHierarchy()) return;
  UIState st;
  UINode node = Inspect(root, st);
  st.frame = CanvasFrame(*canvas);
  if (!visit(root, st, node)) return;
  WalkChildren(root, st, visit);
}

}  // namespace ui
}  // namespace engine
