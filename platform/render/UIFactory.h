#pragma once
// Builders of the standard widgets as small trees of scene objects in the game's flat style.
// The trees (names in quotes are the children, in order):
//   Button      Image + Button; "Text"
//   Slider      "Background"; "Fill Area" > "Fill"; "Handle Slide Area" > "Handle"
//   Scroll View Image + ScrollRect; "Viewport" (RectMask2D) > "Content" (LayoutGroup, vertical,
//               fitted): the content is the first child of the first child
//   InputField  Image + InputField; "Placeholder"; "Text" > "Caret"
//   Toggle      clear Image + Toggle; "Background" > "Checkmark"; "Label"
//   Joystick    Image + Joystick; "Handle"
// Everything is built inside one build, so the widgets wake wired up.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/Button.h"
#include "platform/render/Canvas.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"
#include "platform/render/InputField.h"
#include "platform/render/Joystick.h"
#include "platform/render/RectTransform.h"
#include "platform/render/ScrollRect.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"
#include "platform/render/Toggle.h"

namespace engine::ui {

// The game's UI colours.
struct Theme {
  static constexpr Color Accent() { return Color::Hex(0xe8a33d); }
  static constexpr Color AccentDark() { return Color::Hex(0xb5742a); }
  static constexpr Color Panel() { return Color::Hex(0x1b2220, 0.86f); }
  static constexpr Color Field() { return Color::Hex(0xf2efe6); }
  static constexpr Color Ink() { return Color::Hex(0x1b2220); }
  static constexpr Color Light() { return Color::Hex(0xf5f1e8); }
  static constexpr Color Muted() { return Color::Hex(0x8a8f88); }
  static constexpr Color Track() { return Color::Hex(0x3b4541); }
};

// The object's RectTransform, added when it has none.
RectTransform* RectOf(GameObject* go);

GameObject* CreateCanvas(const std::string& name = "Canvas", int sortingOrder = 0);
// An empty element (a RectTransform) under parent.
GameObject* CreateElement(GameObject* parent, const std::string& name);
Image* CreateImage(GameObject* parent, const std::string& name, Color color,
                   SpriteRef sprite = nullptr);
Text* CreateText(GameObject* parent, const std::string& name, const std::string& text,
                 float fontSize = 36, Color color = Theme::Light());
Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label);
Slider* CreateSlider(GameObject* parent, const std::string& name, float min = 0, float max = 1,
                     float value = 0);
ScrollRect* CreateScrollView(GameObject* parent, const std::string& name);
InputField* CreateInputField(GameObject* parent, const std::string& name,
                             const std::string& placeholder);
Toggle* CreateToggle(GameObject* parent, const std::string& name, const std::string& label,
                     bool on = true);
Joystick* CreateJoystick(GameObject* parent, const std::string& name, float diameter = 300);
// An invisible element that catches presses so nothing behind it gets them.
Image* CreateBlockingArea(GameObject* parent, const std::string& name);

}  // namespace engine::ui
