#pragma once
// Keyboard keys by what is printed on them. Names (for scripts): letters "A".."Z", digits
// "0".."9", "Space", "Return" (or "Enter"), "Escape", "Backspace", "Tab", "Delete", "Home", "End",
// "Up", "Down", "Left", "Right", "LeftShift", "RightShift", "LeftControl", "RightControl",
// "LeftAlt", "RightAlt", "F1".."F12". Letter names ignore case.
#include <string>

namespace engine {

enum class KeyCode {
  None,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
  Alpha0,
  Alpha1,
  Alpha2,
  Alpha3,
  Alpha4,
  Alpha5,
  Alpha6,
  Alpha7,
  Alpha8,
  Alpha9,
  Space,
  Return,
  Escape,
  Backspace,
  Tab,
  Delete,
  Home,
  End,
  UpArrow,
  DownArrow,
  LeftArrow,
  RightArrow,
  LeftShift,
  RightShift,
  LeftControl,
  RightControl,
  LeftAlt,
  RightAlt,
  F1,
  F2,
  F3,
  F4,
  F5,
  F6,
  F7,
  F8,
  F9,
  F10,
  F11,
  F12,
  Count
};

// KeyCode::None for an unknown name.
KeyCode KeyFromName(const std::string& name);
std::string KeyName(KeyCode key);
// The character a key types ('\0' for keys that type nothing), shifted or not.
char KeyCharacter(KeyCode key, bool shift);

}  // namespace engine
