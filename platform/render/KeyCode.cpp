/*
 * Converts between key codes, their names and the characters they type. Letters and digits are
 * computed by offset from the first code of their run, so the enum must keep A..Z and
 * Alpha0..Alpha9 contiguous and in order. The other named keys come from one table searched in
 * both directions, with F10 to F12 handled by separate tests after it.
 */
#include "platform/render/KeyCode.h"

#include <array>
#include <cctype>

namespace engine {
namespace {
struct Named {
  KeyCode key;
  const char* name;
};
// Order matters where a key has two names: the reverse lookup takes the first match, so Return is
// reported as "Return" while "Enter" is still accepted as input.
constexpr std::array<Named, 28> kNamed{{
    {KeyCode::Space, "Space"},
    {KeyCode::Return, "Return"},
    {KeyCode::Return, "Enter"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::Home, "Home"},
    {KeyCode::End, "End"},
    {KeyCode::UpArrow, "Up"},
    {KeyCode::DownArrow, "Down"},
    {KeyCode::LeftArrow, "Left"},
    {KeyCode::RightArrow, "Right"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::RightShift, "RightShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::RightControl, "RightControl"},
    {KeyCode::LeftAlt, "LeftAlt"},
    {KeyCode::RightAlt, "RightAlt"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
}};

// The casts to unsigned char are needed because tolower is undefined for negative char values.
bool SameIgnoringCase(const std::string& a, const char* b) {
  size_t i = 0;
  for (; i < a.size() && b[i]; ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  // Both strings must end together, so "F1" does not match "F10" and an empty name matches no
  // table entry.
  return i == a.size() && !b[i];
}
}  // namespace

KeyCode KeyFromName(const std::string& name) {
  if (name.size() == 1) {
    char c = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
    // For example "c" becomes 'C', offset 2, which is KeyCode::A + 2, or KeyCode::C.
    if (c >= 'A' && c <= 'Z') return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (c - 'A'));
    if (c >= '0' && c <= '9')
      return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (c - '0'));
  }
  for (const Named& n : kNamed)
    if (SameIgnoringCase(name, n.name)) return n.key;
  if (SameIgnoringCase(name, "F10")) return KeyCode::F10;
  if (SameIgnoringCase(name, "F11")) return KeyCode::F11;
  if (SameIgnoringCase(name, "F12")) return KeyCode::F12;
  return KeyCode::None;
}

std::string KeyName(KeyCode key) {
  int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z)
    return std::string(1, static_cast<char>('A' + (k - static_cast<int>(KeyCode::A))));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return std::string(1, static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0))));
  for (const Named& n : kNamed)
    if (n.key == key) return n.name;
  if (key == KeyCode::F10) return "F10";
  if (key == KeyCode::F11) return "F11";
  if (key == KeyCode::F12) return "F12";
  return "None";
}

// Shift affects letters only: A gives 'a' or 'A', but Alpha1 gives '1' either way.
char KeyCharacter(KeyCode key, bool shift) {
  int k = static_cast<int>(key);
  if (key >= KeyCode::A && key <= KeyCode::Z)
    return static_cast<char>((shift ? 'A' : 'a') + (k - static_cast<int>(KeyCode::A)));
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return static_cast<char>('0' + (k - static_cast<int>(KeyCode::Alpha0)));
  if (key == KeyCode::Space) return ' ';
  return '\0';
}

}  // namespace engine
