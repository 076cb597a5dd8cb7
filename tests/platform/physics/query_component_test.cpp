// Queries through the physics service, convex mesh colliders and the playground scene.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/physics/physics_test_helpers.h"
#include "platform/register_components.h"

namespace platform::testing {
namespace {

// Places a collider without a RigidBody, so it stays put and a hit on it reports a null rigidbody.
// The box keeps its default size, one unit a side, which is why a wall at z 6 is hit at z 5.5.
SceneObject& wall(PhysicsScene& s, const std::string& name, Vec3 at, int layer) {
  SceneObject& o = s.world.createObject(name);
  o.layer = layer;
  o.transform().setPosition(at);
  o.addComponent<BoxCollider>();
  return o;
}

bool has(const std::vector<Collider*>& list, const std::string& name) {
  return std::any_of(list.begin(), list.end(), [&](Collider* c) { return c->object().name == name; });
}

// Builds one submesh as a triangle fan around the first point: four points give (0,1,2) and
// (0,2,3). The points must therefore be listed in order around the outline. Every normal is simply
// up, as the tests here use only the shape.
MeshPtr meshOf(std::vector<Vec3> points) {
  auto mesh = std::make_shared<Mesh>();
  std::vector<Vertex> vertices;
  for (Vec3 p : points) vertices.push_back(Vertex{p, Vec3::up(), Vec2()});
  mesh->setVertices(std::move(vertices));
  std::vector<uint32_t> triangles;
  // Written as i + 2 < size, since size - 2 would wrap around in unsigned arithmetic for fewer
  // than two points. Such a list yields no triangles.
  for (uint32_t i = 0; i + 2 < points.size(); ++i) triangles.insert(triangles.end(), {0, i + 1, i + 2});
  mesh->setSubMeshes({triangles});
  return mesh;
}

TEST(QueryComponents, RayWithLaserAndPlayerMaskedOutPassesThroughThem) {
  PhysicsScene s;
  wall(s, "Beam", Vec3(0, 0, 2), layers::byName("Laser"));
  wall(s, "Body", Vec3(0, 0, 4), layers::byName("Player"));
  wall(s, "House", Vec3(0, 0, 6), layers::kDefault);
  // Clears bits 8 and 9 and keeps all others, so the ray reaches the House only if the names Laser
  // and Player stand for those two layers.
  const uint32_t mask = ~(layers::bit(8) | layers::bit(9));
  auto hit = s.physics().raycast(Vec3::zero(), Vec3::forward(), 100, mask);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->collider->object().name, "House");
  EXPECT_NEAR(hit->point.z, 5.5f, 1e-3f);
  EXPECT_EQ(hit->rigidbody, nullptr);
  // With nothing masked the nearest collider wins, which shows that the Beam was in the ray's path
  // all along.
  EXPECT_EQ(s.physics().raycast(Vec3::zero(), Vec3::forward(), 100, layers::kAllLayers)->collider->object().name, "Beam");
  // The House's near face is at 5.5, beyond the 4 units allowed, and the two nearer walls are
  // masked out, so nothing is left to hit.
  EXPECT_FALSE(s.physics().raycast(Vec3::zero(), Vec3::forward(), 4.0f, mask).has_value());
}

TEST(QueryComponents, TheGlobalTriggerSettingDecidesWhetherQueriesSeeTriggers) {
  PhysicsScene s;
  SceneObject& zone = wall(s, "Zone", Vec3(0, 0, 2), 0);
  zone.getComponent<BoxCollider>()->setTrigger(true);
  wall(s, "House", Vec3(0, 0, 6), 0);
  EXPECT_EQ(s.physics().raycast(Vec3::zero(), Vec3::forward())->collider->object().name, "Zone");
  // Changes what a query does when it names no trigger mode of its own. The last check passes
  // QueryTriggers::Collide, which overrides the setting for that one call.
  s.physics().setQueriesHitTriggers(false);
  EXPECT_EQ(s.physics().raycast(Vec3::zero(), Vec3::forward())->collider->object().name, "House");
  EXPECT_FALSE(has(s.physics().overlapSphere(Vec3(0, 0, 2), 0.5f), "Zone"));
  EXPECT_TRUE(has(s.physics().overlapSphere(Vec3(0, 0, 2), 0.5f, layers::kAllLayers, QueryTriggers::Collide), "Zone"));
}

TEST(QueryComponents, OverlapSphereFindsWhatItTouches) {
  PhysicsScene s;
  // The box spans x from 0.7 to 1.7, so a sphere of radius 1 cuts into it although the box's
  // centre lies outside. Far begins at 3.5 and is missed.
  wall(s, "Near", Vec3(1.2f, 0, 0), 0);
  wall(s, "Far", Vec3(4, 0, 0), 0);
  wall(s, "Masked", Vec3(-1.2f, 0, 0), 9);
  s.body<SphereCollider>("Ball", Vec3(0, 1.2f, 0)).getComponent<RigidBody>()->setUseGravity(false);
  // No step has run yet, so the query has to find colliders that were only just created, on bare
  // objects and on bodies alike.
  auto found = s.physics().overlapSphere(Vec3::zero(), 1.0f, ~(layers::bit(8) | layers::bit(9)));
  EXPECT_EQ(found.size(), 2u);
  EXPECT_TRUE(has(found, "Near"));
  EXPECT_TRUE(has(found, "Ball"));
  EXPECT_FALSE(has(found, "Far"));
  EXPECT_FALSE(has(found, "Masked"));
  LogCapture log;
  // A centre that is not finite must give an empty list and exactly one logged error.
  EXPECT_TRUE(s.physics().overlapSphere(Vec3(NAN, 0, 0), 1.0f).empty());
  EXPECT_EQ(log.count(log::Level::Error), 1u);
}

TEST(QueryComponents, BoxSweepFindsAColliderItStartsInside) {
  PhysicsScene s;
  SceneObject& big = wall(s, "Around", Vec3(0, 0, 0), 0);
  // Scaled to faces at 1.5 from the centre, the box wholly encloses the swept box, which reaches
  // only 0.5. A sweep that looked just for surfaces being crossed on entry could miss it.
  big.transform().setLocalScale(Vec3(3, 3, 3));
  wall(s, "Ahead", Vec3(0, 0, 6), 0);
  wall(s, "Behind", Vec3(0, 0, -6), 0);
  auto hits = s.physics().boxCastAll(Vec3::zero(), Vec3(0.5f, 0.5f, 0.5f), Vec3::forward(), Quat::identity(), 10);
  // Behind lies opposite to the sweep's direction, so only two hits remain.
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].collider->object().name, "Around");
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].collider->object().name, "Ahead");
  // The swept box's front starts at z 0.5 and Ahead's near face is at 5.5, so it travels 5 units.
  // The distance is the path of the box, not the depth of the contact point.
  EXPECT_NEAR(hits[1].distance, 5.0f, 0.05f);
}

