// Registers the run's component types and handlers.
#pragma once

namespace DefaultNamespace {

void registerRunComponents();

}  // namespace DefaultNamespace
