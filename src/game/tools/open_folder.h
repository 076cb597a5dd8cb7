// Shows a folder in the desktop's file manager.
#pragma once

#include <string>

namespace DefaultNamespace {

// Runs `opener` (the desktop's "xdg-open" by default) with the folder as its one argument,
// directly, never through a shell, and does not wait for it. False, with the reason logged,
// when there is no display or the opener cannot be started.
bool OpenFolderOnDesktop(const std::string& folder, const std::string& opener = "xdg-open");

}  // namespace DefaultNamespace
