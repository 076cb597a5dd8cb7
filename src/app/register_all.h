// Registers the component types of every library with the registries scene data uses.
#pragma once

namespace app {

// Each library's registerXxxComponents() is called from here.
void registerAllComponents();

}  // namespace app
