#pragma once
// The menu's widget vocabulary in the game's flat style: placed elements, pictures, rounded
// panels, labels, buttons with optional drop shadows. Shared by every menu page builder.
#include <functional>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"
#include "platform/render/Color.h"
#include "platform/render/Image.h"
#include "platform/render/Text.h"
#include "platform/render/UIFactory.h"

namespace menu_ui {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using Theme = engine::ui::Theme;

constexpr Vector2 kTopLeft{0, 1}, kTop{0.5f, 1}, kTopRight{1, 1}, kBottom{0.5f, 0};
constexpr Vector2 kCenter{0.5f, 0.5f};
inline const Color kPage = Color::Hex(0x101412);
inline const Color kShadow = Color::Hex(0x000000, 0.5f);

// Anchors go at `at` (0..1 of the parent), sized, offset by position; returns go.
GameObject* Place(GameObject* go, Vector2 at, Vector2 size, Vector2 position = {0, 0});
GameObject* Element(GameObject* parent, const std::string& name);
// A picture that lets presses through.
GameObject* Picture(GameObject* parent, const std::string& name, Color color = Color::White());
// A place for a picture the inventory draws: nothing shows until it does.
GameObject* DrawnPicture(GameObject* parent, const std::string& name);
GameObject* Panel(GameObject* parent, const std::string& name, Color color);
GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                  engine::TextAnchor alignment = engine::TextAnchor::MiddleCenter,
                  Color color = Theme::Light());
void OnClick(GameObject* go, std::function<void()> handler);
GameObject* Button(GameObject* parent, const std::string& name, const std::string& label,
                   float fontSize = 34);
// The drop shadow of a button made next (so it lies just before the button and behind it).
engine::Image* ShadowFor(GameObject* parent, const std::string& name);
GameObject* WithShadow(GameObject* button, engine::Image* shadow);

}  // namespace menu_ui
