#include "economy/ScreenAccess.h"

namespace economy_ui {

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

engine::GameObject* Child(engine::GameObject* go, size_t index) {
  return go ? go->GetChild(index) : nullptr;
}

engine::GameObject* LastChild(engine::GameObject* go) {
  if (!go || go->childCount() == 0) return nullptr;
  return go->GetChild(go->childCount() - 1);
}

// The widget layer is not in the engine yet: texts, pictures, colours, groups, sliders and
// animations are accepted and dropped until it is.
void SetText(engine::GameObject*, const std::string&) {}
void SetPicture(engine::GameObject*, const engine::PictureRef&) {}
void SetColour(engine::GameObject*, Colour) {}
void SetGroup(engine::GameObject*, float, bool, bool) {}
void SetGroupAlpha(engine::GameObject*, float) {}
void SetSlider(engine::GameObject*, float) {}
void SetWidth(engine::GameObject*, float, float) {}
void PlayAnimation(engine::GameObject*) {}
void StopAnimation(engine::GameObject*) {}

void SetLocalPosition2D(engine::GameObject* go, engine::Vector2 position) {
  if (!go) return;
  engine::Vector3 p = go->transform()->localPosition();
  go->transform()->SetLocalPosition(engine::Vector3(position, p.z));
}

engine::Vector2 LocalPosition2D(engine::GameObject* go) {
  if (!go) return {};
  engine::Vector3 p = go->transform()->localPosition();
  return {p.x, p.y};
}

void SetLocalRotation(engine::GameObject* go, float degrees) {
  if (go) go->transform()->SetLocalRotation(degrees);
}

}  // namespace economy_ui
