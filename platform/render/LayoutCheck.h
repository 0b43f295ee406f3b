#pragma once
// A check of what the screen shows now against the layout floors of ScreenLayout.h, over every
// root canvas: each problem is one line naming the element by its path from the scene root.
//   small target   a press-taking element under kMinTouch on a side
//   small text     a text drawn under kMinText
//   cut text       a text that needs more room than its box (checkOverflow; it measures the
//                  text, so the fonts must be readable)
//   off screen     a drawn element (or the visible part of a scrolled one) beyond the screen
//   covered        a press-taking element whose centre another element takes
//   overlap        two press-taking elements overlapping
// Press-taking: an element catching presses with a widget (button, toggle, slider, field) or a
// finger-following part (a stick) on it; scroll lists and elements marked LayoutBackdrop (a
// surface under the rest, such as a fire window) are surfaces, not targets. Elements behind a
// full-screen shade are not reachable and not checked.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/render/PointerEventData.h"

namespace engine::ui {

class LayoutBackdrop : public Component, public IPointerPassive {};

std::vector<std::string> CheckLayout(bool checkOverflow = true);

}  // namespace engine::ui
