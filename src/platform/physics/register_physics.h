// Registers the physics component types with the component registry (for scene data).
#pragma once

namespace platform {

void registerPhysicsComponents();

}  // namespace platform
