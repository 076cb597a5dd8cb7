#include "platform/register_components.h"

#include "platform/core/component_registry.h"

namespace platform {

void registerPlatformComponents() {
  registerCoreComponents();
}

}  // namespace platform
