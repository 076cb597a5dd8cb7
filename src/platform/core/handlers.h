// Named handlers that scene data binds to buttons and events:
//   HandlerRegistry::global().add<MenuScene>("Gacha", &MenuScene::Gacha);
//   HandlerRegistry::global().add<PlayerController>("SetInput", &PlayerController::SetInput);
// A binding in scene data: { "target": {"object": 3}, "component": "MenuScene", "method": "Gacha" }.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/field_visitor.h"
#include "platform/core/object.h"

namespace platform {

class HandlerRegistry {
 public:
  static HandlerRegistry& global();

  template <class T>
  void add(const std::string& method, void (T::*handler)()) {
    addEntry(method, std::type_index(typeid(void)), [handler](Component& c, const void*) {
      T* typed = dynamic_cast<T*>(&c);
      if (!typed) return false;
      (typed->*handler)();
      return true;
    });
  }
  // A handler taking one value (float, Vec2, a component pointer, ...).
  template <class T, class Param>
  void add(const std::string& method, void (T::*handler)(Param)) {
    using Arg = std::remove_cvref_t<Param>;
    addEntry(method, std::type_index(typeid(Arg)), [handler](Component& c, const void* arg) {
      T* typed = dynamic_cast<T*>(&c);
      if (!typed) return false;
      (typed->*handler)(*static_cast<const Arg*>(arg));
      return true;
    });
  }

  // Calls `method` on `component`; false when no handler of that name and argument type fits.
  bool invoke(Component& component, std::string_view method) const {
    return call(component, method, std::type_index(typeid(void)), nullptr);
  }
  template <class Arg>
  bool invoke(Component& component, std::string_view method, const Arg& arg) const {
    return call(component, method, std::type_index(typeid(Arg)), &arg);
  }
  bool has(std::string_view method) const;

 private:
  using Fn = std::function<bool(Component&, const void*)>;
  struct Entry {
    std::type_index arg;
    Fn fn;
  };
  void addEntry(const std::string& method, std::type_index arg, Fn fn);
  bool call(Component& component, std::string_view method, std::type_index arg, const void* value) const;
  std::map<std::string, std::vector<Entry>, std::less<>> entries_;
};

class SceneObject;

// One persistent binding of scene data to a handler.
struct HandlerBinding {
  Ref<SceneObject> target;
  std::string component;  // registered type name
  std::string method;

  void declareFields(FieldVisitor& v);
  // Calls the handler; logs one error and returns false when the target, component or handler
  // is missing.
  bool invoke() const;
  template <class Arg>
  bool invoke(const Arg& arg) const {
    Component* c = resolve();
    return c && report(HandlerRegistry::global().invoke(*c, method, arg));
  }

 private:
  Component* resolve() const;
  bool report(bool ok) const;
};

}  // namespace platform
