// Registers the developer tools' components and handlers.
#pragma once

namespace DefaultNamespace {

void registerToolsComponents();

}  // namespace DefaultNamespace
