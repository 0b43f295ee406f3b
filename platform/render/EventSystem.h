#pragma once
// Routes presses to the UI. A press goes to the topmost UI element under it that catches presses
// (an enabled Image or Text with raycastTarget, not under a CanvasGroup that lets touches
// through), and from there to the nearest object upwards that has a component taking pointer
// events; every such component of that object gets it. A press caught by the UI is marked, so
// the world never sees it (see IsPointerOverUI). Each touch is routed on its own.
//
// Per pointer: down -> OnPointerEnter, OnPointerDown; moving past the drag threshold (or at once
// for sliders and sticks) -> OnBeginDrag/OnDrag to the nearest drag receiver, which cancels the
// click when it is not the pressed object; up -> OnPointerUp, OnPointerClick if released over the
// pressed object, OnEndDrag, OnPointerExit.
#include <map>

#include "platform/core/Math.h"
#include "platform/core/Object.h"
#include "platform/render/PointerEventData.h"

namespace engine {

class GameObject;

class EventSystem {
 public:
  static EventSystem& Get();

  float dragThreshold = 10;  // pixels

  // Routes the pointer changes Input collected this frame. The presentation calls it once per
  // frame, after the frame's input and before the game's updates.
  void Process();

  // The topmost UI object catching presses at a screen point, or nullptr.
  GameObject* RaycastUI(Vector2 screen) const;
  // Whether the pointer's current press was caught by the UI; for a pointer that is not pressed,
  // whether the UI catches presses where it is (the mouse for pointer 0 when no touch is down).
  bool IsPointerOverUI(int pointerId = 0) const;

  // The widget that has the keyboard (an input field being typed into), or nullptr.
  GameObject* selected() const { return selected_.get(); }
  void SetSelected(GameObject* go);

  void Reset();

 private:
  struct Pointer {
    PointerEventData data;
    Ref<GameObject> press, drag, entered;
    bool caught = false;
  };
  void Down(int id, Vector2 p);
  void Move(int id, Vector2 p);
  void Up(int id, Vector2 p, bool cancelled);
  std::map<int, Pointer> pointers_;
  std::map<int, bool> released_;  // pointers that went up this frame: was their press caught
  Ref<GameObject> selected_;
};

}  // namespace engine
