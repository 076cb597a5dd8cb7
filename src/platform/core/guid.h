// New random GUIDs.
#pragma once

#include <string>

namespace platform {

// A new random (version 4) GUID: 32 lower-case hexadecimal digits grouped 8-4-4-4-12.
std::string newGuid();

}  // namespace platform
