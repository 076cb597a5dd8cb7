#include "platform/register_components.h"

#include "platform/core/component_registry.h"
#include "platform/input/value_source_2d.h"
#include "platform/physics/register_physics.h"

namespace platform {

void registerPlatformComponents() {
  registerCoreComponents();
  registerInputComponents();
  registerPhysicsComponents();
}

}  // namespace platform
