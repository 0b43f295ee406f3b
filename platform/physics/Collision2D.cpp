/*
 * Gives the transform of the other side's object, if any.
 */
#include "platform/physics/Collision2D.h"

#include "platform/core/GameObject.h"

namespace engine {

Transform* Collision2D::transform() const { return gameObject ? gameObject->transform() : nullptr; }

}  // namespace engine
