// The component types scene data may name. Registered explicitly (static libraries drop
// self-registering objects): each library has a registerXxxComponents() that the app and the
// tests call.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

#include "platform/core/component.h"
#include "platform/core/scene_object.h"

namespace platform {

class ComponentRegistry {
 public:
  static ComponentRegistry& global();

  template <class T>
  void add(const std::string& typeName) {
    Entry e;
    e.make = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
    e.addRequired = [](SceneObject& o) {
      if constexpr (requires { typename T::Requires; }) addMissing(o, static_cast<typename T::Requires*>(nullptr));
    };
    add(typeName, typeid(T), std::move(e));
  }

  struct Entry {
    std::function<std::unique_ptr<Component>()> make;
    std::function<void(SceneObject&)> addRequired;
  };
  void add(const std::string& typeName, const std::type_info& type, Entry entry);
  const Entry* find(std::string_view typeName) const;
  std::unique_ptr<Component> create(std::string_view typeName) const;
  // The registered name of a type, or "" when it has none.
  std::string nameOf(const std::type_info& type) const;
  bool contains(std::string_view typeName) const { return find(typeName) != nullptr; }

 private:
  template <class... R>
  static void addMissing(SceneObject& o, std::tuple<R...>*) {
    ((o.getComponent<R>() ? void() : void(o.addComponent<R>())), ...);
  }
  std::map<std::string, Entry, std::less<>> entries_;
  std::unordered_map<std::type_index, std::string> names_;
};

// The core's own components (none that scene data needs yet).
void registerCoreComponents();

}  // namespace platform
