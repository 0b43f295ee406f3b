/*
 * Builds ready-made widgets as small trees of objects under a parent. Each widget function creates
 * its object, sets a default size, adds the child graphics and then connects them to the component
 * it returns. CreateElement supplies a bare object with a rectangle, and CreateImage and
 * CreateText build on it for the larger widgets. Callers position the result and may change the
 * defaults afterwards.
 */
#include "platform/render/UIFactory.h"

#include "platform/core/Runtime.h"
#include "platform/render/LayoutGroup.h"
#include "platform/render/RectMask2D.h"

namespace engine::ui {

RectTransform* RectOf(GameObject* go) {
  // Adds a rectangle only when there is none, so the other functions can also use this as a plain
  // getter.
  if (auto* rt = go->GetComponent<RectTransform>()) return rt;
  return go->AddComponent<RectTransform>();
}

GameObject* CreateCanvas(const std::string& name, int sortingOrder) {
  BuildScope build;
  GameObject* go = NewObject(name);
  RectOf(go);
  go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
  return go;
}

GameObject* CreateElement(GameObject* parent, const std::string& name) {
  GameObject* go = NewObject(name, parent);
  RectOf(go);
  return go;
}

Image* CreateImage(GameObject* parent, const std::string& name, Color color, SpriteRef sprite) {
  BuildScope build;
  GameObject* go = CreateElement(parent, name);
  auto* img = go->AddComponent<Image>();
  img->color = color;
  img->sprite = std::move(sprite);
  return img;
}

Text* CreateText(GameObject* parent, const std::string& name, const std::string& text,
                 float fontSize, Color color) {
  BuildScope build;
  GameObject* go = CreateElement(parent, name);
  // A starting size only: fontSize 40 gives 400 x 64.
  RectOf(go)->sizeDelta = {400, fontSize * 1.6f};
  auto* t = go->AddComponent<Text>();
  t->text = text;
  t->fontSize = fontSize;
  t->color = color;
  return t;
}

Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label) {
  BuildScope build;
  // The Image shares the object with the Button, so Selectable::Awake finds it as the target
  // graphic.
  Image* bg = CreateImage(parent, name, Theme::Accent());
  bg->cornerRadius = 18;
  GameObject* go = bg->gameObject();
  RectOf(go)->sizeDelta = {320, 100};
  auto* b = go->AddComponent<Button>();
  Text* t = CreateText(go, "Text", label, 40, Theme::Ink());
  t->bold = true;
  RectOf(t->gameObject())->Stretch(12, 6, 12, 6);
  return b;
}

Slider* CreateSlider(GameObject* parent, const std::string& name, float min, float max,
                     float value) {
  BuildScope build;
  GameObject* go = CreateElement(parent, name);
  RectOf(go)->sizeDelta = {480, 56};
  auto* s = go->AddComponent<Slider>();

  Image* bg = CreateImage(go, "Background", Theme::Track());
  bg->cornerRadius = 12;
  RectOf(bg->gameObject())->Stretch(0, 16, 0, 16);

  GameObject* fill_area = CreateElement(go, "Fill Area");
  RectOf(fill_area)->Stretch(0, 16, 0, 16);
  Image* fill = CreateImage(fill_area, "Fill", Theme::Accent());
  fill->cornerRadius = 12;
  RectOf(fill->gameObject())->sizeDelta = {0, 0};

  // Slider::FollowPointer measures the pointer against the handle's parent, so this area decides
  // which positions mean min and max.
  GameObject* handle_area = CreateElement(go, "Handle Slide Area");
  RectOf(handle_area)->Stretch(0, 0, 0, 0);
  Image* handle = CreateImage(handle_area, "Handle", Theme::Light());
  handle->cornerRadius = 28;
  RectOf(handle->gameObject())->sizeDelta = {56, 0};

  // Connected before the range and value are set, because each of those setters moves the fill and
  // handle through these references.
  s->fillRect = RectOf(fill->gameObject());
  s->handleRect = RectOf(handle->gameObject());
  s->targetGraphic = handle;
  // The limit setters can change the value and notify, but no handler is attached yet. For min 5,
  // max 10 and value 7 it goes 0, 1, 5, 7.
  s->SetMinValue(min);
  s->SetMaxValue(max);
  s->SetValueWithoutNotify(value);
  return s;
}

ScrollRect* CreateScrollView(GameObject* parent, const std::string& name) {
  BuildScope build;
  Image* bg = CreateImage(parent, name, Theme::Panel());
  bg->cornerRadius = 14;
  GameObject* go = bg->gameObject();
  RectOf(go)->sizeDelta = {480, 600};
  auto* sr = go->AddComponent<ScrollRect>();

  GameObject* viewport = CreateElement(go, "Viewport");
  RectOf(viewport)->Stretch(10, 10, 10, 10);
  viewport->AddComponent<RectMask2D>();

  GameObject* content = CreateElement(viewport, "Content");
  RectTransform* crt = RectOf(content);
  // Anchors and pivot lie on the viewport's top edge, so the content grows downward and an
  // anchored position of (0, 0) shows its start.
  crt->anchorMin = {0, 1};
  crt->anchorMax = {1, 1};
  crt->pivot = {0.5f, 1};
  crt->sizeDelta = {0, 0};
  auto* layout = content->AddComponent<LayoutGroup>();
  layout->fitContent = true;
  layout->spacing = 8;

  sr->viewport = RectOf(viewport);
  // Rows belong under this object, which carries the LayoutGroup, and not under the scroll view
  // itself.
  sr->content = crt;
  return sr;
}

