#pragma once
// Clips the children of its element to the element's rectangle, in drawing and for presses
// (the viewport of a scroll list).
#include "platform/core/Component.h"
#include "platform/render/PointerEventData.h"

namespace engine {

class RectMask2D : public Component, public IPointerPassive {};

}  // namespace engine
