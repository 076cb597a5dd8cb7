// On a real physics world: fragments of a box that breaks on the ground come to rest, and a
// pre-fractured copy stays frozen until a ball tagged "Player" hits it.
#include <gtest/gtest.h>

#include <cmath>

#include "fracture/components/fracture.h"
#include "fracture/components/prefracture.h"
#include "fracture/components/unfreeze_fragment.h"
#include "fracture_scene.h"
#include "platform/physics/sphere_collider.h"

namespace fracture {
namespace {

using platform::SceneObject;
using platform::Vec3;
using testing::FractureWorld;

// Sixty of these make one second, so a limit of 120 frames below means two seconds of simulated
// time.
constexpr float kFrame = 1.0f / 60.0f;

SceneObject& makeGround(FractureWorld& w) {
  SceneObject& ground = w.world.createObject("Ground");
  ground.tag = "Ground";
  // The slab is 1 thick and centred at -0.5, which puts its upper face at y = 0. The height limits
  // in the tests are measured from there.
  ground.transform().setPosition({0, -0.5f, 0});
  ground.addComponent<platform::BoxCollider>().setSize({40, 1, 40});
  return ground;
}

TEST(FracturePhysics, FragmentsOfABoxDroppedOnTheGroundComeToRest) {
  // A fixed seed makes the random cuts repeat, so the limits below are checked against the same
  // pieces on each run.
  FractureWorld w(2024);
  makeGround(w);
  SceneObject& box = w.makeBox("Crate", {1, 1, 1}, 10.0f);
  // makeBox switches gravity off, so without this line the crate would hang at its starting height
  // and never land.
  box.getComponent<platform::RigidBody>()->setUseGravity(true);
  box.transform().setPosition({0, 2, 0});
  auto& fracture = box.addComponent<Fracture>();
  fracture.fractureOptions->fragmentCount = 8;
  fracture.triggerOptions->filterCollisionsByTag = true;
  fracture.triggerOptions->triggerAllowedTags = {"Ground"};

  // Stops at the frame in which the crate breaks, or after two seconds if it does not.
  for (int i = 0; i < 120 && !fracture.isFractured(); ++i) w.world.runFrame(kFrame);
  ASSERT_TRUE(fracture.isFractured()) << "the box breaks when it lands";
  SceneObject* root = w.findAny("CrateFragments");
  ASSERT_NE(root, nullptr);
  const auto fragments = FractureWorld::children(*root);
  ASSERT_EQ(fragments.size(), 8u);

  for (int i = 0; i < 300; ++i) w.world.runFrame(kFrame);
  for (SceneObject* f : fragments) {
    const auto* body = f->getComponent<platform::RigidBody>();
    // A fragment's transform is not at the middle of its piece, since the offset lies in the mesh
    // vertices. The centre of the mesh bounds, taken to world space, tells where the piece really
    // is.
    const Vec3 centre = f->transform().transformPoint(
        f->getComponent<platform::MeshFilter>()->sharedMesh()->bounds().center);
    EXPECT_GT(centre.y, -0.05f) << f->name << " fell through the ground";
    EXPECT_LT(centre.y, 1.5f) << f->name;
    EXPECT_LT(std::hypot(centre.x, centre.z), 3.0f) << f->name << " flew apart";
    EXPECT_LT(body->velocity().magnitude(), 0.2f) << f->name << " is not at rest";
    EXPECT_TRUE(centre.isFinite());
  }
}

TEST(FracturePhysics, APrefracturedCopyStaysFrozenUntilTheBallHitsIt) {
  FractureWorld w(7);
  makeGround(w);
  // The copy is computed in editor mode with play stopped, and the world is switched back to
  // playing before any frame runs.
  w.world.setEditor(true);
  w.world.setPlaying(false);
  SceneObject& wall = w.makeBox("Wall", {2, 1, 0.5f}, 20.0f);
  // Half the wall's height, so it stands exactly on the ground. The pieces therefore touch the
  // ground and each other while frozen, and the tag filter has to reject those contacts.
  wall.transform().setPosition({0, 0.5f, 0});
  auto& prefracture = wall.addComponent<Prefracture>();
  prefracture.fractureOptions->fragmentCount = 10;
  prefracture.triggerOptions->filterCollisionsByTag = true;
  prefracture.triggerOptions->triggerAllowedTags = {"Player"};
  prefracture.ComputeFracture();
  SceneObject* root = w.findAny("WallFragments");
  ASSERT_NE(root, nullptr);
  const auto fragments = FractureWorld::children(*root);
  ASSERT_EQ(fragments.size(), 10u);
  w.world.setEditor(false);
  w.world.setPlaying(true);

  std::vector<Vec3> start;
  for (SceneObject* f : fragments) start.push_back(f->transform().position());
  for (int i = 0; i < 60; ++i) w.world.runFrame(kFrame);
  for (size_t k = 0; k < fragments.size(); ++k) {
    EXPECT_TRUE(fragments[k]->getComponent<UnfreezeFragment>()->isFrozen()) << "siblings and ground do not release";
    // Compared exactly, without a tolerance: a frozen piece must not drift at all during the
    // second that has passed.
    EXPECT_EQ(fragments[k]->transform().position(), start[k]) << "frozen in place";
  }

  SceneObject& ball = w.world.createObject("Ball");
  ball.tag = "Player";
  // The ball's underside starts at 2.75 and the wall's top is at 1. At 8 units per second that gap
  // of 1.75 takes about 0.22 seconds, or 13 frames, well inside the limit of 120.
  ball.transform().setPosition({0.3f, 3, 0});
  ball.addComponent<platform::SphereCollider>().setRadius(0.25f);
  auto& ballBody = ball.addComponent<platform::RigidBody>();
  ballBody.setMass(5.0f);
  ballBody.setVelocity({0, -8, 0});

  int framesToRelease = 0;
  while (fragments[0]->getComponent<UnfreezeFragment>()->isFrozen() && framesToRelease < 120) {
    w.world.runFrame(kFrame);
    ++framesToRelease;
  }
  ASSERT_LT(framesToRelease, 120) << "the ball's hit releases the fragments";
  // The loop above watched one fragment only. A single hit must release the whole set, including
  // pieces the ball has not touched.
  for (SceneObject* f : fragments) EXPECT_FALSE(f->getComponent<UnfreezeFragment>()->isFrozen());
  for (int i = 0; i < 120; ++i) w.world.runFrame(kFrame);
  float moved = 0;
  for (size_t k = 0; k < fragments.size(); ++k) {
    moved = std::max(moved, (fragments[k]->transform().position() - start[k]).magnitude());
    EXPECT_TRUE(fragments[k]->transform().position().isFinite());
    // This is the height of the pivot, not of the piece. A piece lying 0.5 above its pivot rests
    // on the ground with the pivot near -0.5, hence the low limit.
    EXPECT_GT(fragments[k]->transform().position().y, -0.6f) << fragments[k]->name << " fell through";
  }
  EXPECT_GT(moved, 0.01f) << "released fragments move";
}

}  // namespace
}  // namespace fracture
