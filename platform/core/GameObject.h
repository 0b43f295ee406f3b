#pragma once
// A scene object: name, tag, layer, active flag, transform, ordered children and components.
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Transform.h"

namespace engine {

class GameObject : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;

  Transform* transform() { return &transform_; }
  const Transform* transform() const { return &transform_; }

  bool activeSelf() const { return active_self_; }
  bool activeInHierarchy() const;
  void SetActive(bool on);
  bool CompareTag(const std::string& t) const { return tag == t; }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  GameObject* GetChild(size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
  }
  size_t childCount() const { return children_.size(); }
  // Keeps the world pose when worldPositionStays, else keeps the local one.
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  // Moves it after its siblings: drawn over them, handled after them.
  void SetAsLastSibling();
  // A direct or deeper child by name; "a/b" walks the path.
  GameObject* FindChild(const std::string& path) const;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    // A hook the class does not override still names Component's own.
    using Hook = void (Component::*)();
    uint8_t hooks = 0;
    if (!std::is_same_v<decltype(&T::FixedUpdate), Hook>) hooks |= Component::kFixedUpdate;
    if (!std::is_same_v<decltype(&T::Update), Hook>) hooks |= Component::kUpdate;
    if (!std::is_same_v<decltype(&T::LateUpdate), Hook>) hooks |= Component::kLateUpdate;
    static_cast<Component*>(raw)->hooks_ = hooks;
    Attach(std::move(c));
    return raw;
  }

  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->IsDestroying()) out.push_back(t);
    return out;
  }
  // This object first, then its children depth-first.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto* ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto* ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  // This object first, then its parents.
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* g = this; g; g = g->parent_)
      if (auto* t = g->GetComponent<T>()) return t;
    return nullptr;
  }

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  bool persistent() const { return persistent_; }

 private:
  friend class Runtime;
  void Attach(std::unique_ptr<Component> c);

  Transform transform_;
  bool active_self_ = true;
  bool persistent_ = false;
  bool collected_ = false;  // already gathered by the current destruction pass
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
