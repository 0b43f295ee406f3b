/*
 * Writes to whichever widget an object carries, and passes over null objects and missing widgets
 * without an error, so callers needn't check first.
 */
#include "defense/DefenseWidgets.h"

#include "platform/render/Image.h"
#include "platform/render/Selectable.h"
#include "platform/render/Sprite.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/Text.h"

void DefenseWidgets::SetText(engine::GameObject* go, const std::string& text) {
  if (!go) return;
  if (auto* t = go->GetComponent<engine::Text>()) t->text = text;
}

std::string DefenseWidgets::GetText(const engine::GameObject* go) {
  if (!go) return "";
  if (auto* t = go->GetComponent<engine::Text>()) return t->text;
  return "";
}

// An object may carry an Image, a SpriteRenderer or both, and each found gets the sprite. Only the
// Image is also switched on or off with it; the renderer keeps its enabled state and merely loses
// its sprite.
void DefenseWidgets::SetPicture(engine::GameObject* go, const std::string& picture) {
  if (!go) return;
  engine::SpriteRef sprite = picture.empty() ? nullptr : engine::Sprite::Load(picture);
  // An entry without a picture shows nothing rather than a blank square.
  if (auto* image = go->GetComponent<engine::Image>()) {
    image->sprite = sprite;
    image->SetEnabled(sprite != nullptr);
  }
  if (auto* renderer = go->GetComponent<engine::SpriteRenderer>()) renderer->sprite = sprite;
}

void DefenseWidgets::SetInteractable(engine::GameObject* go, bool on) {
  if (!go) return;
  if (auto* s = go->GetComponent<engine::Selectable>()) s->interactable = on;
}
