// Material assets: "<assets>/materials/<name>.json" holds
//   { "color": [r, g, b(, a)] or "#RRGGBB", "unlit": false, "blend": "opaque" | "alpha",
//     "texture": "<name of assets/textures/<name>.png>", "shader": "Standard" | "Unlit",
//     "vectors": { "CutPlaneNormal": [x, y, z, w], ... } }
// with every key optional. Materials whose names begin with "HighlightSlice" draw with the
// highlight shader (their file may say "shader": "HighlightSlice").
#pragma once

#include <string>

#include "platform/render/material.h"

namespace platform {

// The material of this name, as its file describes it; a plain white material of that name when
// there is no file, or when the file is bad (one logged error naming it). A bad entry of a good file is left
// out and reported in that one error.
MaterialPtr loadMaterial(const std::string& assetsRoot, const std::string& name);

// The vector parameters some shader reads.
bool isKnownVectorParameter(std::string_view parameter);

}  // namespace platform
