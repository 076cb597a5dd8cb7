// The cost of our physics step over the engine's own: 2,000 boxes in stacks of four on a ground,
// stepped through the physics service and through a plain engine world built alike (same shapes,
// margins, damping, sleep thresholds and swept-motion settings). Every 150 steps both scenes are
// stacked again, so the stacks settle, touch and sleep as in play.
#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using namespace platform;

constexpr int kBoxes = 2000;
constexpr int kStepsPerRound = 150;
constexpr float kStep = 0.02f;
const float kFriction = std::sqrt(0.6f);

Vec3 stackedAt(int i) {
  int column = i / 4, level = i % 4;
  return Vec3(static_cast<float>(column % 23) * 3.0f - 33.0f, 0.5f + static_cast<float>(level) * 1.001f,
              static_cast<float>(column / 23) * 3.0f - 33.0f);
}

struct OurScene {
  World world;
  std::vector<RigidBody*> boxes;
  PhysicsWorld& physics() { return world.service<PhysicsWorld>(); }
  explicit OurScene(int count = kBoxes) {
    SceneObject& ground = world.createObject("Ground");
    ground.transform().setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<BoxCollider>().setSize(Vec3(200, 1, 200));
    for (int i = 0; i < count; ++i) {
      SceneObject& box = world.createObject("Box");
      box.transform().setPosition(stackedAt(i));
      box.addComponent<BoxCollider>();
      boxes.push_back(&box.addComponent<RigidBody>());
    }
  }
  void restack() {
    for (size_t i = 0; i < boxes.size(); ++i) {
      RigidBody* b = boxes[i];
      b->transform().setPositionAndRotation(stackedAt(static_cast<int>(i)), Quat::identity());
      b->setVelocity(Vec3::zero());
      b->setAngularVelocity(Vec3::zero());
      b->wakeUp();
    }
  }
  void step() { physics().fixedStep(kStep); }
};

// The engine alone, set up as the simulation layer sets up its bodies.
struct PlainScene {
  btDefaultCollisionConfiguration config;
  btCollisionDispatcher dispatcher{&config};
  btDbvtBroadphase broadphase;
  btSequentialImpulseConstraintSolver solver;
  btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
  btBoxShape groundShape{btVector3(100, 0.5f, 100)};
  btBoxShape boxShape{btVector3(0.5f, 0.5f, 0.5f)};
  std::unique_ptr<btCollisionObject> ground;
  std::vector<std::unique_ptr<btRigidBody>> boxes;

  explicit PlainScene(int count = kBoxes) {
    world.setGravity(btVector3(0, -9.81f, 0));
    ground = std::make_unique<btCollisionObject>();
    ground->setCollisionShape(&groundShape);
    ground->setWorldTransform(btTransform(btQuaternion::getIdentity(), btVector3(0, -0.5f, 0)));
    // The engine multiplies frictions where the layer averages them: sqrt(0.6) on both sides
    // gives the layer's 0.6 for every pair here.
    ground->setFriction(kFriction);
    world.addCollisionObject(ground.get(), btBroadphaseProxy::StaticFilter, btBroadphaseProxy::AllFilter);
    for (int i = 0; i < count; ++i) addBox(stackedAt(i));
  }
  void addBox(Vec3 p) {
    btVector3 inertia;
    boxShape.calculateLocalInertia(1.0f, inertia);
    // The layer's per-second drag of 0.05 as the engine's damping at this step.
    const float angularDamping = 1.0f - static_cast<float>(std::pow(1.0 + 0.05 * kStep, -1.0 / kStep));
    btRigidBody::btRigidBodyConstructionInfo info(1.0f, nullptr, &boxShape, inertia);
    info.m_friction = kFriction;
    info.m_startWorldTransform.setOrigin(btVector3(p.x, p.y, p.z));
    auto body = std::make_unique<btRigidBody>(info);
    body->setDamping(0.0f, angularDamping);
    body->setSleepingThresholds(0.1f, 0.1f);
    body->setCcdMotionThreshold(0.5f);
    body->setCcdSweptSphereRadius(0.4f);
    world.addRigidBody(body.get());
    boxes.push_back(std::move(body));
  }
  ~PlainScene() {
    for (auto& b : boxes) world.removeRigidBody(b.get());
    world.removeCollisionObject(ground.get());
  }
  void restack() {
    for (size_t i = 0; i < boxes.size(); ++i) {
      btRigidBody* b = boxes[i].get();
      Vec3 p = stackedAt(static_cast<int>(i));
      b->setCenterOfMassTransform(btTransform(btQuaternion::getIdentity(), btVector3(p.x, p.y, p.z)));
      b->setLinearVelocity(btVector3(0, 0, 0));
      b->setAngularVelocity(btVector3(0, 0, 0));
      b->activate(true);
      world.updateSingleAabb(b);
    }
  }
  void step() { world.stepSimulation(kStep, 0, kStep); }
};

template <class Scene>
void stepStacks(benchmark::State& state) {
  Scene scene;
  scene.step();
  int steps = 0;
  for (auto _ : state) {
    scene.step();
    if (++steps % kStepsPerRound == 0) {
      state.PauseTiming();
      scene.restack();
      state.ResumeTiming();
    }
  }
}

void BM_TwoThousandBoxesPhysicsService(benchmark::State& state) { stepStacks<OurScene>(state); }

Vec3 crowdAt(int i) {
  return Vec3(static_cast<float>(i % 32) * 2.0f - 32.0f, 0.5f + static_cast<float>(i / 320),
              static_cast<float>((i / 32) % 10) * 2.0f - 10.0f);
}

// The floor under the service's cost of a thousand bodies joining in one frame: the engine
// alone taking in the same boxes and stepping once.
void BM_ThousandBoxesJoinPlainEngine(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<PlainScene>(0);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) scene->addBox(crowdAt(i));
    scene->step();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}

// The same through the service: each box placed after its body and collider were added.
void BM_ThousandBoxesJoinPhysicsService(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto scene = std::make_unique<OurScene>(0);
    scene->step();
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      SceneObject& crate = scene->world.createObject("Crate");
      crate.addComponent<RigidBody>();
      crate.addComponent<BoxCollider>();
      crate.transform().setPosition(crowdAt(i));
    }
    scene->step();
    state.PauseTiming();
    scene.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThousandBoxesJoinPlainEngine)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ThousandBoxesJoinPhysicsService)->Unit(benchmark::kMillisecond);
void BM_TwoThousandBoxesPlainEngine(benchmark::State& state) { stepStacks<PlainScene>(state); }
BENCHMARK(BM_TwoThousandBoxesPlainEngine)->Unit(benchmark::kMicrosecond)->MinTime(3.0);
BENCHMARK(BM_TwoThousandBoxesPhysicsService)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

}  // namespace
