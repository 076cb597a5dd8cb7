// The base of scene objects and components, and handles that read empty once their target is gone.
#pragma once

#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/core/log.h"

namespace platform {

// Shared by an object and every handle to it; turns false when the object is destroyed.
struct Lifetime {
  bool alive = true;
};

class Object : public log::Context {
 public:
  Object() : lifetime_(std::make_shared<Lifetime>()) {}
  // A copy is a new object: it gets a lifetime of its own.
  Object(const Object&) : Object() {}
  Object& operator=(const Object&) { return *this; }
  virtual ~Object() { lifetime_->alive = false; }

  bool alive() const { return lifetime_->alive; }
  const std::shared_ptr<Lifetime>& lifetime() const { return lifetime_; }

 protected:
  void markDestroyed() { lifetime_->alive = false; }

 private:
  std::shared_ptr<Lifetime> lifetime_;
};

// A handle to a scene object or a component. get() is nullptr once the target is destroyed,
// even while its memory is still held until the end of the frame.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->lifetime() : nullptr) {}
  Ref(T& target) : Ref(&target) {}
  template <class U>
    requires(std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>)
  Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.get())) {}

  T* get() const { return life_ && life_->alive ? target_ : nullptr; }
  explicit operator bool() const { return get() != nullptr; }
  // Whether a target was given, alive or destroyed since (false for an empty handle).
  bool assigned() const { return life_ != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() {
    target_ = nullptr;
    life_.reset();
  }

  // Two handles are equal when they name the same live target (two dead handles are equal).
  template <class U>
  bool operator==(const Ref<U>& other) const {
    return static_cast<const Object*>(get()) == static_cast<const Object*>(other.get());
  }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  T* target_ = nullptr;
  std::shared_ptr<Lifetime> life_;
};

}  // namespace platform
