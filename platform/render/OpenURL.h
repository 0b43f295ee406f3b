#pragma once
// Opens a web address in the system's browser or store app. A headless run opens nothing and
// writes the address to the log instead.
#include <string>

namespace engine {

// False (with an error line) when the system could not open it.
bool OpenURL(const std::string& url);

}  // namespace engine
