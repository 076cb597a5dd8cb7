/*
 * Builds object names by appending and derives a piece's mass from box volumes.
 */
#include "fracture/scene/fragment_naming.h"

#include <cmath>

namespace fracture {

std::string fragmentObjectName(int counter) { return "Fragment" + std::to_string(counter); }

std::string fragmentRootName(std::string_view objectName) { return std::string(objectName) + "Fragments"; }

std::string sliceRootName(std::string_view objectName) { return std::string(objectName) + "Slices"; }

float boxVolume(const platform::Bounds& box) {
  const platform::Vec3 size = box.size();
  return size.x * size.y * size.z;
}

float fragmentMass(float pieceVolume, float sourceVolume, float sourceMass) {
  // This is volume per unit of mass: a source of volume 8 and mass 4 gives 2, so a piece of volume
  // 2 weighs 1.
  const float density = sourceVolume / sourceMass;
  const float mass = pieceVolume / density;
  if (!std::isfinite(mass) || !(mass >= kMinimumFragmentMass)) return kMinimumFragmentMass;
  return mass;
}

}  // namespace fracture
