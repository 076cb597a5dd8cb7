/*
 * Holds the parts of a component that reach into its object, world or the type registry, plus the
 * lookups that field visiting uses to get from an object to a component and back.
 */
#include "platform/core/component.h"

#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace platform {

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }
// Checked in this order so that a destroyed or detached component logs an empty name instead of
// reading its owner.
std::string Component::logContextName() const { return alive() && owner_ ? owner_->name : std::string(); }

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // A component without an owner just keeps the flag, as there is no world to tell yet.
  if (owner_ && !destroyed_) owner_->world().refreshComponent(*this);
}

namespace component_detail {
std::string registeredName(const std::type_info& type) {
  std::string name = ComponentRegistry::global().nameOf(type);
  return name.empty() ? std::string(type.name()) : name;
}
void logNotCopyable(const std::type_info& type) {
  log::error("component " + registeredName(type) + " cannot be copied (it has no copy constructor)");
}
}  // namespace component_detail

void FieldVisitor::field(std::string_view name, TransformRef& ref) { field(name, ref.objectRef()); }

namespace field_detail {
// Returns the first live match in the object's component order, so of two components of one type
// the earlier wins. An empty type name leaves the choice to `accepts` alone.
Component* findComponent(SceneObject& object, std::string_view typeName, bool (*accepts)(Component*)) {
  for (const auto& c : object.components()) {
    if (!c->alive() || !accepts(c.get())) continue;
    if (typeName.empty() || c->typeName() == typeName) return c.get();
  }
  return nullptr;
}
SceneObject* ownerOf(Component& component) { return component.hasOwner() ? &component.object() : nullptr; }
}  // namespace field_detail

}  // namespace platform
