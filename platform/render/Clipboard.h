#pragma once
// The system clipboard (room codes to share with a friend). With a window open it is the
// desktop's or the phone's clipboard through SDL; without one (headless runs, tests) it is a
// buffer of this process, so copying never fails and reading back gives what was copied.
#include <string>

namespace engine {

class Clipboard {
 public:
  // Puts UTF-8 text on the clipboard. False (with a warning in the log) if the system refused;
  // the text is still kept for Text().
  static bool SetText(const std::string& text);
  // The clipboard's text: the system's when there is a window, else the last SetText.
  static std::string Text();
};

}  // namespace engine
