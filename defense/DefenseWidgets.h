#pragma once
// Small writers for the defense screens: a text, a picture, a button's usability. Each finds the
// widget on the object (or does nothing without one), so controllers run with bare objects in
// tests and headless runs.
#include <string>

#include "platform/core/GameObject.h"

class DefenseWidgets {
 public:
  static void SetText(engine::GameObject* go, const std::string& text);
  // The text shown, or "" when the object has no text widget.
  static std::string GetText(const engine::GameObject* go);
  // A picture by its file under the assets folder; "" clears it.
  static void SetPicture(engine::GameObject* go, const std::string& picture);
  static void SetInteractable(engine::GameObject* go, bool on);
  static void Show(engine::GameObject* go, bool on) {
    if (go) go->SetActive(on);
  }
};
