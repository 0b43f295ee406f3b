#pragma once
// An on/off switch: a click flips it; its graphic (the check mark) shows while it is on.
#include "platform/core/Object.h"
#include "platform/render/Graphic.h"
#include "platform/render/Listeners.h"
#include "platform/render/Selectable.h"

namespace engine {

class Toggle : public Selectable {
 public:
  Ref<Graphic> graphic;
  Listeners<bool> onValueChanged;

  bool isOn() const { return on_; }
  void SetIsOn(bool on, bool notify = true);

  void Awake() override;
  void OnPointerClick(PointerEventData& e) override;

 private:
  void Show();
  bool on_ = true;
};

}  // namespace engine
