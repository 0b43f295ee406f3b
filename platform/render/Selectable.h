#pragma once
// Base of the widgets a player uses (Button, Toggle, Slider, InputField): the interactable switch
// and the looks of the normal, pressed and disabled states, applied as a tint on the target
// graphic (by default the Image or Text on the same object). A widget is usable when it is
// interactable and no CanvasGroup above it says otherwise; an unusable widget still catches the
// presses that land on it.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/render/Color.h"
#include "platform/render/Graphic.h"

namespace engine {

struct ColorBlock {
  Color normalColor = Color::White();
  Color pressedColor{0.72f, 0.72f, 0.72f, 1};
  Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
};

class Selectable : public Component {
 public:
  bool interactable = true;
  Ref<Graphic> targetGraphic;
  ColorBlock colors;

  bool IsInteractable() const;
  bool isPressed() const { return pressed_; }

  // Keyboard focus (for input fields), from the event system.
  virtual void OnSelect() {}
  virtual void OnDeselect() {}

  void Awake() override;
  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  void ApplyTint();
  bool pressed_ = false;
  int press_pointer_ = -1;
};

}  // namespace engine
