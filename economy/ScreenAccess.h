#pragma once
// The few things the economy components do to the screen objects they are handed: show and
// hide, texts, pictures, colours, group opacity and usability, slider values, widths and
// animations. Every call accepts a null object and does nothing for it, so the logic runs the
// same in headless tests whose screens are minimal.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Records.h"

namespace economy_ui {

struct Colour {
  int r = 255, g = 255, b = 255, a = 255;
};

void SetActive(engine::GameObject* go, bool on);
engine::GameObject* Child(engine::GameObject* go, size_t index);
engine::GameObject* LastChild(engine::GameObject* go);

void SetText(engine::GameObject* go, const std::string& text);
void SetPicture(engine::GameObject* go, const engine::PictureRef& picture);
void SetColour(engine::GameObject* go, Colour colour);
// Group opacity (0..1), whether it reacts to presses, and whether it catches touches.
void SetGroup(engine::GameObject* go, float alpha, bool interactable, bool blocksTouches);
void SetGroupAlpha(engine::GameObject* go, float alpha);
void SetSlider(engine::GameObject* go, float value);
void SetWidth(engine::GameObject* go, float width, float height);
void SetLocalPosition2D(engine::GameObject* go, engine::Vector2 position);
engine::Vector2 LocalPosition2D(engine::GameObject* go);
void SetLocalRotation(engine::GameObject* go, float degrees);
void PlayAnimation(engine::GameObject* go);
void StopAnimation(engine::GameObject* go);

}  // namespace economy_ui
