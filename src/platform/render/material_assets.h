// Material assets: "<assets>/materials/<name>.json" holds { "color": [r, g, b(, a)] or "#RRGGBB" }.
#pragma once

#include <string>

#include "platform/render/material.h"

namespace platform {

// The material of this name, coloured by its file when there is one; a plain white material of
// that name otherwise, or when the file is bad (one logged error naming it).
MaterialPtr loadMaterial(const std::string& assetsRoot, const std::string& name);

}  // namespace platform
