// A scene object: name, tag, layer, active flag, one transform and the components it owns.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/transform.h"

namespace platform {

class World;

class SceneObject final : public Object {
 public:
  SceneObject(World& world, std::string name);
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;
  ~SceneObject() override;
  std::string logContextName() const override { return alive() ? name : std::string(); }

  std::string name;
  std::string tag = "Untagged";
  int layer = 0;  // 0-31; see layers.h

  World& world() const { return *world_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  bool compareTag(std::string_view t) const { return tag == t; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  // Part of a template (kept outside any scene: no lifecycle calls, not found by name or tag).
  bool isTemplate() const { return template_; }
  // Marked to survive scene loads (set on the root via World::keepAcrossLoads).
  bool keptAcrossLoads() const;

  // Adds a component; a type that declares `using Requires = std::tuple<A, B>;` first gets any
  // of A, B the object lacks.
  template <class T, class... Args>
  T& addComponent(Args&&... args);
  // Adds a component made elsewhere (scene data, copies); returns it.
  Component& addComponent(std::unique_ptr<Component> component);

  // The first component of type T (derived types count), or nullptr.
  template <class T>
  T* getComponent() const;
  template <class T>
  std::vector<T*> getComponents() const;
  // The object and its descendants in pre-order, the object first. Inactive descendants are
  // skipped unless includeInactive (the object itself is always searched).
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;
  // The object, then its ancestors.
  template <class T>
  T* getComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* componentByTypeName(std::string_view typeName) const;

 private:
  friend class World;
  friend class Transform;

  template <class T>
  void addRequired();
  template <class... R>
  void addMissing(std::tuple<R...>*);
  template <class T, class F>
  static bool visitPreOrder(const SceneObject& object, bool includeInactive, F&& visit);

  World* world_;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool template_ = false;
  bool keep_ = false;
  bool destroyed_ = false;
  size_t slot_ = 0;  // index in the world's list
};

// A handle to an object's transform that reads empty once the object is destroyed (scene data
// stores it as a reference to the object).
class TransformRef {
 public:
  TransformRef() = default;
  TransformRef(std::nullptr_t) {}
  TransformRef(Transform* t) : object_(t ? &t->object() : nullptr) {}
  TransformRef(Transform& t) : TransformRef(&t) {}

  Transform* get() const {
    SceneObject* o = object_.get();
    return o ? &o->transform() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  Transform* operator->() const { return get(); }
  Transform& operator*() const { return *get(); }
  bool operator==(const TransformRef& other) const { return get() == other.get(); }
  bool operator==(const Transform* other) const { return get() == other; }
  Ref<SceneObject>& objectRef() { return object_; }
  void reset() { object_.reset(); }

 private:
  Ref<SceneObject> object_;
};

// ---- templates ----

template <class... R>
void SceneObject::addMissing(std::tuple<R...>*) {
  ((getComponent<R>() ? void() : void(addComponent<R>())), ...);
}

template <class T>
void SceneObject::addRequired() {
  if constexpr (requires { typename T::Requires; }) addMissing(static_cast<typename T::Requires*>(nullptr));
}

template <class T, class... Args>
T& SceneObject::addComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "addComponent needs a component type");
  addRequired<T>();
  auto component = std::make_unique<T>(std::forward<Args>(args)...);
  T& ref = *component;
  addComponent(std::move(component));
  return ref;
}

template <class T>
T* SceneObject::getComponent() const {
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (T* typed = dynamic_cast<T*>(c.get())) return typed;
  return nullptr;
}

template <class T>
std::vector<T*> SceneObject::getComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (!c->destroyed_)
      if (T* typed = dynamic_cast<T*>(c.get())) out.push_back(typed);
  return out;
}

template <class T, class F>
bool SceneObject::visitPreOrder(const SceneObject& object, bool includeInactive, F&& visit) {
  for (const auto& c : object.components_)
    if (!c->destroyed_)
      if (T* typed = dynamic_cast<T*>(c.get()))
        if (visit(typed)) return true;
  for (Transform* child : object.transform_.children()) {
    const SceneObject& o = child->object();
    if (o.destroyed_ || (!includeInactive && !o.activeInHierarchy_)) continue;
    if (visitPreOrder<T>(o, includeInactive, visit)) return true;
  }
  return false;
}

template <class T>
T* SceneObject::getComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  visitPreOrder<T>(*this, includeInactive, [&](T* c) {
    found = c;
    return true;
  });
  return found;
}

template <class T>
std::vector<T*> SceneObject::getComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  visitPreOrder<T>(*this, includeInactive, [&](T* c) {
    out.push_back(c);
    return false;
  });
  return out;
}

template <class T>
T* SceneObject::getComponentInParent() const {
  for (const Transform* t = &transform_; t; t = t->parent())
    if (T* c = t->object().getComponent<T>()) return c;
  return nullptr;
}

}  // namespace platform
