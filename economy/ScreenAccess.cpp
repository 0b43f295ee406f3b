/*
 * Thin setters between the economy logic and the engine's widgets. Text, picture and slider calls
 * go through Widget, which searches the object and then its descendants, while size, position,
 * group and animation calls look at the object alone. Nothing is remembered between calls, so they
 * can come in any order.
 */
#include "economy/ScreenAccess.h"

#include "platform/render/Animation.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Image.h"
#include "platform/render/RectTransform.h"
#include "platform/render/Slider.h"
#include "platform/render/Sprite.h"
#include "platform/render/Text.h"

namespace economy_ui {
namespace {
template <class T>
T* Widget(engine::GameObject* go) {
  if (!go) return nullptr;
  // The object's own widget wins over one further down.
  if (T* t = go->GetComponent<T>()) return t;
  return go->GetComponentInChildren<T>(true);
}
}  // namespace

void SetActive(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}

engine::GameObject* Child(engine::GameObject* go, size_t index) {
  return go ? go->GetChild(index) : nullptr;
}

engine::GameObject* LastChild(engine::GameObject* go) {
  // The count test keeps childCount() - 1 from being computed for an object without children.
  if (!go || go->childCount() == 0) return nullptr;
  return go->GetChild(go->childCount() - 1);
}

void SetText(engine::GameObject* go, const std::string& text) {
  if (auto* t = Widget<engine::Text>(go)) t->text = text;
}

void SetPicture(engine::GameObject* go, const engine::PictureRef& picture) {
  if (auto* image = Widget<engine::Image>(go))
    image->sprite = picture.name.empty() ? nullptr : engine::Sprite::Load(picture.name);
}

void SetGroup(engine::GameObject* go, float alpha, bool interactable, bool blocksTouches) {
  if (!go) return;
  auto* group = go->GetComponent<engine::CanvasGroup>();
  // Unlike the other setters, the group calls create their component when it is missing, so the
  // opacity takes effect on an object built without one.
  if (!group) group = go->AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
  group->interactable = interactable;
  group->blocksRaycasts = blocksTouches;
}

// Leaves interactable and blocksRaycasts as they were, so a fade does not change how the group
// reacts to touches.
void SetGroupAlpha(engine::GameObject* go, float alpha) {
  if (!go) return;
  auto* group = go->GetComponent<engine::CanvasGroup>();
  if (!group) group = go->AddComponent<engine::CanvasGroup>();
  group->alpha = alpha;
}

void SetSlider(engine::GameObject* go, float value) {
  if (auto* slider = Widget<engine::Slider>(go)) slider->SetValue(value);
}

void SetSize(engine::GameObject* go, float width, float height) {
  if (!go) return;
  if (auto* rect = go->GetComponent<engine::RectTransform>()) rect->sizeDelta = {width, height};
}

void SetLocalPosition2D(engine::GameObject* go, engine::Vector2 position) {
  if (!go) return;
  if (auto* rect = go->GetComponent<engine::RectTransform>()) {
    rect->anchoredPosition = position;
    return;
  }
  // A plain object moves in x and y only; its z is read back and kept.
  engine::Vector3 p = go->transform()->localPosition();
  go->transform()->SetLocalPosition(engine::Vector3(position, p.z));
}

void SetLocalRotation(engine::GameObject* go, float degrees) {
  if (go) go->transform()->SetLocalRotation(degrees);
}

void PlayAnimation(engine::GameObject* go) {
  if (!go) return;
  if (auto* a = go->GetComponent<engine::Animation>()) a->Play();
}

void StopAnimation(engine::GameObject* go) {
  if (!go) return;
  if (auto* a = go->GetComponent<engine::Animation>()) a->Stop();
}

}  // namespace economy_ui
