/*
 * Runs one registration function per area, core first and effects last, keeping no state and
 * adding nothing to what those functions register.
 */
#include "platform/register_components.h"

#include "platform/core/component_registry.h"
#include "platform/fx/register_fx.h"
#include "platform/input/value_source_2d.h"
#include "platform/physics/register_physics.h"
#include "platform/render/register_render.h"
#include "platform/ui/ui_service.h"

namespace platform {

void registerPlatformComponents() {
  registerCoreComponents();
  registerInputComponents();
  registerPhysicsComponents();
  registerRenderComponents();
  registerUiComponents();
  registerFxComponents();
}

}  // namespace platform
