/*
 * Reads a text script of input actions and plays it back through the Input event functions. Parse
 * turns each line into an Action and stops at the first bad one with an error naming the line.
 * RunStep then runs actions in order until a wait, a quit or the end of the list stops it, keeping
 * its place in next_ and resume_at_. Click targets are looked up when the click runs, so they need
 * not exist while parsing. Screenshots are not taken here: their file names go into the caller's
 * list.
 */
#include "platform/render/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <fstream>
#include <sstream>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/render/RectTransform.h"

namespace engine {
namespace {

// A coordinate: a finite number ("nan" and "inf" parse as numbers but are no place on screen).
bool Number(const std::string& s, float& out) {
  // from_chars ignores the locale and stops at the first character that does not fit, so the end
  // check is what rejects "12px".
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size() && std::isfinite(out);
}

// "3.5" fails because parsing stops at the point, and a number too large for long long fails
// through ec.
bool Whole(const std::string& s, long long& out) {
  auto r = std::from_chars(s.data(), s.data() + s.size(), out);
  return r.ec == std::errc() && r.ptr == s.data() + s.size();
}

// Trimming and splitting into words must agree on what white space is: a line of only a form
// feed once trimmed to a non-empty text that split into no words at all.
constexpr const char* kSpace = " \t\r\n\v\f";

std::string Trim(const std::string& s) {
  size_t a = s.find_first_not_of(kSpace);
  if (a == std::string::npos) return "";
  // Needs no check of its own: the search above has already found a character that is not white
  // space.
  size_t b = s.find_last_not_of(kSpace);
  return s.substr(a, b - a + 1);
}

std::vector<std::string> Words(const std::string& s) {
  std::vector<std::string> words;
  for (size_t a = s.find_first_not_of(kSpace); a != std::string::npos;
       a = s.find_first_not_of(kSpace, a)) {
    // The last word has no space after it; min turns the npos into the end of the string.
    size_t b = std::min(s.find_first_of(kSpace, a), s.size());
    words.push_back(s.substr(a, b - a));
    a = b;
  }
  return words;
}

}  // namespace

bool FindUIPoint(const std::string& path, Vector2& out) {
  // The part before the first slash names a root object and the rest is searched below it:
  // "Menu/Play" looks for "Play" under "Menu". Without a slash, npos makes the whole path the
  // head.
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* g : Runtime::Get().Objects()) {
    if (g->parent() || g->IsDestroying() || g->name != head || !g->activeInHierarchy()) continue;
    GameObject* target = slash == std::string::npos ? g : g->FindChild(path.substr(slash + 1));
    // Several roots can share a name, so one without a usable target is passed over and the search
    // goes on.
    if (!target || !target->activeInHierarchy()) continue;
    auto* rt = target->GetComponent<RectTransform>();
    // The point comes from the object's rectangle on a canvas; without one there is nowhere to
    // click.
    if (!rt || !rt->canvas()) continue;
    out = rt->ScreenRect().center();
    return true;
  }
  return false;
}

bool InputScript::Load(const std::string& path, std::string& error) {
  std::ifstream f(path);
  if (!f) {
    error = "cannot read script " + path;
    return false;
  }
  std::stringstream ss;
  ss << f.rdbuf();
  return Parse(ss.str(), path, error);
}