TEST(QueryComponents, ConvexCollidersFromAFlatMeshAndFromThreePointsWork) {
  struct Case {
    const char* name;
    std::vector<Vec3> points;
  };
  // None of these shapes has any volume: two are flat and the last collapses to a single point. A
  // hull or inertia worked out from volume alone would divide by zero here.
  const std::vector<Case> cases = {
      {"flat", {Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f), Vec3(-0.5f, 0, 0.5f)}},
      {"three points", {Vec3(0, 0, 0), Vec3(0.5f, 0, 0), Vec3(0, 0.5f, 0.5f)}},
      {"one point, repeated", {Vec3(0.1f, 0.1f, 0.1f), Vec3(0.1f, 0.1f, 0.1f), Vec3(0.1f, 0.1f, 0.1f)}},
  };
  for (const Case& c : cases) {
    PhysicsScene s;
    s.ground();
    SceneObject& o = s.world.createObject(c.name);
    o.transform().setPosition(Vec3(0, 2, 0));
    auto& mc = o.addComponent<MeshCollider>();
    mc.setConvex(true);
    mc.setSharedMesh(meshOf(c.points));
    auto& rb = o.addComponent<RigidBody>();
    // 150 steps of 0.02 s make 3 s, while the fall from y 2 takes about 0.6 s, so the rest of the
    // time is for settling.
    s.step(150);
    Vec3 p = o.transform().position();
    EXPECT_TRUE(p.isFinite()) << c.name;
    // The bound lies below zero because the origin need not be the lowest part of the shape. The
    // repeated point sits 0.1 above its origin, so resting on the ground can leave the origin near
    // -0.1.
    EXPECT_GT(p.y, -0.2f) << c.name << " fell through the ground";
    EXPECT_LT(p.y, 1.0f) << c.name << " did not fall";
    EXPECT_TRUE(rb.velocity().isFinite()) << c.name;
    // The ray may meet the body or the ground beneath it. Either will do, as the point is that
    // queries still work with such a shape in the world.
    auto hit = s.physics().raycast(Vec3(p.x, 5, p.z), Vec3::down(), 10);
    ASSERT_TRUE(hit.has_value()) << c.name;
  }
}

TEST(QueryComponents, AConcaveMeshOnAMovingBodyFallsBackToItsHullWithAWarning) {
  PhysicsScene s;
  s.ground();
  SceneObject& o = s.world.createObject("Rock");
  o.transform().setPosition(Vec3(0, 2, 0));
  // Capturing starts before the collider is added, so the warning counts whether it comes on
  // assigning the mesh, on adding the body or in a step.
  LogCapture log;
  o.addComponent<MeshCollider>().setSharedMesh(
      meshOf({Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(1, 0, 1), Vec3(0, 1, 0), Vec3(0, 0, 1)}));
  o.addComponent<RigidBody>();
  s.step(120);
  // Exactly one warning over 120 steps: the fallback is reported once, not again in each step.
  EXPECT_EQ(log.count(log::Level::Warning, "not convex"), 1u);
  EXPECT_GT(o.transform().position().y, -0.2f);
  EXPECT_LT(o.transform().position().y, 1.0f);
}

TEST(QueryComponents, TheTestSceneSettlesWithTheStackStanding) {
  registerPlatformComponents();
  World world;
  world.setAssetsRoot(GAME_ASSETS_DIR);
  LogCapture log;
  ASSERT_TRUE(world.loadScene("physics_playground"));
  // 200 frames of 0.02 s give the scene 4 simulated seconds to settle.
  for (int i = 0; i < 200; ++i) world.runFrame(0.02f);
  EXPECT_EQ(log.count(log::Level::Error), 0u);
  for (int i = 0; i < 4; ++i) {
    SceneObject* box = world.find("Box" + std::to_string(i));
    ASSERT_NE(box, nullptr);
    // Unit boxes in a standing stack have centres at 0.5, 1.5, 2.5 and 3.5. The small tolerance
    // catches sinking and bouncing as well as a collapse.
    EXPECT_NEAR(box->transform().position().y, 0.5f + static_cast<float>(i), 0.05f) << box->name;
  }
  SceneObject* ball = world.find("Ball");
  EXPECT_NEAR(ball->transform().position().y, 0.5f, 0.05f);
  EXPECT_EQ(ball->getComponent<SphereCollider>()->sharedMaterial()->bounciness, 0.5f);
}

}  // namespace
}  // namespace platform::testing
