/*
 * Thin wrappers over the engine's UI factory that give menu pages one look. The element builders
 * hand back the new GameObject, so a call can sit directly inside Place, which sets its rectangle.
 * A shadowed button takes three steps in order: ShadowFor, then Button under the same parent, then
 * WithShadow to join the two.
 */
#include "screens/MenuWidgets.h"

#include "platform/render/Button.h"
#include "platform/render/RectTransform.h"
#include "screens/UIShadow.h"

namespace menu_ui {

GameObject* Place(GameObject* go, Vector2 at, Vector2 size, Vector2 position) {
  engine::ui::RectOf(go)->Place(at, size, position);
  return go;
}

GameObject* Element(GameObject* parent, const std::string& name) {
  return engine::ui::CreateElement(parent, name);
}

GameObject* Picture(GameObject* parent, const std::string& name, Color color) {
  engine::Image* image = engine::ui::CreateImage(parent, name, color);
  image->preserveAspect = true;
  image->raycastTarget = false;
  return image->gameObject();
}

GameObject* DrawnPicture(GameObject* parent, const std::string& name) {
  GameObject* go = Picture(parent, name);
  // Only the Image component is switched off; the object stays active, so enabling that component
  // is enough to show the picture.
  go->GetComponent<engine::Image>()->SetEnabled(false);
  return go;
}

GameObject* Panel(GameObject* parent, const std::string& name, Color color) {
  engine::Image* image = engine::ui::CreateImage(parent, name, color);
  image->cornerRadius = 14;
  return image->gameObject();
}

GameObject* Label(GameObject* parent, const std::string& name, const std::string& text, float size,
                  engine::TextAnchor alignment, Color color) {
  engine::Text* t = engine::ui::CreateText(parent, name, text, size, color);
  t->alignment = alignment;
  return t->gameObject();
}

// A non-empty handler requires go to carry a Button component already.
void OnClick(GameObject* go, std::function<void()> handler) {
  // A button made before its action is known gets none here, not an empty one to call.
  if (handler) go->GetComponent<engine::Button>()->onClick.AddListener(std::move(handler));
}

GameObject* Button(GameObject* parent, const std::string& name, const std::string& label,
                   float fontSize) {
  engine::Button* b = engine::ui::CreateButton(parent, name, label);
  // Relies on the factory putting the caption's Text on the button's first child.
  b->gameObject()->GetChild(0)->GetComponent<engine::Text>()->fontSize = fontSize;
  return b->gameObject();
}

engine::Image* ShadowFor(GameObject* parent, const std::string& name) {
  // The name is derived from the button's: "Play" gives "PlayShadow".
  engine::Image* shadow = engine::ui::CreateImage(parent, name + "Shadow", kShadow);
  shadow->cornerRadius = 18;
  shadow->raycastTarget = false;
  return shadow;
}

GameObject* WithShadow(GameObject* button, engine::Image* shadow) {
  // The shadow is the button's sibling, not its child, so this component holds the link.
  button->AddComponent<UIShadow>()->Shadow = shadow;
  return button;
}

}  // namespace menu_ui
