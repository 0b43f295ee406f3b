#pragma once
// The scene runtime: owns every scene object, runs the component lifecycle in scene order,
// the fixed step with its accumulator, delayed destruction and scene loads at the end of a frame.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Math.h"

namespace engine {

// An engine service stepped by the runtime (physics, input, rendering, navigation).
class ISystem {
 public:
  virtual ~ISystem() = default;
  virtual void BeginFrame() {}             // before anything of the frame (input polling)
  virtual void FixedStep(float /*dt*/) {}  // after every component's FixedUpdate
  virtual void EndFrame() {}               // after LateUpdate and the frame's destructions
  virtual void BeforeSceneUnload() {}
  virtual void AfterSceneLoad() {}
  virtual int SystemOrder() const { return 0; }  // lower steps first
};

class Runtime {
 public:
  static Runtime& Get();

  // A new empty object. Its components wake at once, or at the end of the current build.
  GameObject* CreateObject(std::string name = "GameObject", GameObject* parent = nullptr);
  void Destroy(Object* target, float delay = 0);
  void DontDestroyOnLoad(GameObject* go);

  // While a build is open, components added wake only when the outermost build closes, so a
  // template or scene is whole before any Awake runs.
  void BeginBuild();
  void EndBuild();

  // One rendered frame of realDelta seconds (fixed steps as the accumulator allows).
  void Frame(float realDelta);
  // Exactly one fixed step and one frame of 0.02 s: the headless loop.
  void Step();

  void AddSystem(ISystem* s);
  void RemoveSystem(ISystem* s);

  // Where the fixed steps' time goes, while profiling is on (off by default: the step then reads
  // no clock): CPU seconds of this thread in each system's FixedStep, summed since the last
  // ResetProfile(). The rest of a step is the game's own components.
  void SetProfiling(bool on) { profiling_ = on; }
  double SystemSeconds(const ISystem* s) const;
  void ResetProfile();

  // Every live object in creation order (destroyed ones leave at the next flush).
  const std::vector<GameObject*>& Objects() const { return objects_; }

  // Destroys every object, clears the scheduler and clocks; systems stay. For tests and start-up.
  void Reset();
  // Destroys every object that does not survive scene loads.
  void UnloadSceneObjects();
  void FlushDestroyed();
  // Tells the systems that a scene has been built and woken.
  void NotifySceneLoaded();

  // Used by GameObject and Component.
  void OnComponentAttached(Component* c);
  void OnActiveChanged(GameObject* go);
  void OnEnabledChanged(Component* c);

 private:
  Runtime() = default;
  void Wake(Component* c);
  void RunStarts();
  void MergeIncoming();
  void RunFixedStep();
  void UpdateActivation(GameObject* go);
  void DestroyComponentNow(Component* c);
  void CollectSubtree(GameObject* go, std::vector<GameObject*>& out);

  std::vector<GameObject*> objects_;  // owned
  // Awoken components with each hook, sorted by (order, sequence): the scene order.
  std::vector<Component*> fixed_, update_, late_;
  std::vector<Component*> incoming_;  // awoken since the last merge
  std::vector<Component*> to_start_;
  std::vector<Component*> to_wake_;  // waiting for the build to close
  std::vector<Object*> to_destroy_;
  struct Delayed {
    double due;
    Ref<Object> target;
  };
  std::vector<Delayed> delayed_;
  std::vector<ISystem*> systems_;
  std::vector<double> system_seconds_;  // by place in systems_
  bool profiling_ = false;
  int build_depth_ = 0;
  uint64_t next_sequence_ = 1;
  double accumulator_ = 0;
};

// Free helpers in the style game code reads naturally.
GameObject* NewObject(std::string name = "GameObject", GameObject* parent = nullptr);
inline void Destroy(Object* target, float delay = 0) { Runtime::Get().Destroy(target, delay); }
inline void DontDestroyOnLoad(GameObject* go) { Runtime::Get().DontDestroyOnLoad(go); }

GameObject* Find(const std::string& name);  // first active object of that name
GameObject* FindWithTag(const std::string& tag);
std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

template <class T>
T* FindObjectOfType(bool includeInactive = false) {
  for (GameObject* g : Runtime::Get().Objects()) {
    if (g->IsDestroying() || (!includeInactive && !g->activeInHierarchy())) continue;
    if (T* t = g->GetComponent<T>()) return t;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false) {
  std::vector<T*> out;
  for (GameObject* g : Runtime::Get().Objects()) {
    if (g->IsDestroying() || (!includeInactive && !g->activeInHierarchy())) continue;
    for (T* t : g->GetComponents<T>()) out.push_back(t);
  }
  return out;
}

// Opens a build for its lifetime.
struct BuildScope {
  BuildScope() { Runtime::Get().BeginBuild(); }
  ~BuildScope() { Runtime::Get().EndBuild(); }
  BuildScope(const BuildScope&) = delete;
  BuildScope& operator=(const BuildScope&) = delete;
};

}  // namespace engine
