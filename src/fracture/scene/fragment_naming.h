// Names and masses of the objects a fracture or slice makes.
#pragma once

#include <string>
#include <string_view>

#include "platform/math/bounds.h"

namespace fracture {

// "Fragment{0}" with the counter put in.
std::string fragmentObjectName(int counter);
// The root under which an object's fragments are placed: its name followed by "Fragments".
std::string fragmentRootName(std::string_view objectName);
// The root of an object's slice halves: its name followed by "Slices".
std::string sliceRootName(std::string_view objectName);

// The product of the three components of the box's size.
float boxVolume(const platform::Bounds& box);

// A fragment's mass never drops below this: a zero or non-finite mass would make a static body
// or poison the physics world (a flat source or a flat piece gives one).
inline constexpr float kMinimumFragmentMass = 0.01f;

// The mass of a piece whose box has `pieceVolume`, at the source's own mass-to-volume ratio:
// pieceVolume / (sourceVolume / sourceMass), at least kMinimumFragmentMass.
float fragmentMass(float pieceVolume, float sourceVolume, float sourceMass);

}  // namespace fracture
