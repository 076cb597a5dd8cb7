/*
 * Connects method names stored in scene data to member functions. A binding finds its component
 * anew on each call, then the registry tries the entries under that name until one accepts both
 * the component and the argument type.
 */
#include "platform/core/handlers.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"

namespace platform {

HandlerRegistry& HandlerRegistry::global() {
  static HandlerRegistry registry;
  return registry;
}

// Several component types may share a method name; their entries are tried in the order they were
// added.
void HandlerRegistry::addEntry(const std::string& method, std::type_index arg, Fn fn) {
  entries_[method].push_back(Entry{arg, std::move(fn)});
}

bool HandlerRegistry::has(std::string_view method) const { return entries_.find(method) != entries_.end(); }

bool HandlerRegistry::call(Component& component, std::string_view method, std::type_index arg, const void* value) const {
  auto it = entries_.find(method);
  if (it == entries_.end()) return false;
  // Types must match exactly, with no conversion: an int value never reaches a float handler. The
  // match also makes the entry's cast of the untyped value valid.
  for (const Entry& e : it->second)
    if (e.arg == arg && e.fn(component, value)) return true;
  // A handler without argument also serves an event that carries one.
  if (arg != std::type_index(typeid(void)))
    for (const Entry& e : it->second)
      if (e.arg == std::type_index(typeid(void)) && e.fn(component, nullptr)) return true;
  return false;
}

void HandlerBinding::declareFields(FieldVisitor& v) {
  v.field("target", target);
  v.field("component", component);
  v.field("method", method);
}

Component* HandlerBinding::resolve() const {
  SceneObject* o = target.get();
  if (!o) {
    log::error("handler '" + method + "': its target object is missing");
    return nullptr;
  }
  Component* c = o->componentByTypeName(component);
  if (!c) log::error("handler '" + method + "': object '" + o->name + "' has no component " + component, o);
  return c;
}

bool HandlerBinding::report(bool ok) const {
  if (!ok) log::error("no handler '" + method + "' on component " + component + " for this call");
  return ok;
}

bool HandlerBinding::invoke() const {
  // A failed resolve() has logged its own error, so report() is skipped and one failure gives one
  // message.
  Component* c = resolve();
  return c && report(HandlerRegistry::global().invoke(*c, method));
}

}  // namespace platform
