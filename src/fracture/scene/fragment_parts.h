// The render and physics parts of sources and fragments, reached in one place.
#pragma once

#include <string_view>

#include "platform/core/mesh.h"

namespace platform {
class SceneObject;
}

namespace fracture {

// The mesh the object's mesh filter holds at this moment, or nullptr.
platform::MeshPtr meshOf(const platform::SceneObject& object);
// The mass of the object's rigid body; 0 without one.
float massOf(const platform::SceneObject& object);

// Whether the object has what a fracture or slice reads: a mesh filter holding a mesh with
// triangles' data, a rigid body and a collider. Logs one error naming the object, the operation
// and what is missing.
bool checkSourceParts(const platform::SceneObject& object, std::string_view operation);

// Gives a copy of a fragment template its mesh (mesh filter and convex mesh collider) and its
// mass. False, with a logged error, when the copy lacks one of those parts.
bool fitFragment(platform::SceneObject& copy, const platform::MeshPtr& mesh, float mass);

}  // namespace fracture
