// A convex hull body whose scale changes a little every step (a shrink tween) must end up with
// the same shape and turning inertia as one made at the final scale from the start, whichever
// way the change is applied (resized in place, or rebuilt when the direction changes or the hull
// gets thin).
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics_test_helpers.h"
#include "platform/core/scene_object.h"
#include "platform/physics/physics.h"

namespace platform::testing {
namespace {

// A rough rock of 40 points, more than a hull keeps, so the reduced choice is exercised.
MeshPtr rockMesh() {
  std::vector<Vertex> vertices;
  for (int i = 0; i < 40; ++i) {
    const float fi = static_cast<float>(i);
    const float y = 1.0f - 2.0f * (fi + 0.5f) / 40.0f;
    const float r = std::sqrt(1.0f - y * y);
    const float a = fi * 2.39996f;
    const float k = 0.5f + 0.08f * std::sin(fi * 1.7f);
    vertices.push_back(Vertex{Vec3(std::cos(a) * r * k, y * k * 0.8f, std::sin(a) * r * k * 1.2f), Vec3::up(), Vec2()});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(std::move(vertices));
  std::vector<uint32_t> triangles;
  for (uint32_t i = 1; i + 1 < 40; ++i) triangles.insert(triangles.end(), {0, i, i + 1});
  mesh->setSubMeshes({triangles});
  return mesh;
}

SceneObject& rock(PhysicsScene& s, const std::string& name, Vec3 at, Vec3 scale) {
  SceneObject& o = s.world.createObject(name);
  o.transform().setPosition(at);
  o.transform().setLocalScale(scale);
  auto& mc = o.addComponent<MeshCollider>();
  mc.setConvex(true);
  mc.setSharedMesh(rockMesh());
  o.addComponent<RigidBody>().setUseGravity(false);
  return o;
}

// How far a ray from 3 m away along each probe direction travels before it meets the body.
std::vector<float> surfaceDistances(PhysicsScene& s, Vec3 center) {
  const std::vector<Vec3> probes = {Vec3::right(), Vec3::left(),    Vec3::up(),
                                    Vec3::down(),  Vec3::forward(), Vec3::back(),
                                    Vec3(1, 1, 1).normalized(), Vec3(-1, 0.5f, 1).normalized()};
  std::vector<float> out;
  for (Vec3 d : probes) {
    auto hit = s.physics().raycast(center + d * 3.0f, d * -1.0f, 10.0f);
    out.push_back(hit ? hit->distance : -1.0f);
  }
  return out;
}

TEST(HullResize, AHullScaledStepByStepMatchesOneMadeAtTheFinalScale) {
  struct Case {
    const char* name;
    Vec3 from, to;
  };
  const std::vector<Case> cases = {
      {"uniform shrink", Vec3::one(), Vec3::one() * 0.4f},
      {"uniform growth", Vec3::one() * 0.5f, Vec3::one() * 1.5f},
      {"mirrored, shrinking", Vec3(-1, 1, 1), Vec3(-0.6f, 0.6f, 0.6f)},
      {"direction changes", Vec3::one(), Vec3(1.0f, 0.5f, 1.0f)},
      {"down to a thin hull", Vec3::one(), Vec3::one() * 0.02f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PhysicsScene s;
    const Vec3 here(0, 0, 0), there(20, 0, 0);
    SceneObject& tweened = rock(s, "Tweened", here, c.from);
    constexpr int kSteps = 30;
    for (int i = 1; i <= kSteps; ++i) {
      const float t = static_cast<float>(i) / kSteps;
      tweened.transform().setLocalScale(c.from + (c.to - c.from) * t);
      s.step();
    }
    SceneObject& fresh = rock(s, "Fresh", there, c.to);
    s.step();
    tweened.transform().setPosition(here);
    fresh.transform().setPosition(there);
    const std::vector<float> a = surfaceDistances(s, here), b = surfaceDistances(s, there);
    for (size_t i = 0; i < a.size(); ++i) {
      EXPECT_GT(b[i], 0.0f) << "probe " << i;
      EXPECT_NEAR(a[i], b[i], 5e-3f) << "probe " << i;
    }
    // The same torque turns both alike: the inertia follows the size.
    auto* ra = tweened.getComponent<RigidBody>();
    auto* rb = fresh.getComponent<RigidBody>();
    for (RigidBody* r : {ra, rb}) {
      r->setAngularVelocity(Vec3::zero());
      r->addTorque(Vec3(0.01f, 0.02f, 0.03f));
    }
    s.step();
    const Vec3 wa = ra->angularVelocity(), wb = rb->angularVelocity();
    EXPECT_GT(wb.magnitude(), 0.0f);
    EXPECT_LT((wa - wb).magnitude(), 0.02f * wb.magnitude());
  }
}

}  // namespace
}  // namespace platform::testing
