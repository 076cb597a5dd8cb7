// Registers the render components and asset loaders with the registries scene data uses.
#pragma once

namespace platform {

void registerRenderComponents();

}  // namespace platform