bool InputScript::Parse(const std::string& source, const std::string& name, std::string& error) {
  // A second Parse replaces the first script and starts from its top. After an error the actions
  // before the bad line are still in the list, so callers must heed the result.
  actions_.clear();
  next_ = 0;
  resume_at_ = 0;
  quit_ = false;
  std::istringstream in(source);
  std::string raw;
  int line = 0;
  while (std::getline(in, raw)) {
    ++line;
    // Also removes the '\r' that Windows line ends leave behind.
    std::string text = Trim(raw);
    if (text.empty() || text[0] == '#') continue;
    const std::vector<std::string> w = Words(text);
    // Returns false so that each check can report and leave Parse in one statement.
    auto fail = [&](const std::string& why) {
      error = name + " line " + std::to_string(line) + ": " + why + ": " + text;
      return false;
    };
    Action a;
    a.line = line;
    // There is at least one word, because the text is not empty and Trim and Words agree on white
    // space.
    const std::string& verb = w[0];
    if (verb == "wait") {
      if (w.size() != 2 || !Whole(w[1], a.steps) || a.steps < 0)
        return fail("expected 'wait N' with N >= 0");
      a.kind = Action::Kind::Wait;
    } else if (verb == "click") {
      // The rest of the line: object names may hold spaces.
      std::string rest = Trim(text.substr(5));
      if (rest.empty()) return fail("expected 'click PATH'");
      a.kind = Action::Kind::Click;
      a.text = rest;
    } else if (verb == "key") {
      if (w.size() != 3 || (w[1] != "down" && w[1] != "up"))
        return fail("expected 'key down|up KEY'");
      a.kind = Action::Kind::Key;
      a.down = w[1] == "down";
      a.key = KeyFromName(w[2]);
      if (a.key == KeyCode::None) return fail("unknown key '" + w[2] + "'");
    } else if (verb == "mouse") {
      if (w.size() == 4 && w[1] == "move") {
        a.kind = Action::Kind::MouseMove;
        if (!Number(w[2], a.position.x) || !Number(w[3], a.position.y))
          return fail("expected 'mouse move X Y' with numbers");
      } else if (w.size() == 2 && (w[1] == "down" || w[1] == "up")) {
        a.kind = Action::Kind::MouseButton;
        a.down = w[1] == "down";
      } else {
        return fail("expected 'mouse move X Y' or 'mouse down|up'");
      }
    } else if (verb == "touch") {
      long long finger = 0;
      // The word count is tested first, so the indexes after it exist.
      if (w.size() != 5 || !Whole(w[2], finger) || finger < 0 || finger > 9 ||
          !Number(w[3], a.position.x) || !Number(w[4], a.position.y))
        return fail("expected 'touch down|move|up I X Y' with I in 0..9");
      if (w[1] == "down") {
        a.phase = TouchPhase::Began;
      } else if (w[1] == "move") {
        a.phase = TouchPhase::Moved;
      } else if (w[1] == "up") {
        a.phase = TouchPhase::Ended;
      } else {
        return fail("expected 'touch down|move|up I X Y'");
      }
      a.kind = Action::Kind::Touch;
      a.finger = static_cast<int>(finger);
    } else if (verb == "screenshot") {
      // The verb is 10 letters long and the text is trimmed, so "screenshot a b.png" gives "a
      // b.png", with the inner space kept.
      std::string rest = Trim(text.substr(10));
      if (rest.empty()) return fail("expected 'screenshot FILE'");
      a.kind = Action::Kind::Screenshot;
      a.text = rest;
    } else if (verb == "quit") {
      if (w.size() != 1) return fail("expected 'quit'");
      a.kind = Action::Kind::Quit;
    } else {
      return fail("unknown action '" + verb + "'");
    }
    actions_.push_back(std::move(a));
  }
  return true;
}

void InputScript::RunStep(long long step, std::vector<std::string>& shots) {
  // A click is released at the start of the next RunStep, so the button stays down between the two
  // calls. This stands outside the loop so that a wait or a quit cannot hold the release back.
  if (release_pending_) {
    release_pending_ = false;
    Input::MouseButtonEvent(0, false);
  }
  while (!quit_ && next_ < actions_.size() && step >= resume_at_) {
    // The index moves on before the action runs, so an action that fails is not tried again.
    const Action& a = actions_[next_++];
    if (a.kind == Action::Kind::Wait) {
      // 'wait 3' at step 10 holds the script until step 13; 'wait 0' lets the next action run in
      // the same step.
      resume_at_ = step + a.steps;
      continue;
    }
    Run(a, step, shots);
  }
}

void InputScript::Run(const Action& a, long long, std::vector<std::string>& shots) {
  switch (a.kind) {
    case Action::Kind::Click: {
      Vector2 p;
      if (!FindUIPoint(a.text, p)) {
        // A missing target is logged and the script carries on with its next action.
        Log::Error("Script line " + std::to_string(a.line) + ": no UI object '" + a.text + "'");
        return;
      }
      // With two clicks in one step, the first must be released before the pointer moves.
      // Otherwise the move would drag, and the second press would not count because the button is
      // still held.
      if (release_pending_) Input::MouseButtonEvent(0, false);
      // The move comes before the press because a touch made from the mouse begins at the stored
      // mouse position.
      Input::MouseMoveEvent(p);
      Input::MouseButtonEvent(0, true);
      release_pending_ = true;
      return;
    }
    case Action::Kind::Key: {
      // Read before KeyEvent changes it, so that a second 'key down' without an 'up' types nothing
      // more.
      bool was_held = Input::GetKey(a.key);
      Input::KeyEvent(a.key, a.down);
      if (a.down && !was_held) {
        // Shift counts if an earlier script line pressed it and has not let go. Keys for which
        // KeyCharacter gives 0 add no text.
        bool shift = Input::GetKey(KeyCode::LeftShift) || Input::GetKey(KeyCode::RightShift);
        if (char c = KeyCharacter(a.key, shift)) Input::TextEvent(std::string(1, c));
      }
      return;
    }
    case Action::Kind::MouseMove:
      Input::MouseMoveEvent(a.position);
      return;
    case Action::Kind::MouseButton:
      Input::MouseButtonEvent(0, a.down);
      return;
    case Action::Kind::Touch:
      if (a.phase == TouchPhase::Began) Input::NoteTouchDevice();  // a scripted finger
      Input::TouchEvent(a.finger, a.phase, a.position);
      return;
    case Action::Kind::Screenshot:
      shots.push_back(a.text);
      return;
    case Action::Kind::Quit:
      // Ends the loop in RunStep for this step and later ones, until Parse clears it.
      quit_ = true;
      return;
    case Action::Kind::Wait:
      return;
  }
}

}  // namespace engine
