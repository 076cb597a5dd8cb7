// Cost of a physics step with 500 resting boxes and 100 falling convex fragments on a ground,
// and of sweeps of ray casts and sphere overlaps over that scene.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using namespace platform;

// The same seed gives the same rock: it turns the points about the y axis and shifts the phase of
// the bumps.
MeshPtr fragmentMesh(int seed) {
  // A rough rock: points on a squashed sphere, different for every seed.
  std::vector<Vertex> vertices;
  for (int i = 0; i < 24; ++i) {
    float a = static_cast<float>(i) * 2.39996f + static_cast<float>(seed);
    // Sampling at half steps keeps y between 0.958 and -0.958, so r never reaches zero and no
    // point falls on a pole.
    float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 24.0f;
    float r = std::sqrt(1.0f - y * y);
    // The distance from the centre varies between 0.15 and 0.35, before the height is squashed to
    // 0.7 of that.
    float k = 0.25f + 0.1f * std::sin(static_cast<float>(seed * 7 + i));
    vertices.push_back(Vertex{Vec3(std::cos(a) * r * k, y * k * 0.7f, std::sin(a) * r * k), Vec3::up(), Vec2()});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(std::move(vertices));
  std::vector<uint32_t> tri;
  // A plain fan of 22 triangles from vertex 0 that refers to all 24 points. It does not follow the
  // rock's surface; CityBlock uses the mesh only for a convex collider.
  for (uint32_t i = 1; i + 1 < 24; ++i) tri.insert(tri.end(), {0, i, i + 1});
  mesh->setSubMeshes({tri});
  return mesh;
}

// The scene shared by the step, ray and overlap benchmarks. Building it runs 300 physics steps, so
// it belongs outside the timed loop. The world owns the bodies, and the pointers in fragments hold
// as long as none of those objects is destroyed.
struct CityBlock {
  World world;
  std::vector<RigidBody*> fragments;
  PhysicsWorld& physics() { return world.service<PhysicsWorld>(); }

  CityBlock() {
    SceneObject& ground = world.createObject("Ground");
    // Centre at -0.5 and height 1 put the top of the ground at y = 0, which the heights below
    // count on.
    ground.transform().setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<BoxCollider>().setSize(Vec3(200, 1, 200));
    // 500 boxes: 125 columns of 4 on a grid, left to settle and fall asleep.
    for (int i = 0; i < 500; ++i) {
      // For example, i = 53 is column 13, level 1, placed at x = 1 * 3 - 18 = -15, y = 1.5, z = 1
      // * 3 - 15 = -12.
      int column = i / 4, level = i % 4;
      SceneObject& box = world.createObject("Box");
      box.transform().setPosition(
          Vec3(static_cast<float>(column % 12) * 3.0f - 18.0f, 0.5f + static_cast<float>(level),
               static_cast<float>(column / 12) * 3.0f - 15.0f));
      box.addComponent<BoxCollider>();
      box.addComponent<RigidBody>();
    }
    // Six simulated seconds for the stacks to come to rest. The fragments are made only
    // afterwards, so they cannot disturb the settling.
    for (int i = 0; i < 300; ++i) physics().fixedStep(0.02f);
    for (int i = 0; i < 100; ++i) {
      SceneObject& f = world.createObject("Fragment");
      auto& mc = f.addComponent<MeshCollider>();
      mc.setConvex(true);
      mc.setSharedMesh(fragmentMesh(i));
      fragments.push_back(&f.addComponent<RigidBody>());
    }
    dropFragments();
  }

  // Scatters the fragments above the stacks by fixed arithmetic, so every drop starts from the
  // same places: x in [-18, 18), y in [6, 10), z in [-15, 15). Fragment 10 gets 73 mod 36 - 18 =
  // -17, 6 + 3.7 = 9.7 and 31 mod 30 - 15 = -14. Setting the velocity discards the speed of the
  // previous fall, and waking covers fragments that had gone to sleep.
  void dropFragments() {
    for (size_t i = 0; i < fragments.size(); ++i) {
      float fi = static_cast<float>(i);
      fragments[i]->transform().setPosition(Vec3(std::fmod(fi * 7.3f, 36.0f) - 18.0f, 6.0f + std::fmod(fi * 0.37f, 4.0f),
                                                 std::fmod(fi * 3.1f, 30.0f) - 15.0f));
      fragments[i]->setVelocity(Vec3(0, -2, 0));
      fragments[i]->wakeUp();
    }
  }
};

void BM_PhysicsStep500Resting100Falling(benchmark::State& state) {
  CityBlock block;
  int steps = 0;
  for (auto _ : state) {
    block.physics().fixedStep(0.02f);
    // Keep the fragments falling and landing: drop them again every 100 steps.
    if (++steps % 100 == 0) {
      state.PauseTiming();
      block.dropFragments();
      state.ResumeTiming();
    }
  }
  // Both counters are a snapshot after the last step, so they depend on where in the 100-step drop
  // cycle the run ended. The asleep count takes in boxes and fragments alike.
  state.counters["bodies"] = static_cast<double>(block.physics().simulatedCount());
  int asleep = 0;
  for (RigidBody* b : block.world.findComponents<RigidBody>()) asleep += b->isSleeping() ? 1 : 0;
  state.counters["asleep"] = asleep;
}
BENCHMARK(BM_PhysicsStep500Resting100Falling)->Unit(benchmark::kMicrosecond);

void BM_RaycastSweep(benchmark::State& state) {
  CityBlock block;
  for (int i = 0; i < 150; ++i) block.physics().fixedStep(0.02f);
  const int rays = 1000;
  int hits = 0;
  for (auto _ : state) {
    for (int i = 0; i < rays; ++i) {
      // A thousand steps of 0.006283 radians make about one full turn. Each ray starts 30 out at
      // height 1.5 and points at the world origin, some 30.04 away and well within the limit of
      // 100. Column 66 was placed there, at x = 0, z = 0.
      float a = static_cast<float>(i) * 0.006283f;
      Vec3 origin(std::cos(a) * 30.0f, 1.5f, std::sin(a) * 30.0f);
      auto hit = block.physics().raycast(origin, -origin, 100.0f, ~(layers::bit(8) | layers::bit(9)));
      hits += hit ? 1 : 0;
    }
  }
  benchmark::DoNotOptimize(hits);
  state.SetItemsProcessed(state.iterations() * rays);
}
BENCHMARK(BM_RaycastSweep)->Unit(benchmark::kMicrosecond);

void BM_OverlapSphereSweep(benchmark::State& state) {
  CityBlock block;
  for (int i = 0; i < 150; ++i) block.physics().fixedStep(0.02f);
  const int queries = 1000;
  size_t found = 0;
  for (auto _ : state) {
    for (int i = 0; i < queries; ++i) {
      // The centres spread over the area of the stacks. At height 1 a radius of 0.8 reaches down
      // to 0.2, so the ground's top at 0 stays out of reach.
      Vec3 at(std::fmod(static_cast<float>(i) * 0.731f, 36.0f) - 18.0f, 1.0f,
              std::fmod(static_cast<float>(i) * 0.377f, 30.0f) - 15.0f);
      found += block.physics().overlapSphere(at, 0.8f, ~(layers::bit(8) | layers::bit(9))).size();
    }
  }
  benchmark::DoNotOptimize(found);
  state.SetItemsProcessed(state.iterations() * queries);
}
BENCHMARK(BM_OverlapSphereSweep)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// A streamed city: 3000 static colliders; one object leaves and one comes back every step.
void BM_StepWhileObjectsComeAndGo(benchmark::State& state) {
  World world;
  PhysicsWorld& physics = world.service<PhysicsWorld>();
  std::vector<SceneObject*> blocks;
  for (int i = 0; i < 3000; ++i) {
    SceneObject& o = world.createObject("Block");
    o.transform().setPosition(Vec3(static_cast<float>(i % 60) * 2.0f, 0.5f, static_cast<float>(i / 60) * 2.0f));
    o.addComponent<BoxCollider>();
    blocks.push_back(&o);
  }
  physics.fixedStep(0.02f);
  size_t next = 0;
  for (auto _ : state) {
    // During the first 1,500 steps the block switched on is still active, so the active count
    // falls from 3,000 to 1,500. From then on each step brings back the block switched off 1,500
    // steps earlier, and the count holds.
    blocks[next % blocks.size()]->setActive(false);
    blocks[(next + 1500) % blocks.size()]->setActive(true);
    ++next;
    physics.fixedStep(0.02f);
  }
}
BENCHMARK(BM_StepWhileObjectsComeAndGo)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

std::unique_ptr<World> worldWithGround() {
  auto world = std::make_unique<World>();
  SceneObject& ground = world->createObject("Ground");
  ground.transform().setPosition(Vec3(0, -0.5f, 0));
  ground.addComponent<BoxCollider>().setSize(Vec3(200, 1, 200));
  return world;
}

// A crowd arriving at once: 1,000 boxes made in one frame, each placed after its body and
// collider joined (as a spawner does), then the step that takes them in.
void BM_ThousandBodiesJoinThenStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = worldWithGround();
    PhysicsWorld& physics = world->service<PhysicsWorld>();
    // Takes the ground in beforehand, so the timed step pays for the crates alone.
    physics.fixedStep(0.02f);
    state.ResumeTiming();
    for (int i = 0; i < 1000; ++i) {
      SceneObject& crate = world->createObject("Crate");
      crate.addComponent<RigidBody>();
      crate.addComponent<BoxCollider>();
      // Layers of 32 x 10 crates: i = 700 goes to x = 28 * 2 - 32 = 24, y = 0.5 + 2 = 2.5, z = 1 *
      // 2 - 10 = -8.
      crate.transform().setPosition(Vec3(static_cast<float>(i % 32) * 2.0f - 32.0f, 0.5f + static_cast<float>(i / 320),
                                         static_cast<float>((i / 32) % 10) * 2.0f - 10.0f));
    }
    physics.fixedStep(0.02f);
    state.PauseTiming();
    // Destroys the world while the clock is stopped. Left to the end of the loop body, that would
    // happen after ResumeTiming() and be counted.
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThousandBodiesJoinThenStep)->Unit(benchmark::kMillisecond);

// The crowd leaving at once: 1,000 resting boxes switched off in one frame, then the step.
void BM_ThousandBodiesLeaveThenStep(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto world = worldWithGround();
    PhysicsWorld& physics = world->service<PhysicsWorld>();
    std::vector<SceneObject*> crates;
    for (int i = 0; i < 1000; ++i) {
      SceneObject& crate = world->createObject("Crate");
      crate.transform().setPosition(Vec3(static_cast<float>(i % 32) * 2.0f - 32.0f, 0.5f,
                                         static_cast<float>(i / 32) * 2.0f - 32.0f));
      crate.addComponent<BoxCollider>();
      crate.addComponent<RigidBody>();
      crates.push_back(&crate);
    }
    // Untimed steps that bring the crates into the simulation and let them rest, so the timed part
    // holds only the switching off and the step that follows.
    for (int i = 0; i < 5; ++i) physics.fixedStep(0.02f);
    state.ResumeTiming();
    for (SceneObject* crate : crates) crate->setActive(false);
    physics.fixedStep(0.02f);
    state.PauseTiming();
    world.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_ThousandBodiesLeaveThenStep)->Unit(benchmark::kMillisecond);

}  // namespace
