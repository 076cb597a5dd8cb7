// Components: behaviour attached to a scene object, called by the world's frame loop.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

#include "platform/core/field_visitor.h"
#include "platform/core/object.h"

namespace platform {

class SceneObject;
class Transform;
class World;
// Defined by the physics layer.
struct Collision;
class Collider;

// The contact and trigger hooks, as bits: the physics layer calls only the hooks a component's
// type has of its own.
namespace contact_hooks {
inline constexpr uint8_t kCollisionEnter = 1;
inline constexpr uint8_t kCollisionStay = 2;
inline constexpr uint8_t kCollisionExit = 4;
inline constexpr uint8_t kTriggerEnter = 8;
inline constexpr uint8_t kTriggerStay = 16;
inline constexpr uint8_t kTriggerExit = 32;
inline constexpr uint8_t kAll = 63;
}  // namespace contact_hooks

class Component : public Object {
 public:
  Component() = default;
  // Copies are detached: no owner, not yet created or started; the enabled flag is kept.
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  Component& operator=(const Component&) = delete;
  ~Component() override = default;
  // Its object's name.
  std::string logContextName() const override;

  SceneObject& object() const { return *owner_; }
  Transform& transform() const;
  World& world() const;
  bool hasOwner() const { return owner_ != nullptr; }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  // Enabled, on an object active in the hierarchy, and not destroyed.
  bool isActiveAndEnabled() const { return live_; }

  // The type name scene data uses (as registered; else the compiler's name).
  virtual std::string typeName() const = 0;
  // A deep copy, private state included (the copy constructor).
  virtual std::unique_ptr<Component> clone() const = 0;
  virtual void declareFields(FieldVisitor&) {}

  // ---- hooks, all no-ops by default ----
  // Once, when the object is first active in the hierarchy.
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onDisable() {}
  // Once, before the first onUpdate; for a component made during a frame, in a later frame.
  virtual void onStart() {}
  virtual void onUpdate() {}
  // After every component's onUpdate of the frame (a follow camera sees the final poses). Only
  // components whose type declares it are called.
  virtual void onLateUpdate() {}
  virtual void onFixedUpdate() {}
  virtual void onDestroy() {}
  // A settings check while editing.
  virtual void onCheckSettings() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onCollisionStay(const Collision&) {}
  virtual void onCollisionExit(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onTriggerStay(Collider&) {}
  virtual void onTriggerExit(Collider&) {}

  // Whether the type has an onLateUpdate of its own (ComponentOf answers from the type).
  virtual bool declaresLateUpdate() const { return true; }
  // The contact_hooks bits of the contact and trigger hooks the type has of its own (ComponentOf
  // answers from the type); contacts and triggers reach only those.
  virtual uint8_t declaredContactHooks() const { return contact_hooks::kAll; }

 private:
  friend class World;
  friend class SceneObject;

  SceneObject* owner_ = nullptr;
  bool enabled_ = true;
  bool created_ = false;   // onCreate ran
  bool live_ = false;      // onEnable ran and onDisable has not since
  bool started_ = false;   // onStart ran (or is running)
  bool startQueued_ = false;
  bool destroyed_ = false;
  int updateSlot_ = -1;
  int fixedSlot_ = -1;
  int lateSlot_ = -1;
};

namespace component_detail {
std::string registeredName(const std::type_info& type);
void logNotCopyable(const std::type_info& type);

// A hook member named through a type is its own unless it is still Component's.
template <class Member>
constexpr bool ownHook() {
  return !std::is_same_v<Member, void (Component::*)(const Collision&)> &&
         !std::is_same_v<Member, void (Component::*)(Collider&)>;
}

// A hook redeclared non-public cannot be named here, but then it is one of the type's own.
template <class T>
constexpr uint8_t ownContactHooks() {
  using namespace contact_hooks;
  uint8_t bits = 0;
  if constexpr (requires { &T::onCollisionEnter; }) bits |= ownHook<decltype(&T::onCollisionEnter)>() ? kCollisionEnter : 0;
  else bits |= kCollisionEnter;
  if constexpr (requires { &T::onCollisionStay; }) bits |= ownHook<decltype(&T::onCollisionStay)>() ? kCollisionStay : 0;
  else bits |= kCollisionStay;
  if constexpr (requires { &T::onCollisionExit; }) bits |= ownHook<decltype(&T::onCollisionExit)>() ? kCollisionExit : 0;
  else bits |= kCollisionExit;
  if constexpr (requires { &T::onTriggerEnter; }) bits |= ownHook<decltype(&T::onTriggerEnter)>() ? kTriggerEnter : 0;
  else bits |= kTriggerEnter;
  if constexpr (requires { &T::onTriggerStay; }) bits |= ownHook<decltype(&T::onTriggerStay)>() ? kTriggerStay : 0;
  else bits |= kTriggerStay;
  if constexpr (requires { &T::onTriggerExit; }) bits |= ownHook<decltype(&T::onTriggerExit)>() ? kTriggerExit : 0;
  else bits |= kTriggerExit;
  return bits;
}
}  // namespace component_detail

// Every concrete component derives through ComponentOf<Self, Base>, which supplies clone() and
// the registered type name.
template <class Derived, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  std::string typeName() const override { return component_detail::registeredName(typeid(Derived)); }
  std::unique_ptr<Component> clone() const override {
    if constexpr (std::is_copy_constructible_v<Derived>) {
      return std::make_unique<Derived>(static_cast<const Derived&>(*this));
    } else {
      component_detail::logNotCopyable(typeid(Derived));
      return nullptr;
    }
  }
  bool declaresLateUpdate() const override {
    // A hook redeclared non-public cannot be named here, but then it is one of the type's own.
    if constexpr (requires { &Derived::onLateUpdate; })
      return !std::is_same_v<decltype(&Derived::onLateUpdate), void (Component::*)()>;
    else
      return true;
  }
  uint8_t declaredContactHooks() const override {
    static constexpr uint8_t kBits = component_detail::ownContactHooks<Derived>();
    return kBits;
  }
};

}  // namespace platform
