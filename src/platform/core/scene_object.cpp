/*
 * Keeps an object's own active flag and component list, and passes changes to the world, which
 * runs the lifecycle hooks.
 */
#include "platform/core/scene_object.h"

#include "platform/core/world.h"

namespace platform {

SceneObject::SceneObject(World& world, std::string objectName)
    : name(std::move(objectName)), world_(&world), transform_(*this) {}

SceneObject::~SceneObject() = default;

void SceneObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  if (!destroyed_) world_->refreshHierarchy(*this);
}

// Only the root's flag counts, so a child follows whichever root it hangs under at the time.
bool SceneObject::keptAcrossLoads() const {
  const Transform* t = &transform_;
  while (t->parent()) t = t->parent();
  return t->object().keep_;
}

Component& SceneObject::addComponent(std::unique_ptr<Component> component) {
  Component& ref = *component;
  // Stored before attaching, because attachComponent may run the component's hooks at once.
  components_.push_back(std::move(component));
  world_->attachComponent(*this, ref);
  return ref;
}

Component* SceneObject::componentByTypeName(std::string_view typeName) const {
  for (const auto& c : components_)
    if (!c->destroyed_ && c->typeName() == typeName) return c.get();
  return nullptr;
}

}  // namespace platform
