/*
 * Keeps the keyboard, mouse, touch and typed text state of the current frame in one static State,
 * written by the event functions and read by the getters. A frame starts with BeginFrame, which
 * drops the previous edges, then takes its events, and is then read. The left mouse button can
 * drive touch 0 through TouchEvent, so mouse and fingers share one touch list and one record of
 * changes. Nothing here takes a lock, so the calls belong on one thread.
 */
#include "platform/render/Input.h"

#include <SDL.h>

#include <algorithm>
#include <array>

namespace engine {
namespace {
constexpr size_t kKeys = static_cast<size_t>(KeyCode::Count);

// held lasts until the release, while down and up last one frame. A press and release within one
// frame leaves both edges set and held false, so a quick tap is still seen.
struct State {
  std::array<bool, kKeys> held{}, down{}, up{};
  std::array<bool, 3> mheld{}, mdown{}, mup{};
  Vector2 mouse;
  Vector2 scroll;
  std::vector<Touch> touches;
  std::vector<PointerChange> changes;
  std::string typed;
  bool text_active = false;
  bool mouse_as_touch = true;
  bool mouse_touching = false;  // the mouse holds touch 0
};

// Outside State because Reset replaces the whole State and this must survive it.
bool g_touch_seen = false;

State& S() {
  static State s;
  return s;
}

size_t K(KeyCode k) { return static_cast<size_t>(k); }

// Skips finished touches, which stay listed until the next BeginFrame, so an id can begin again in
// the frame it ended. The pointer leads into the vector, and inserting or erasing touches
// invalidates it.
Touch* Find(int id) {
  for (Touch& t : S().touches)
    if (t.fingerId == id && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
      return &t;
  return nullptr;
}
}  // namespace

bool Input::GetKey(KeyCode k) { return k != KeyCode::None && K(k) < kKeys && S().held[K(k)]; }
bool Input::GetKeyDown(KeyCode k) { return k != KeyCode::None && K(k) < kKeys && S().down[K(k)]; }
bool Input::GetKeyUp(KeyCode k) { return k != KeyCode::None && K(k) < kKeys && S().up[K(k)]; }
bool Input::anyKey() {
  const State& s = S();
  return std::any_of(s.held.begin(), s.held.end(), [](bool b) { return b; }) ||
         std::any_of(s.mheld.begin(), s.mheld.end(), [](bool b) { return b; });
}
bool Input::anyKeyDown() {
  const State& s = S();
  return std::any_of(s.down.begin(), s.down.end(), [](bool b) { return b; }) ||
         std::any_of(s.mdown.begin(), s.mdown.end(), [](bool b) { return b; });
}

bool Input::touchDeviceSeen() { return g_touch_seen; }
void Input::NoteTouchDevice(bool seen) { g_touch_seen = seen; }

Vector2 Input::mousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b >= 0 && b < 3 && S().mheld[static_cast<size_t>(b)]; }
bool Input::GetMouseButtonDown(int b) {
  return b >= 0 && b < 3 && S().mdown[static_cast<size_t>(b)];
}
bool Input::GetMouseButtonUp(int b) { return b >= 0 && b < 3 && S().mup[static_cast<size_t>(b)]; }
Vector2 Input::mouseScrollDelta() { return S().scroll; }

int Input::touchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
  if (i < 0 || i >= touchCount()) return {};
  return S().touches[static_cast<size_t>(i)];
}
const std::vector<Touch>& Input::touches() { return S().touches; }
// Unlike Find, this also reports a touch that ended or was cancelled this frame.
bool Input::FindTouch(int id, Touch& out) {
  for (const Touch& t : S().touches)
    if (t.fingerId == id) {
      out = t;
      return true;
    }
  return false;
}

const std::string& Input::inputString() { return S().typed; }

void Input::SetTextInputActive(bool on) {
  if (S().text_active == on) return;
  S().text_active = on;
  // The flag changes even without SDL video, as in an offscreen run; SDL is told only when its
  // video system is up.
  if (SDL_WasInit(SDL_INIT_VIDEO)) {
    if (on) {
      SDL_StartTextInput();
    } else {
      SDL_StopTextInput();
    }
  }
}
bool Input::textInputActive() { return S().text_active; }

bool Input::mouseActsAsTouch() { return S().mouse_as_touch; }
void Input::SetMouseActsAsTouch(bool on) { S().mouse_as_touch = on; }

