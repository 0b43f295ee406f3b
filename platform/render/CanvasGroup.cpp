/*
 * Climbs from an object to its root and refuses at the first enabled group that is not
 * interactable, so a usable group cannot override one above it.
 */
#include "platform/render/CanvasGroup.h"

#include "platform/core/GameObject.h"

namespace engine {

bool CanvasGroup::AllowsInteraction(const GameObject* go) {
  for (const GameObject* g = go; g; g = g->parent())
    for (auto& c : g->components())
      if (auto* cg = dynamic_cast<CanvasGroup*>(c.get());
          cg && !cg->IsDestroying() && cg->enabled() && !cg->interactable)
        return false;
  return true;
}

}  // namespace engine
