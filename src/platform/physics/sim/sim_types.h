// Plain data shared by the simulation layer and the physics components. No Bullet type here:
// the simulation keeps its engine behind these shapes.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/math/quat.h"
#include "platform/math/vec3.h"

namespace platform::sim {

struct Pose {
  Vec3 position;
  Quat rotation;
};

enum class ShapeKind : int32_t { Sphere, Box, Capsule, ConvexHull, TriangleMesh };

// Vertex positions and triangles of a static level mesh.
struct TriangleData {
  std::vector<Vec3> positions;
  std::vector<uint32_t> indices;
};

// One collider's geometry in its own object's local frame, before that object's scale.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  Vec3 center;
  float radius = 0.5f;      // sphere, capsule
  Vec3 size{1.0f, 1.0f, 1.0f};  // box
  float height = 2.0f;      // capsule, end to end
  int axis = 1;             // capsule: 0 x, 1 y, 2 z
  std::shared_ptr<const std::vector<Vec3>> hullPoints;  // convex hull
  std::shared_ptr<const TriangleData> triangles;        // static triangle mesh
};

struct SurfaceMaterial {
  float friction = 0.6f;
  float bounciness = 0.0f;
};

// One collider placed in the frame of the simulated object it belongs to.
struct ShapePart {
  ShapeDesc desc;
  Vec3 scale{1.0f, 1.0f, 1.0f};  // the collider object's lossy scale
  Pose local;                    // the collider object's pose relative to the simulated object
  SurfaceMaterial material;
  uint32_t layer = 0;
  void* collider = nullptr;      // the owning collider, reported back by contacts and queries
};

enum class ObjectKind : int32_t { Dynamic, Kinematic, Static, Trigger };

// How an added force acts during the next step.
enum class ForceMode : int32_t {
  Force,         // velocity change = force x step / mass
  Acceleration,  // velocity change = acceleration x step, whatever the mass
};

// Freeze bits, one per axis of motion.
namespace freeze {
inline constexpr uint32_t kNone = 0;
inline constexpr uint32_t kPositionX = 2;
inline constexpr uint32_t kPositionY = 4;
inline constexpr uint32_t kPositionZ = 8;
inline constexpr uint32_t kRotationX = 16;
inline constexpr uint32_t kRotationY = 32;
inline constexpr uint32_t kRotationZ = 64;
inline constexpr uint32_t kPosition = kPositionX | kPositionY | kPositionZ;
inline constexpr uint32_t kRotation = kRotationX | kRotationY | kRotationZ;
inline constexpr uint32_t kAll = kPosition | kRotation;
}  // namespace freeze

class SimObject;

// A query result: which part of which object, where.
struct SimHit {
  SimObject* object = nullptr;
  int part = 0;
  Vec3 point;
  Vec3 normal;
  float distance = 0.0f;
};

struct SimContactPoint {
  Vec3 position;
  Vec3 normal;       // points from the second party towards the first
  float separation = 0.0f;
  float impulse = 0.0f;
};

// A pair that starts touching reports Enter and then Stay in the same step; Stay follows every
// step it touches; Exit comes in the first step it does not.
enum class ContactPhase : int32_t { Enter, Stay, Exit };

// One pair of parts that touch (or stopped touching), seen from the first party.
struct SimContactEvent {
  ContactPhase phase = ContactPhase::Enter;
  bool trigger = false;
  SimObject* objectA = nullptr;
  int partA = 0;
  SimObject* objectB = nullptr;
  int partB = 0;
  void* colliderA = nullptr;
  void* colliderB = nullptr;
  std::span<const SimContactPoint> points;  // empty for triggers and exits; valid until the next step
  Vec3 impulseOnA;                      // total impulse of this step on the first party
  Vec3 relativeVelocity;                // first party's velocity minus the second's, before the step
};

}  // namespace platform::sim
