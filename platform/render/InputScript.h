#pragma once
// Input scripts: plain text, one timed action per line, run through the same input calls a
// player's window events use.
//   wait N                  let N fixed steps pass (headless: N frames)
//   click PATH              press and, one step later, release the mouse at the centre of the UI
//                           object PATH (names from the scene root joined by '/')
//   key down|up K           a key by name (see KeyCode.h); letter, digit and space keys also
//                           type their character (Shift held: capitals)
//   mouse move X Y          the mouse to screen pixel (X, Y), origin bottom left
//   mouse down|up           the left button (also touch 0)
//   touch down|move|up I X Y   finger I at (X, Y)
//   screenshot FILE         a PNG of the frame at the end of this step
//   quit                    end the run
// Blank lines and lines starting with '#' are skipped.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Input.h"
#include "platform/render/KeyCode.h"

namespace engine {

class InputScript {
 public:
  struct Action {
    enum class Kind { Wait, Click, Key, MouseMove, MouseButton, Touch, Screenshot, Quit };
    Kind kind = Kind::Wait;
    int line = 0;
    long long steps = 0;
    std::string text;  // click path, screenshot file
    KeyCode key = KeyCode::None;
    bool down = false;
    int finger = 0;
    TouchPhase phase = TouchPhase::Began;
    Vector2 position;
  };

  // False with "FILE line N: problem" for the first bad line.
  bool Load(const std::string& path, std::string& error);
  bool Parse(const std::string& source, const std::string& name, std::string& error);
  const std::vector<Action>& actions() const { return actions_; }

  // Runs what is due at this step. Screenshots asked for are added to `shots`.
  void RunStep(long long step, std::vector<std::string>& shots);
  bool quitRequested() const { return quit_; }
  bool finished() const { return next_ >= actions_.size(); }

 private:
  void Run(const Action& a, long long step, std::vector<std::string>& shots);
  std::vector<Action> actions_;
  size_t next_ = 0;
  long long resume_at_ = 0;
  bool release_pending_ = false;
  bool quit_ = false;
};

// The centre of a UI object on screen, found by its path from the scene root. False when there
// is no such active object under a canvas.
bool FindUIPoint(const std::string& path, Vector2& out);

}  // namespace engine
