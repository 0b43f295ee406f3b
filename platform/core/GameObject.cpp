/*
 * Edits the scene tree and the flags that decide what runs, and tells the Runtime about changes in
 * activity or a new component. Parent and child point at each other with plain pointers, so each
 * relinking updates both sides; only components are owned here. State is written before the
 * Runtime is called, so its handlers see the new values.
 */
#include "platform/core/GameObject.h"

#include <algorithm>

#include "platform/core/Runtime.h"

namespace engine {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}
GameObject::~GameObject() = default;

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parent_)
    if (!g->active_self_) return false;
  return true;
}

void GameObject::SetActive(bool on) {
  if (active_self_ == on) return;
  active_self_ = on;
  Runtime::Get().OnActiveChanged(this);
}

void GameObject::SetAsLastSibling() {
  if (!parent_) return;
  std::erase(parent_->children_, this);
  parent_->children_.push_back(this);
}

void GameObject::SetParent(GameObject* p, bool worldPositionStays) {
  if (p == parent_ || p == this) return;
  for (GameObject* a = p; a; a = a->parent_)
    if (a == this) return;  // would make a cycle
  Vector3 wp = transform_.position();
  float wr = transform_.rotation();
  // Sampled before relinking: the new chain of parents may differ in activity, and the Runtime is
  // told only if the result flips.
  bool was_active = activeInHierarchy();
  if (parent_) std::erase(parent_->children_, this);
  parent_ = p;
  if (p) p->children_.push_back(this);
  if (worldPositionStays) {
    transform_.SetPosition(wp);
    transform_.SetRotation(wr);
  }
  if (was_active != activeInHierarchy()) Runtime::Get().OnActiveChanged(this);
}

GameObject* GameObject::FindChild(const std::string& path) const {
  // For "a/b", head is "a" and the recursion gets "b". Without a slash, substr takes the whole
  // path. Siblings sharing a name are tried in turn until one contains the rest.
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->IsDestroying() || c->name != head) continue;
    if (slash == std::string::npos) return c;
    if (GameObject* deeper = c->FindChild(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

void GameObject::Attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  Runtime::Get().OnComponentAttached(raw);
}

Transform* Component::transform() const { return owner_ ? owner_->transform() : nullptr; }

bool Component::isActiveAndEnabled() const {
  return enabled_ && owner_ && owner_->activeInHierarchy();
}

void Component::SetEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Runtime::Get().OnEnabledChanged(this);
}

}  // namespace engine
