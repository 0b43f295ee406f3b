/*
 * Turns the pointer changes of a frame into calls on UI components. Process passes each change in
 * order to Down, Move or Up, which share one Pointer record per id: Down settles who gets the
 * press and who gets the drag, Move turns movement into drag calls, and Up removes the record
 * before sending the closing calls. released_ keeps, until the next Process, whether a pointer
 * that went up had been caught. Objects are remembered through Ref, because handlers may destroy
 * them between events.
 */
#include "platform/render/EventSystem.h"

#include <vector>

#include "platform/core/GameObject.h"
#include "platform/render/Canvas.h"
#include "platform/render/Input.h"
#include "platform/render/Selectable.h"
#include "platform/render/UILayout.h"

namespace engine {
namespace {

// A component takes pointer events unless it derives from IPointerPassive, so a new component type
// on a UI object receives presses by default.
bool TakesPointer(Component* c) { return dynamic_cast<IPointerPassive*>(c) == nullptr; }

// Calls fn on every enabled component of go that passes `want`, taking a snapshot first so a
// handler may add components or destroy objects.
template <class Want, class Fn>
void Send(GameObject* go, Want want, Fn fn) {
  if (!go || go->IsDestroying()) return;
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (want(c.get())) targets.emplace_back(c.get());
  // Each target is checked again just before its call, since an earlier handler may have destroyed
  // or disabled it.
  for (Ref<Component>& r : targets) {
    Component* c = r.get();
    if (c && !c->IsDestroying() && c->isActiveAndEnabled()) fn(c);
  }
}

template <class Fn>
void SendPointer(GameObject* go, Fn fn) {
  Send(go, TakesPointer, fn);
}

template <class Fn>
void SendDrag(GameObject* go, Fn fn) {
  Send(
      go, [](Component* c) { return dynamic_cast<IDragReceiver*>(c) != nullptr; },
      [&](Component* c) { fn(c, dynamic_cast<IDragReceiver*>(c)); });
}

// Climbs from the element hit to the first object (up to its canvas) with a component of the
// wanted kind.
template <class Want>
GameObject* Climb(GameObject* hit, Want want) {
  for (GameObject* g = hit; g; g = g->parent()) {
    for (auto& c : g->components())
      if (!c->IsDestroying() && c->isActiveAndEnabled() && want(c.get())) return g;
    // Only a root canvas ends the climb; a canvas inside another is passed through.
    if (g->GetComponent<Canvas>() && !(g->parent() && g->parent()->GetComponentInParent<Canvas>()))
      break;
  }
  return nullptr;
}

// One active receiver that wants the threshold makes the whole object wait for it.
bool DragWantsThreshold(GameObject* go) {
  bool wants = false;
  for (auto& c : go->components())
    if (auto* d = dynamic_cast<IDragReceiver*>(c.get()); d && c->isActiveAndEnabled())
      wants = wants || d->UseDragThreshold();
  return wants;
}

}  // namespace

EventSystem& EventSystem::Get() {
  static EventSystem e;
  return e;
}

void EventSystem::Reset() {
  pointers_.clear();
  released_.clear();
  selected_.reset();
}

GameObject* EventSystem::RaycastUI(Vector2 p) const {
  std::vector<Canvas*> canvases = Canvas::Roots();
  // Roots come bottom first, so the loop runs backwards and the first canvas with a hit wins.
  for (size_t i = canvases.size(); i-- > 0;) {
    GameObject* best = nullptr;
    ui::WalkCanvas(canvases[i], [&](GameObject* go, const UIState& st, const UINode& node) {
      if (st.clipped && !st.clip.Contains(p)) return true;  // children may lie outside too
      if (!st.blocks) return true;
      for (int k = 0; k < node.graphicCount; ++k) {
        Graphic* g = node.graphics[static_cast<size_t>(k)];
        if (g->enabled() && g->raycastTarget && st.frame.Screen().Contains(p)) {
          // A later element in the walk replaces an earlier one; the break ends only the loop over
          // this element's graphics.
          best = go;
          break;
        }
      }
      return true;
    });
    if (best) return best;
  }
  return nullptr;
}

bool EventSystem::IsPointerOverUI(int id) const {
  // A held pointer answers by where its press began, wherever it is now, and one just released
  // answers the same way. Only a pointer with neither record is tested at its present position.
  if (auto it = pointers_.find(id); it != pointers_.end()) return it->second.caught;
  if (auto it = released_.find(id); it != released_.end()) return it->second;
  Touch t;
  if (Input::FindTouch(id, t)) return RaycastUI(t.position) != nullptr;
  if (id == 0) return RaycastUI(Input::mousePosition()) != nullptr;
  return false;
}

void EventSystem::SetSelected(GameObject* go) {
  GameObject* old = selected_.get();
  if (old == go) return;
  // Changed before the handlers run, so OnDeselect and OnSelect already see the new selection.
  selected_ = go;
  if (old)
    for (Selectable* s : old->GetComponents<Selectable>()) s->OnDeselect();
  if (go)
    for (Selectable* s : go->GetComponents<Selectable>()) s->OnSelect();
}

void EventSystem::Process() {
  released_.clear();
  for (const PointerChange& c : Input::TakePointerChanges()) {
    switch (c.phase) {
      case TouchPhase::Began:
        Down(c.pointerId, c.position);
        break;
      case TouchPhase::Moved:
        Move(c.pointerId, c.position);
        break;
      case TouchPhase::Ended:
        Up(c.pointerId, c.position, false);
        break;
      case TouchPhase::Canceled:
        Up(c.pointerId, c.position, true);
        break;
      case TouchPhase::Stationary:
        break;
    }
  }
  // Objects destroyed under a held pointer leave it holding nothing.
  for (auto& [id, p] : pointers_) {
    if (p.press.get() && p.press->IsDestroying()) p.press.reset();
    if (p.drag.get() && p.drag->IsDestroying()) p.drag.reset();
  }
}

void EventSystem::Down(int id, Vector2 pos) {
  // A second Began for an id still held closes the first press as cancelled: it gets OnPointerUp
  // and OnPointerExit but no click.
  if (pointers_.count(id)) Up(id, pos, true);
  Pointer& p = pointers_[id];
  p.data = PointerEventData{};
  p.data.pointerId = id;
  p.data.position = p.data.pressPosition = pos;
  GameObject* hit = RaycastUI(pos);
  p.caught = hit != nullptr;
  p.data.hit = hit;
  if (!hit) {
    SetSelected(nullptr);
    return;
  }
  // May be null: a plain image catches the press even when nothing above it takes pointer events,
  // and Send then does nothing.
  GameObject* receiver = Climb(hit, TakesPointer);
  SetSelected(receiver && receiver->GetComponent<Selectable>() ? receiver : nullptr);
  p.press = receiver;
  p.entered = receiver;
  p.data.pointerPress = receiver;
  GameObject* drag = Climb(hit, [](Component* c) { return dynamic_cast<IDragReceiver*>(c); });
  // Without a drag receiver the pressed object stands in, and Move gives it OnDrag through its
  // last branch.
  p.drag = drag ? drag : receiver;
  SendPointer(receiver, [&](Component* c) { c->OnPointerEnter(p.data); });
  SendPointer(receiver, [&](Component* c) { c->OnPointerDown(p.data); });
  // Sliders and sticks follow the finger from the first moment.
  if (drag && !DragWantsThreshold(drag)) {
    p.data.dragging = true;
    SendDrag(drag, [&](Component*, IDragReceiver* d) { d->OnBeginDrag(p.data); });
  }
}

void EventSystem::Move(int id, Vector2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Pointer& p = it->second;
  p.data.delta = pos - p.data.position;
  p.data.position = pos;
  GameObject* drag = p.drag.get();
  if (!drag) return;
  if (!p.data.dragging) {
    // Measured from where the press began, so slow movement adds up: with a threshold of 10, a
    // point 6 pixels away is held back and one 12 away starts the drag.
    if (Vector2::Distance(pos, p.data.pressPosition) < dragThreshold) return;
    p.data.dragging = true;
    SendDrag(drag, [&](Component*, IDragReceiver* d) { d->OnBeginDrag(p.data); });
    // A drag taken over by something else (a scroll list under a button) ends the press.
    if (drag != p.press.get() && p.press.get()) {
      GameObject* press = p.press.get();
      SendPointer(press, [&](Component* c) { c->OnPointerUp(p.data); });
      p.data.eligibleForClick = false;
      // With press empty, Up skips its own OnPointerUp and the click, so the pressed object is not
      // told twice. entered stays, so OnPointerExit still comes.
      p.press.reset();
      p.data.pointerPress = nullptr;
    }
  }
  bool receivers = false;
  for (auto& c : drag->components())
    receivers = receivers || (dynamic_cast<IDragReceiver*>(c.get()) && c->isActiveAndEnabled());
  if (receivers) {
    SendDrag(drag, [&](Component* c, IDragReceiver*) { c->OnDrag(p.data); });
  } else {
    SendPointer(drag, [&](Component* c) { c->OnDrag(p.data); });
  }
}

void EventSystem::Up(int id, Vector2 pos, bool cancelled) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Copied and erased before any handler runs, so a handler asking about this pointer is answered
  // from released_.
  Pointer p = it->second;
  pointers_.erase(it);
  released_[id] = p.caught;
  p.data.delta = pos - p.data.position;
  p.data.position = pos;
  if (GameObject* press = p.press.get()) {
    SendPointer(press, [&](Component* c) { c->OnPointerUp(p.data); });
    // Looked up after OnPointerUp, so the release is judged against the UI as those handlers left
    // it. Comparing receivers rather than elements lets a press on a button's label and a release
    // on its background still click.
    GameObject* hit = RaycastUI(pos);
    p.data.hit = hit;
    GameObject* over = hit ? Climb(hit, TakesPointer) : nullptr;
    if (!cancelled && p.data.eligibleForClick && over == press)
      SendPointer(press, [&](Component* c) { c->OnPointerClick(p.data); });
  }
  // A cancelled pointer gets OnEndDrag too, so a drag that began is closed either way.
  if (GameObject* drag = p.drag.get(); drag && p.data.dragging)
    SendDrag(drag, [&](Component*, IDragReceiver* d) { d->OnEndDrag(p.data); });
  if (GameObject* entered = p.entered.get())
    SendPointer(entered, [&](Component* c) { c->OnPointerExit(p.data); });
}

}  // namespace engine