// Must run before the frame's events are fed; after them it would wipe their edges and text before
// anyone read them.
void Input::BeginFrame() {
  State& s = S();
  s.down.fill(false);
  s.up.fill(false);
  s.mdown.fill(false);
  s.mup.fill(false);
  s.scroll = {};
  s.typed.clear();
  s.changes.clear();
  // Has to come before the loop below, which would turn ended touches Stationary and keep them in
  // the list.
  std::erase_if(s.touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : s.touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = {};
  }
}

void Input::KeyEvent(KeyCode k, bool down) {
  if (k == KeyCode::None || K(k) >= kKeys) return;
  State& s = S();
  // A repeated down for a held key adds no new edge and no second '\b' or '\n'.
  if (down && !s.held[K(k)]) {
    s.down[K(k)] = true;
    // Editing keys take part in the typed text, in order with the characters.
    if (k == KeyCode::Backspace) s.typed += '\b';
    if (k == KeyCode::Return) s.typed += '\n';
  }
  if (!down && s.held[K(k)]) s.up[K(k)] = true;
  s.held[K(k)] = down;
}

void Input::TextEvent(const std::string& utf8) { S().typed += utf8; }

void Input::MouseMoveEvent(Vector2 p) {
  State& s = S();
  s.mouse = p;
  // With no touch held by the mouse, a move changes only the position; during a drag it moves
  // touch 0 as well.
  if (s.mouse_touching) TouchEvent(0, TouchPhase::Moved, p);
}

void Input::MouseButtonEvent(int b, bool down, bool actAsTouch) {
  if (b < 0 || b >= 3) return;
  State& s = S();
  size_t i = static_cast<size_t>(b);
  if (down && !s.mheld[i]) s.mdown[i] = true;
  if (!down && s.mheld[i]) s.mup[i] = true;
  s.mheld[i] = down;
  if (b != 0 || !actAsTouch || !s.mouse_as_touch) return;
  // A finger already on touch 0 keeps it. mouse_touching makes sure that the release ends only a
  // touch the mouse began.
  if (down && !s.mouse_touching && !Find(0)) {
    s.mouse_touching = true;
    TouchEvent(0, TouchPhase::Began, s.mouse);
  } else if (!down && s.mouse_touching) {
    s.mouse_touching = false;
    TouchEvent(0, TouchPhase::Ended, s.mouse);
  }
}

void Input::ScrollEvent(Vector2 d) { S().scroll += d; }

void Input::TouchEvent(int id, TouchPhase phase, Vector2 p) {
  State& s = S();
  Touch* t = Find(id);
  switch (phase) {
    case TouchPhase::Began: {
      if (t) {  // a second down without an up: take it as a move
        phase = TouchPhase::Moved;
        break;
      }
      Touch n;
      n.fingerId = id;
      n.position = p;
      n.phase = TouchPhase::Began;
      // Keeps the list sorted by fingerId: 1 goes between 0 and 2. An ended touch with the same id
      // stays in front of the new one.
      auto at = std::upper_bound(s.touches.begin(), s.touches.end(), id,
                                 [](int v, const Touch& x) { return v < x.fingerId; });
      s.touches.insert(at, n);
      s.changes.push_back({id, TouchPhase::Began, p});
      return;
    }
    case TouchPhase::Stationary:
      return;
    default:
      break;
  }
  if (!t) return;  // a move or an end of a touch that never began
  if (phase == TouchPhase::Moved) {
    if (p == t->position) return;
    // Moves within a frame add up: x going from 10 to 14 to 20 gives a delta of 10.
    t->deltaPosition += p - t->position;
    t->position = p;
    // Began outlasts later moves in its frame, so code that looks once per frame still sees the
    // start. The change list records both.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
    s.changes.push_back({id, TouchPhase::Moved, p});
    return;
  }
  t->deltaPosition += p - t->position;
  t->position = p;
  t->phase = phase;  // Ended or Canceled
  s.changes.push_back({id, phase, p});
}

int Input::FreeTouchIndex() {
  // With touches 0 and 2 down this returns 1. The list is finite, so a free index is always found.
  for (int i = 0;; ++i)
    if (!Find(i) && !(i == 0 && S().mouse_touching)) return i;
}

std::vector<PointerChange> Input::TakePointerChanges() {
  std::vector<PointerChange> out;
  // The swap leaves the stored list empty, so each change is handed out once.
  out.swap(S().changes);
  return out;
}

void Input::Reset() {
  // Must come before the state is replaced: a fresh State already says inactive, so the call would
  // return early and leave SDL's text input running.
  SetTextInputActive(false);
  S() = State{};
}

}  // namespace engine
