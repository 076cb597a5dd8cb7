/*
 * Enters one component type and two definition types in the platform's global registries under
 * names given as text, so renaming a C++ type leaves its registered name unchanged.
 */
#include "game/progression/register_progression_components.h"

#include "game/progression/game_flow_manager.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "platform/core/component_registry.h"
#include "platform/core/definition.h"

namespace DefaultNamespace {

void registerProgressionComponents() {
  platform::ComponentRegistry::global().add<GameFlowManager>("GameFlowManager");
  platform::DefinitionTypes::global().add<SO::EyeLaser>("EyeLaser");
  platform::DefinitionTypes::global().add<SO::Body>("Body");
}

}  // namespace DefaultNamespace
