// Scene objects of the built-in shapes, ready to collide: the drawing area's shared mesh and a
// physics collider of the same shape. It sits above render and physics, which know nothing of
// each other.
#pragma once

#include <string>

#include "platform/render/primitive_meshes.h"

namespace platform {

class SceneObject;
class Transform;
class World;

// A new active object named after the shape ("Sphere", "Cube", ...) at the origin, with a
// MeshFilter of the shared shape, a MeshRenderer with the default white material and a collider
// that fits: sphere, box and capsule colliders for those shapes, a convex mesh collider for the
// cylinder and a mesh collider for the plane and the quad.
SceneObject& createPrimitive(World& world, PrimitiveType type, Transform* parent = nullptr);

}  // namespace platform
