#pragma once
// Base of scene objects and components, and Ref<T>: a reference that reads as null once the
// object it names has been destroyed.
#include <memory>

namespace engine {

class Object {
 public:
  Object() : handle_(std::make_shared<Object*>(this)) {}
  virtual ~Object() { *handle_ = nullptr; }
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  // Set by Destroy(); the object still exists until the end of the step or frame.
  bool IsDestroying() const { return destroying_; }
  const std::shared_ptr<Object*>& Handle() const { return handle_; }

 protected:
  friend class Runtime;
  bool destroying_ = false;

 private:
  std::shared_ptr<Object*> handle_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) handle_ = static_cast<const Object*>(p)->Handle();
  }
  T* get() const { return handle_ && *handle_ ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  operator T*() const { return get(); }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { *this = Ref(); }

 private:
  T* ptr_ = nullptr;
  std::shared_ptr<Object*> handle_;
};

}  // namespace engine
