#include "screens/InventoryPainter.h"

#include <algorithm>

#include "economy/ScreenAccess.h"
#include "platform/render/CanvasGroup.h"
#include "platform/render/Image.h"
#include "platform/render/Sprite.h"
#include "screens/UIShadow.h"

namespace economy_ui {

engine::Color ToColor(UiColor c) {
  auto unit = [](int v) { return static_cast<float>(std::clamp(v, 0, 255)) / 255.0f; };
  return {unit(c.r), unit(c.g), unit(c.b), unit(c.a)};
}

void InventoryPainter::SetText(engine::GameObject& target, const std::string& text) {
  economy_ui::SetText(&target, text);
}

void InventoryPainter::SetPicture(engine::GameObject& target, const engine::PictureRef& picture) {
  auto* image = target.GetComponent<engine::Image>();
  if (!image) image = target.GetComponentInChildren<engine::Image>(true);
  if (!image) return;
  image->sprite = picture.name.empty() ? nullptr : engine::Sprite::Load(picture.name);
  // No picture shows nothing: an Image without a sprite would draw a flat rectangle.
  image->SetEnabled(image->sprite != nullptr);
}

// Only the object's own Image: a card's colour must not spill onto the picture it holds.
void InventoryPainter::SetColor(engine::GameObject& target, UiColor color) {
  if (auto* image = target.GetComponent<engine::Image>()) image->color = ToColor(color);
}

void InventoryPainter::SetShadowColor(engine::GameObject& target, UiColor color) {
  if (auto* shadow = target.GetComponent<UIShadow>()) shadow->SetEffectColor(color);
}

void InventoryPainter::SetButtonState(engine::GameObject& target, float opacity, bool usable) {
  auto* group = target.GetComponent<engine::CanvasGroup>();
  if (!group) group = target.AddComponent<engine::CanvasGroup>();
  group->alpha = opacity;
  group->interactable = usable;
}

void InventoryPainter::Install() {
  static InventoryPainter painter;  // stateless: it only writes to the objects it is handed
  SetInventoryPainter(&painter);
}

}  // namespace economy_ui