InputField* CreateInputField(GameObject* parent, const std::string& name,
                             const std::string& placeholder) {
  BuildScope build;
  Image* bg = CreateImage(parent, name, Theme::Field());
  bg->cornerRadius = 12;
  GameObject* go = bg->gameObject();
  RectOf(go)->sizeDelta = {480, 90};
  auto* field = go->AddComponent<InputField>();
  // Milder than the default pressed tint: 0xdc is about 0.86, against 0.72.
  field->colors.pressedColor = Color::Hex(0xdcd6c8);

  Text* ph = CreateText(go, "Placeholder", placeholder, 36, Theme::Muted());
  ph->alignment = TextAnchor::MiddleLeft;
  ph->wrap = false;
  RectOf(ph->gameObject())->Stretch(22, 8, 22, 8);

  Text* text = CreateText(go, "Text", "", 36, Theme::Ink());
  // Same alignment, wrap and insets as the placeholder, so typed text appears where the hint
  // stood.
  text->alignment = TextAnchor::MiddleLeft;
  text->wrap = false;
  RectOf(text->gameObject())->Stretch(22, 8, 22, 8);

  // A child of the text, so its place is relative to the text's rectangle. The anchors make it 76%
  // of that height, and sizeDelta makes it 3 units wide.
  Image* caret = CreateImage(text->gameObject(), "Caret", Theme::Ink());
  // Keeps the caret from catching presses meant for the field.
  caret->raycastTarget = false;
  RectTransform* c = RectOf(caret->gameObject());
  c->anchorMin = {0, 0.12f};
  c->anchorMax = {0, 0.88f};
  c->pivot = {0, 0.5f};
  c->sizeDelta = {3, 0};

  field->textComponent = text;
  field->placeholder = ph;
  field->caret = caret;
  field->targetGraphic = bg;
  return field;
}

Toggle* CreateToggle(GameObject* parent, const std::string& name, const std::string& label,
                     bool on) {
  BuildScope build;
  GameObject* go = CreateElement(parent, name);
  RectOf(go)->sizeDelta = {360, 64};
  go->AddComponent<Image>()->color = Color::Clear();  // the label is pressable too
  auto* t = go->AddComponent<Toggle>();

  Image* box = CreateImage(go, "Background", Theme::Field());
  box->cornerRadius = 10;
  RectOf(box->gameObject())->Place({0, 0.5f}, {56, 56});
  Image* mark = CreateImage(box->gameObject(), "Checkmark", Theme::Accent());
  mark->cornerRadius = 6;
  RectOf(mark->gameObject())->Stretch(10, 10, 10, 10);

  Text* text = CreateText(go, "Label", label, 34);
  text->alignment = TextAnchor::MiddleLeft;
  RectOf(text->gameObject())->Stretch(76, 0, 0, 0);

  // Set by hand because Awake would pick the clear Image on the toggle's own object, where a tint
  // could not be seen.
  t->targetGraphic = box;
  t->graphic = mark;
  // Needs graphic to be set already: on_ starts as true, so only passing false does anything here,
  // and that hides the mark.
  t->SetIsOn(on, false);
  return t;
}

Joystick* CreateJoystick(GameObject* parent, const std::string& name, float diameter) {
  BuildScope build;
  Image* base = CreateImage(parent, name, Color::White(), Sprite::Load("sprites/stick_base.svg"));
  // Load returns null when the file cannot be read; a plain disc then stands in, its corner radius
  // being half the diameter.
  if (!base->sprite) {
    base->color = Color::Hex(0xf5f1e8, 0.25f);
    base->cornerRadius = diameter * 0.5f;
  }
  GameObject* go = base->gameObject();
  RectOf(go)->sizeDelta = {diameter, diameter};
  auto* stick = go->AddComponent<Joystick>();

  Image* knob = CreateImage(go, "Handle", Color::White(), Sprite::Load("sprites/stick_knob.svg"));
  if (!knob->sprite) {
    knob->color = Theme::Accent();
    // Half the knob's side: a diameter of 200 gives an 80 unit knob with a radius of 40.
    knob->cornerRadius = diameter * 0.2f;
  }
  RectOf(knob->gameObject())->sizeDelta = {diameter * 0.4f, diameter * 0.4f};
  stick->handle = RectOf(knob->gameObject());
  return stick;
}

Image* CreateBlockingArea(GameObject* parent, const std::string& name) {
  // Relies on a fully transparent Image still catching presses, as the one behind the toggle's
  // label does.
  return CreateImage(parent, name, Color::Clear());
}

}  // namespace engine::ui
