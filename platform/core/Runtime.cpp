/*
 * Drives scene objects through their life: components queue up when attached, wake once their
 * object is active, start before their first update and are freed in a flush. A frame handles due
 * destructions, runs the fixed steps its time allows, then updates, scheduled work, late updates,
 * a flush and last a pending scene load. Callbacks may add or destroy things at nearly any point,
 * so new components pass through queues before joining the sorted update lists, and destruction
 * first marks, then frees. The flags on each component keep its callbacks paired.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <ctime>

#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"

namespace engine {
namespace {
// CPU time of the calling thread, so time spent waiting isn't counted; 2 s and 500,000,000 ns give
// 2.5.
double ThreadSeconds() {
  timespec ts{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
}  // namespace

// Scene order: explicit execution order first, then creation order.
struct OrderLess {
  // An order of -5 with sequence 9 runs before an order of 0 with sequence 2. Sequence numbers are
  // handed out once each, so two attached components never tie.
  bool operator()(const Component* a, const Component* b) const {
    int oa = a->ExecutionOrder(), ob = b->ExecutionOrder();
    if (oa != ob) return oa < ob;
    return Seq(a) < Seq(b);
  }
  static uint64_t Seq(const Component* c);
};

Runtime& Runtime::Get() {
  // Never destroyed: systems owned by other statics remove themselves from it at exit.
  static Runtime* r = new Runtime();
  return *r;
}

// Puts back the running clocks and the time scale only; the fixed step length and the catch-up
// limits keep their values.
void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  timeScale = 1;
  time = fixedTime = realtimeSinceStartup = 0;
  frameCount = fixedStepCount = 0;
  inFixedStep = false;
}

GameObject* NewObject(std::string name, GameObject* parent) {
  return Runtime::Get().CreateObject(std::move(name), parent);
}

GameObject* Runtime::CreateObject(std::string name, GameObject* parent) {
  auto* go = new GameObject(std::move(name));
  // From here objects_ owns the pointer, until FlushDestroyed deletes it.
  objects_.push_back(go);
  if (parent) go->SetParent(parent, false);
  return go;
}

void Runtime::BeginBuild() { ++build_depth_; }

void Runtime::EndBuild() {
  // An unmatched call is ignored, and closing an inner build wakes nothing.
  if (build_depth_ == 0 || --build_depth_ > 0) return;
  // The queue is emptied before any Awake runs, since an Awake may open a build of its own and
  // queue more. Components on inactive objects are dropped here and wake later through
  // UpdateActivation.
  auto batch = std::move(to_wake_);
  to_wake_.clear();
  for (Component* c : batch)
    if (!c->destroying_ && !c->awoken_ && c->gameObject()->activeInHierarchy()) Wake(c);
}

void Runtime::OnComponentAttached(Component* c) {
  // Numbered when attached, not when woken, so a component that sleeps for long still takes its
  // place by creation.
  c->sequence_ = next_sequence_++;
  if (build_depth_ > 0) {
    to_wake_.push_back(c);
  } else if (c->gameObject()->activeInHierarchy()) {
    Wake(c);
  }
}

void Runtime::Wake(Component* c) {
  // Set before the call, so that an activation change made inside Awake doesn't wake the component
  // again.
  c->awoken_ = true;
  c->Awake();
  if (c->destroying_) return;
  // Awake may have toggled the component and so already caused OnEnable; enable_called_ prevents a
  // second call.
  if (c->enabled_ && c->gameObject()->activeInHierarchy() && !c->enable_called_) {
    c->enable_called_ = true;
    c->OnEnable();
  }
  // Disabled components are queued too; the update loops and RunStarts check the state when they
  // reach them.
  incoming_.push_back(c);
  to_start_.push_back(c);
}

void Runtime::OnActiveChanged(GameObject* go) {
  if (build_depth_ > 0) {
    // Components of a template under construction wake when the build closes.
    std::vector<GameObject*> sub;
    CollectSubtree(go, sub);
    for (GameObject* g : sub) {
      g->collected_ = false;
      if (!g->activeInHierarchy()) continue;
      for (auto& c : g->components_)
        if (!c->awoken_ && std::find(to_wake_.begin(), to_wake_.end(), c.get()) == to_wake_.end())
          to_wake_.push_back(c.get());
    }
  }
  // Runs during a build as well: components already awake still get OnEnable or OnDisable, while
  // the others are left for EndBuild.
  UpdateActivation(go);
}

// Compares the wanted state with the last one announced, so repeated changes to the same state
// call nothing. The flag flips before the callback, which lets a nested change see the new state.
void Runtime::OnEnabledChanged(Component* c) {
  if (!c->awoken_ || c->destroying_) return;
  bool want = c->enabled_ && c->gameObject()->activeInHierarchy();
  if (want && !c->enable_called_) {
    c->enable_called_ = true;
    c->OnEnable();
  } else if (!want && c->enable_called_) {
    c->enable_called_ = false;
    c->OnDisable();
  }
}

void Runtime::UpdateActivation(GameObject* root) {
  std::vector<GameObject*> sub;
  CollectSubtree(root, sub);
  // The marks are cleared before any callback, because a callback may start another walk over the
  // same objects, which would skip marked ones.
  for (GameObject* g : sub) g->collected_ = false;
  for (GameObject* g : sub) {
    if (g->destroying_) continue;
    bool active = g->activeInHierarchy();
    // Index loop: a callback may add components to this object.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroying_) continue;
      if (active && !c->awoken_) {
        if (build_depth_ == 0) Wake(c);
      } else if (c->awoken_) {
        OnEnabledChanged(c);
      }
    }
  }
}

// Lists parents before children. The mark also stops an object being listed twice; callers clear
// it, except FlushDestroyed, which leaves it set to recognise the objects it is about to delete.
void Runtime::CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  if (go->collected_) return;
  go->collected_ = true;
  out.push_back(go);
  for (GameObject* ch : go->children_) CollectSubtree(ch, out);
}

void Runtime::Destroy(Object* target, float delay) {
  if (!target || target->destroying_) return;
  if (delay > 0) {
    // At time 10 a delay of 2.5 is due at 12.5. Until then the target isn't marked and lives
    // normally, and the Ref lets Frame drop the entry if the target dies sooner.
    delayed_.push_back({Time::time + delay, Ref<Object>(target)});
    return;
  }
  // Marking at once hides the whole subtree from updates and searches, and makes a second Destroy
  // do nothing; callbacks and deletion wait for FlushDestroyed.
  target->destroying_ = true;
  if (auto* go = dynamic_cast<GameObject*>(target)) {
    std::vector<GameObject*> sub;
    CollectSubtree(go, sub);
    for (GameObject* g : sub) {
      g->collected_ = false;
      g->destroying_ = true;
      for (auto& c : g->components_) c->destroying_ = true;
    }
  }
  to_destroy_.push_back(target);
}

void Runtime::DontDestroyOnLoad(GameObject* go) {
  GameObject* root = go;
  while (root->parent_) root = root->parent_;
  // Only roots carry the mark, as UnloadSceneObjects looks at nothing below them.
  root->persistent_ = true;
}

// A component that never woke gets neither callback; one that is enabled gets OnDisable before
// OnDestroy.
void Runtime::DestroyComponentNow(Component* c) {
  if (c->enable_called_) {
    c->enable_called_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
}

void Runtime::FlushDestroyed() {
  if (to_destroy_.empty()) return;
  std::vector<GameObject*> dead_objects;
  std::vector<std::unique_ptr<Component>> dead_components;
  // OnDisable and OnDestroy may destroy more, so batches are taken until none is left.
  while (!to_destroy_.empty()) {
    auto batch = std::move(to_destroy_);
    to_destroy_.clear();
    for (Object* t : batch) {
      if (auto* go = dynamic_cast<GameObject*>(t)) {
        std::vector<GameObject*> sub;
        CollectSubtree(go, sub);
        for (GameObject* g : sub) {
          for (size_t i = 0; i < g->components_.size(); ++i) {
            g->components_[i]->destroying_ = true;
            DestroyComponentNow(g->components_[i].get());
          }
          dead_objects.push_back(g);
        }
        // Only a surviving parent needs its child list corrected; a dying one goes as well.
        if (go->parent_ && !go->parent_->destroying_) std::erase(go->parent_->children_, go);
      } else if (auto* c = static_cast<Component*>(t); c->owner_) {
        DestroyComponentNow(c);
        GameObject* owner = c->owner_;
        if (owner->collected_) continue;  // goes with its object
        auto& v = owner->components_;
        for (auto it = v.begin(); it != v.end(); ++it) {
          if (it->get() == c) {
            // Kept alive until the function returns, because the update lists and queues still
            // hold its raw pointer.
            dead_components.push_back(std::move(*it));
            v.erase(it);
            break;
          }
        }
      }
    }
  }
  // Every list of raw pointers is purged before the objects are deleted.
  auto dead = [](Component* c) { return c->destroying_; };
  std::erase_if(fixed_, dead);
  std::erase_if(update_, dead);
  std::erase_if(late_, dead);
  std::erase_if(incoming_, dead);
  std::erase_if(to_start_, dead);
  std::erase_if(to_wake_, dead);
  std::erase_if(objects_, [](GameObject* g) { return g->collected_; });
  for (GameObject* g : dead_objects) delete g;
}

namespace {
// Appends those of the sorted `incoming` with `hook` to the sorted `list`, keeping it sorted.
void MergeSorted(std::vector<Component*>& list, const std::vector<Component*>& incoming,
                 uint8_t hook) {
  OrderLess less;
  size_t mid = list.size();
  for (Component* c : incoming)
    if (c->hooks() & hook) list.push_back(c);
  // Both halves are already sorted, so a merge is needed only if the first new entry belongs
  // before the last old one. With old sequences 1 and 5 and new 7 and 8 at equal order, nothing
  // moves.
  if (mid > 0 && mid < list.size() && less(list[mid], list[mid - 1]))
    std::inplace_merge(list.begin(), list.begin() + static_cast<long>(mid), list.end(), less);
}
}  // namespace

void Runtime::MergeIncoming() {
  if (incoming_.empty()) return;
  std::stable_sort(incoming_.begin(), incoming_.end(), OrderLess{});
  MergeSorted(fixed_, incoming_, Component::kFixedUpdate);
  MergeSorted(update_, incoming_, Component::kUpdate);
  MergeSorted(late_, incoming_, Component::kLateUpdate);
  incoming_.clear();
}

// Start may create components, which are merged and started within this same call. Those inactive
// when reached go back in the queue for the next one.
void Runtime::RunStarts() {
  MergeIncoming();
  std::vector<Component*> waiting;
  while (!to_start_.empty()) {
    auto batch = std::move(to_start_);
    to_start_.clear();
    std::stable_sort(batch.begin(), batch.end(), OrderLess{});
    for (Component* c : batch) {
      if (c->destroying_ || c->started_) continue;
      if (!c->isActiveAndEnabled()) {
        waiting.push_back(c);
        continue;
      }
      c->started_ = true;
      c->Start();
    }
    MergeIncoming();
  }
  to_start_ = std::move(waiting);
}

void Runtime::RunFixedStep() {
  Time::inFixedStep = true;
  Time::deltaTime = Time::fixedDeltaTime;
  RunStarts();
  // Index loops over the lists: a hook may add components (they join at the next merge).
  for (size_t i = 0; i < fixed_.size(); ++i) {
    Component* c = fixed_[i];
    if (!c->destroying_ && c->started_ && c->isActiveAndEnabled()) c->FixedUpdate();
  }
  if (profiling_) {
    // Systems added since the last step get a sum of 0; existing sums are kept.
    system_seconds_.resize(systems_.size());
    for (size_t i = 0; i < systems_.size(); ++i) {
      double t0 = ThreadSeconds();
      systems_[i]->FixedStep(Time::fixedDeltaTime);
      system_seconds_[i] += ThreadSeconds() - t0;
    }
  } else {
    for (ISystem* s : systems_) s->FixedStep(Time::fixedDeltaTime);
  }
  FlushDestroyed();
  Time::fixedTime += Time::fixedDeltaTime;
  ++Time::fixedStepCount;
  Time::inFixedStep = false;
}

void Runtime::Frame(float realDelta) {
  float dt = std::clamp(realDelta, 0.0f, Time::maximumDeltaTime);
  Time::unscaledDeltaTime = dt;
  Time::realtimeSinceStartup += dt;
  float scaled = dt * Time::timeScale;
  // A copy: a room callback run here may make the first object of a system that adds itself.
  const std::vector<ISystem*> systems = systems_;
  for (ISystem* s : systems) s->BeginFrame();

  if (!delayed_.empty()) {
    double now = Time::time + scaled;
    std::vector<Object*> due;
    std::erase_if(delayed_, [&](const Delayed& d) {
      if (!d.target) return true;
      // Time::time hasn't advanced yet, so the frame's share is added: at 1.98 with 0.02 to come,
      // a target due at 2.0 goes now, before the fixed steps. The margin absorbs rounding.
      if (d.due <= now + 1e-5) {
        due.push_back(d.target.get());
        return true;
      }
      return false;
    });
    for (Object* o : due) Destroy(o);
    FlushDestroyed();
  }

  accumulator_ += scaled;
  int steps = 0;
  // With a 0.02 step and nothing carried over, a scaled 0.05 runs two steps and carries 0.01. The
  // margin keeps rounding from delaying a step that is due.
  while (accumulator_ + 1e-7 >= Time::fixedDeltaTime) {
    if (steps == Time::maxCatchUpSteps) {
      accumulator_ = 0;  // too far behind: drop the backlog rather than spiral
      break;
    }
    RunFixedStep();
    accumulator_ -= Time::fixedDeltaTime;
    ++steps;
  }
  if (accumulator_ < 0) accumulator_ = 0;

  Time::time += scaled;
  // The fixed steps left their own step length here.
  Time::deltaTime = scaled;
  RunStarts();
  for (size_t i = 0; i < update_.size(); ++i) {
    Component* c = update_[i];
    if (!c->destroying_ && c->started_ && c->isActiveAndEnabled()) c->Update();
  }
  Scheduler::Get().Tick(scaled);
  for (size_t i = 0; i < late_.size(); ++i) {
    Component* c = late_[i];
    if (!c->destroying_ && c->started_ && c->isActiveAndEnabled()) c->LateUpdate();
  }
  FlushDestroyed();
  for (ISystem* s : systems_) s->EndFrame();
  ++Time::frameCount;
  // Comes last, when no component list is being walked, since a load destroys objects and fills
  // the lists anew.
  SceneManager::ApplyPendingLoad();
}

void Runtime::Step() { Frame(Time::fixedDeltaTime); }

void Runtime::AddSystem(ISystem* s) {
  if (std::find(systems_.begin(), systems_.end(), s) != systems_.end()) return;
  systems_.push_back(s);
  std::stable_sort(systems_.begin(), systems_.end(),
                   [](ISystem* a, ISystem* b) { return a->SystemOrder() < b->SystemOrder(); });
  // Sums are stored by position, which the sort may have changed.
  ResetProfile();
}

void Runtime::RemoveSystem(ISystem* s) {
  auto it = std::find(systems_.begin(), systems_.end(), s);
  if (it == systems_.end()) return;
  size_t i = static_cast<size_t>(it - systems_.begin());
  systems_.erase(it);
  if (i < system_seconds_.size())
    system_seconds_.erase(system_seconds_.begin() + static_cast<long>(i));
}

double Runtime::SystemSeconds(const ISystem* s) const {
  for (size_t i = 0; i < systems_.size() && i < system_seconds_.size(); ++i)
    if (systems_[i] == s) return system_seconds_[i];
  return 0;
}

void Runtime::ResetProfile() { system_seconds_.assign(systems_.size(), 0); }

void Runtime::UnloadSceneObjects() {
  // Systems are told while the old objects still exist.
  for (ISystem* s : systems_) s->BeforeSceneUnload();
  std::vector<GameObject*> roots;
  for (GameObject* g : objects_)
    if (!g->parent_ && !g->persistent_) roots.push_back(g);
  for (GameObject* g : roots) Destroy(g);
  FlushDestroyed();
  delayed_.clear();
}

void Runtime::NotifySceneLoaded() {
  for (ISystem* s : systems_) s->AfterSceneLoad();
}

void Runtime::Reset() {
  // Persistent roots are included, unlike in UnloadSceneObjects.
  std::vector<GameObject*> roots;
  for (GameObject* g : objects_)
    if (!g->parent_) roots.push_back(g);
  for (GameObject* g : roots) Destroy(g);
  FlushDestroyed();
  delayed_.clear();
  to_start_.clear();
  build_depth_ = 0;
  accumulator_ = 0;
  Scheduler::Get().Clear();
  Time::Reset();
}

uint64_t OrderLess::Seq(const Component* c) { return c->sequence_; }

}  // namespace engine

namespace engine {

GameObject* Find(const std::string& name) {
  for (GameObject* g : Runtime::Get().Objects())
    if (!g->IsDestroying() && g->activeInHierarchy() && g->name == name) return g;
  return nullptr;
}

GameObject* FindWithTag(const std::string& tag) {
  for (GameObject* g : Runtime::Get().Objects())
    if (!g->IsDestroying() && g->activeInHierarchy() && g->tag == tag) return g;
  return nullptr;
}

std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  for (GameObject* g : Runtime::Get().Objects())
    if (!g->IsDestroying() && g->activeInHierarchy() && g->tag == tag) out.push_back(g);
  return out;
}

}  // namespace engine
