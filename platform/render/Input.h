#pragma once
// Keyboard, mouse and touch state for the current frame. Positions are screen pixels with the
// origin at the bottom left. On desktop the left mouse button also acts as touch 0, so touch
// controls work with a mouse. Window events and input scripts feed the same calls (the *Event
// functions), so scripted play goes exactly the way a player's does.
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/KeyCode.h"

namespace engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;  // stable for the life of the touch; the lowest free index when it began
  Vector2 position;
  Vector2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

// One change of a pointer, in the order they happened within the frame (for the UI routing).
struct PointerChange {
  int pointerId;
  TouchPhase phase;
  Vector2 position;
};

class Input {
 public:
  static bool GetKey(KeyCode key);      // held
  static bool GetKeyDown(KeyCode key);  // went down this frame
  static bool GetKeyUp(KeyCode key);    // went up this frame
  static bool anyKey();
  static bool anyKeyDown();

  static Vector2 mousePosition();
  // 0 left (primary), 1 right, 2 middle.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mouseScrollDelta();

  // Touches in order of fingerId; an ended touch is listed in its last frame with phase Ended.
  static int touchCount();
  static Touch GetTouch(int index);  // by position in the list; a default Touch if out of range
  static const std::vector<Touch>& touches();
  static bool FindTouch(int fingerId, Touch& out);

  // Text typed this frame (UTF-8), with '\b' for each Backspace and '\n' for Return, in order.
  static const std::string& inputString();
  static void SetTextInputActive(bool on);
  static bool textInputActive();

  static bool mouseActsAsTouch();
  // Whether this program run has seen a touch screen (a device present, or a finger's touch).
  // Reset() keeps it: it belongs to the machine, not to a scene.
  static bool touchDeviceSeen();
  static void NoteTouchDevice(bool seen = true);
  static void SetMouseActsAsTouch(bool on);

  // Feeding. BeginFrame ends the previous frame: edges clear, ended touches leave.
  static void BeginFrame();
  static void KeyEvent(KeyCode key, bool down);
  static void TextEvent(const std::string& utf8);
  static void MouseMoveEvent(Vector2 position);
  // actAsTouch false for the mouse events a phone makes up from touches.
  static void MouseButtonEvent(int button, bool down, bool actAsTouch = true);
  static void ScrollEvent(Vector2 delta);
  static void TouchEvent(int fingerId, TouchPhase phase, Vector2 position);
  // The lowest index no current touch uses (for a new finger).
  static int FreeTouchIndex();

  static std::vector<PointerChange> TakePointerChanges();
  static void Reset();
};

}  // namespace engine
