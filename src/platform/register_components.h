// Registers every component type of the platform layer with the component registry.
#pragma once

namespace platform {

// Each area adds its own registerXxxComponents() call in register_components.cpp.
void registerPlatformComponents();

}  // namespace platform
