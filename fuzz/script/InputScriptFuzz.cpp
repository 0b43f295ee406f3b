// Feeds arbitrary text to the --script parser. A refused script names its line as
// "NAME line N: "; an accepted one holds only finite coordinates, fingers 0..9, known keys and
// no negative waits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/render/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  engine::InputScript script;
  std::string error;
  if (!script.Parse(text, "fuzz", error)) {
    if (error.rfind("fuzz line ", 0) != 0) std::abort();
    return 0;
  }
  using Kind = engine::InputScript::Action::Kind;
  for (const auto& a : script.actions()) {
    if (a.line <= 0) std::abort();
    if (!std::isfinite(a.position.x) || !std::isfinite(a.position.y)) std::abort();
    if (a.kind == Kind::Wait && a.steps < 0) std::abort();
    if (a.kind == Kind::Touch && (a.finger < 0 || a.finger > 9)) std::abort();
    if (a.kind == Kind::Key && a.key == engine::KeyCode::None) std::abort();
    if ((a.kind == Kind::Click || a.kind == Kind::Screenshot) && a.text.empty()) std::abort();
  }
  return 0;
}
