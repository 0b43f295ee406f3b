/*
 * Looks up the RectTransform on the graphic's own object at each call.
 */
#include "platform/render/Graphic.h"

#include "platform/core/GameObject.h"
#include "platform/render/RectTransform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const {
  return gameObject()->GetComponent<RectTransform>();
}

}  // namespace engine
