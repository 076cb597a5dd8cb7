// Floats in the save file: the value stored is one whose text reads back as the very same float.
#pragma once

#include <optional>

namespace DefaultNamespace {

// The double to write for f: the shortest decimal of f when it reads back as f, else f widened
// exactly. Non-finite values (which JSON cannot hold) become 0 or the largest finite float.
double floatForJson(float f);
// The float a JSON number stands for; empty when it lies outside the float range.
std::optional<float> floatFromJson(double d);

}  // namespace DefaultNamespace
