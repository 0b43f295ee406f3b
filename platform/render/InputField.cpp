/*
 * Runs a one-line text field with its focus, typing and blinking caret. While focused, Update
 * applies the frame's typed characters to a copy of the text and gives the result to SetText,
 * which cuts it to the limit, redraws and tells the listeners. ActivateInputField and
 * DeactivateInputField switch SDL text input and the EventSystem selection together with the
 * focus.
 */
#include "platform/render/InputField.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/render/EventSystem.h"
#include "platform/render/Input.h"
#include "platform/render/RectTransform.h"

namespace engine {
namespace {
// The longest prefix of s with at most `limit` characters, never cutting one in half.
std::string Prefix(const std::string& s, size_t limit) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i) {
    // In UTF-8 only continuation bytes have the form 10xxxxxx, so any other byte starts a
    // character. With limit 2, "aéb" stops at index 3, where b would be the third, and keeps three
    // bytes.
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) {
      if (n == limit) return s.substr(0, i);
      ++n;
    }
  }
  return s;
}

// Drops continuation bytes until the lead byte has gone too: "é" loses 0xA9, then 0xC3.
void PopCodePoint(std::string& s) {
  while (!s.empty()) {
    unsigned char c = static_cast<unsigned char>(s.back());
    s.pop_back();
    if ((c & 0xC0) != 0x80) break;
  }
}
}  // namespace

void InputField::Awake() {
  Selectable::Awake();
  Refresh();
}

void InputField::SetText(const std::string& t) {
  std::string v = characterLimit > 0 ? Prefix(t, static_cast<size_t>(characterLimit)) : t;
  bool changed = v != text_;
  text_ = std::move(v);
  // Runs before the listeners, so they find the new text already on display.
  Refresh();
  if (changed) onValueChanged.Invoke(text_);
}

std::string InputField::placeholderText() const {
  if (auto* t = dynamic_cast<Text*>(placeholder.get())) return t->text;
  return "";
}

void InputField::SetPlaceholderText(const std::string& t) {
  if (auto* p = dynamic_cast<Text*>(placeholder.get())) p->text = t;
}

void InputField::ActivateInputField() {
  if (focused_) return;
  focused_ = true;
  blink_ = 0;
  Input::SetTextInputActive(true);
  EventSystem::Get().SetSelected(gameObject());
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!focused_) return;
  // Cleared first, because giving up the selection can lead to OnDeselect and back here; the
  // second call must return early or onEndEdit would fire twice.
  focused_ = false;
  Input::SetTextInputActive(false);
  // If another object has been selected meanwhile, it keeps the selection.
  if (EventSystem::Get().selected() == gameObject()) EventSystem::Get().SetSelected(nullptr);
  Refresh();
  onEndEdit.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) ActivateInputField();
}

void InputField::OnDeselect() { DeactivateInputField(); }

void InputField::OnDisable() {
  Selectable::OnDisable();
  DeactivateInputField();
}

void InputField::Update() {
  if (!focused_) return;
  if (!IsInteractable()) {
    DeactivateInputField();
    return;
  }
  // Working on a copy gives listeners one change per frame, however many characters came in.
  std::string t = text_;
  bool done = Input::GetKeyDown(KeyCode::Escape);
  for (char c : Input::inputString()) {
    if (c == '\b') {
      PopCodePoint(t);
    } else if (c == '\n' || c == '\r') {
      // Anything typed after Return in the same frame is dropped.
      done = true;
      break;
    } else if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) {
      // Bytes from 0x80 up pass, so UTF-8 characters arrive whole; control characters do not.
      t += c;
    }
  }
  if (t != text_) SetText(t);
  if (done) {
    DeactivateInputField();
    return;
  }
  blink_ += Time::unscaledDeltaTime;
  Refresh();
}

void InputField::Refresh() {
  if (Text* t = textComponent.get()) t->text = text_;
  if (Graphic* p = placeholder.get()) p->SetEnabled(text_.empty());
  Graphic* c = caret.get();
  if (!c) return;
  // Shown in the first half of each second: 0.7 / 0.5 cuts to 1, which is odd, so the caret is
  // off.
  bool on = focused_ && static_cast<int>(blink_ / 0.5f) % 2 == 0;
  c->SetEnabled(on);
  RectTransform* crt = c->rectTransform();
  Text* t = textComponent.get();
  if (!on || !crt || !t) return;
  // The caret sits after the last character, inside the text's own rectangle.
  RectTransform* trt = t->rectTransform();
  float width = t->PreferredSize().x;
  float box = trt ? trt->ScreenRect().width / std::max(1e-4f, trt->PixelScale().x) : 0;
  int column = static_cast<int>(t->alignment) % 3;
  // Column 0 is left, 1 centre, 2 right. Centred text 60 wide in a box of 200 ends at (200 + 60) /
  // 2 = 130.
  float x = column == 0 ? width : column == 1 ? (box + width) * 0.5f : box;
  crt->anchorMin = {0, crt->anchorMin.y};
  crt->anchorMax = {0, crt->anchorMax.y};
  crt->anchoredPosition.x = x + 2;
}

}  // namespace engine
