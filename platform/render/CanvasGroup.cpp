#include "platform/render/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parent())
    for (CanvasGroup* cg : g->GetComponents<CanvasGroup>())
      if (cg->enabled() && !cg->interactable) return false;
  return true;
}

}  // namespace engine
