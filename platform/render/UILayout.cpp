#include "platform/render/UILayout.h"

#include <vector>

namespace engine::ui {

bool FrameOf(const GameObject* go, UIFrame& out) {
  std::vector<const GameObject*> chain;  // go first, the scene root last
  for (const GameObject* g = go; g; g = g->parent()) chain.push_back(g);
  // The outermost canvas sets the scale; nested canvases are plain elements of it.
  size_t top = chain.size();
  const Canvas* canvas = nullptr;
  for (size_t i = chain.size(); i-- > 0;) {
    if (const Canvas* c = chain[i]->GetComponent<Canvas>()) {
      canvas = c;
      top = i;
      break;
    }
  }
  if (!canvas) return false;
  UIFrame f = CanvasFrame(*canvas);
  for (size_t i = top; i-- > 0;)
    f = ChildFrame(f, *chain[i], chain[i]->GetComponent<RectTransform>());
  out = f;
  return true;
}

}  // namespace engine::ui
