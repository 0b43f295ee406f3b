#pragma once
// The few things the economy components do to the screen objects they are handed: show and
// hide, texts, pictures, group opacity and usability, slider values, widths, positions and
// animations. A widget may sit on the object itself or below it. Every call accepts a null
// object, or one without the widget, and then does nothing, so the logic runs the same in
// headless tests whose screens are minimal.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Records.h"

namespace economy_ui {

void SetActive(engine::GameObject* go, bool on);
engine::GameObject* Child(engine::GameObject* go, size_t index);
engine::GameObject* LastChild(engine::GameObject* go);

void SetText(engine::GameObject* go, const std::string& text);
// The sprite file a picture reference names; an empty name clears the picture.
void SetPicture(engine::GameObject* go, const engine::PictureRef& picture);
// Group opacity (0..1), whether it reacts to presses, and whether it catches touches.
void SetGroup(engine::GameObject* go, float alpha, bool interactable, bool blocksTouches);
void SetGroupAlpha(engine::GameObject* go, float alpha);
void SetSlider(engine::GameObject* go, float value);
// Size of a UI element (its size beyond the anchors' span).
void SetSize(engine::GameObject* go, float width, float height);
// Anchored position of a UI element (the local position of a plain object).
void SetLocalPosition2D(engine::GameObject* go, engine::Vector2 position);
void SetLocalRotation(engine::GameObject* go, float degrees);
void PlayAnimation(engine::GameObject* go);
void StopAnimation(engine::GameObject* go);

}  // namespace economy_ui
