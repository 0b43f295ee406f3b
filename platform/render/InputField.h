#pragma once
// A one-line text entry. A click gives it the keyboard (SDL text input starts); typed text is
// appended up to characterLimit characters (0: no limit), Backspace deletes the last character,
// Return or a press elsewhere ends the edit. The placeholder shows while the text is empty, and
// its text can be changed (a field can use it to show an error).
#include <string>

#include "platform/core/Object.h"
#include "platform/render/Graphic.h"
#include "platform/render/Listeners.h"
#include "platform/render/Selectable.h"
#include "platform/render/Text.h"

namespace engine {

class InputField : public Selectable {
 public:
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;  // usually a Text
  Ref<Graphic> caret;        // a thin image shown at the end of the text while typing
  int characterLimit = 0;    // in characters, not bytes
  Listeners<const std::string&> onValueChanged;
  Listeners<const std::string&> onEndEdit;

  const std::string& text() const { return text_; }
  void SetText(const std::string& t);  // cut to the limit; tells onValueChanged when it changed
  std::string placeholderText() const;
  void SetPlaceholderText(const std::string& t);

  bool isFocused() const { return focused_; }
  void ActivateInputField();
  void DeactivateInputField();

  void Awake() override;
  void Update() override;
  void OnPointerClick(PointerEventData& e) override;
  void OnDeselect() override;
  void OnDisable() override;

 private:
  void Refresh();
  std::string text_;
  bool focused_ = false;
  float blink_ = 0;
};

}  // namespace engine
