// The synchronous fracture of a 5,000-triangle mesh into 15 fragment objects with convex
// colliders, as the fracture component runs it when it is set off, with and without
// floating-piece detection; and the same followed by the physics step that takes the fragments in.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "fracture/components/fracture.h"
#include "fracture/register_fracture_components.h"
#include "platform/core/world.h"
#include "platform/physics/box_collider.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/register_components.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"

namespace {

using platform::Vec3;

// A sphere of `stacks` x `slices` quads, two triangles each: 50 x 50 gives 5,000 triangles.
platform::MeshPtr sphereMesh(int stacks, int slices) {
  std::vector<platform::Vertex> vertices;
  // Both loops include their end value, so the seam column and the poles are stored repeatedly, at
  // practically equal positions but with their own texture coordinates. A 50 x 50 sphere has 51 x
  // 51 = 2,601 vertices.
  for (int s = 0; s <= stacks; ++s) {
    const float theta = 3.14159265f * static_cast<float>(s) / static_cast<float>(stacks);
    for (int l = 0; l <= slices; ++l) {
      const float phi = 6.28318531f * static_cast<float>(l) / static_cast<float>(slices);
      const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      vertices.push_back({n * 0.5f, n, {static_cast<float>(l) / slices, static_cast<float>(s) / stacks}});
    }
  }
  std::vector<uint32_t> indices;
  const uint32_t row = static_cast<uint32_t>(slices + 1);
  for (uint32_t s = 0; s < static_cast<uint32_t>(stacks); ++s)
    for (uint32_t l = 0; l < static_cast<uint32_t>(slices); ++l) {
      // Corners a and a + 1 lie on one ring, b and b + 1 on the next. With 50 slices row is 51, so
      // s = 1, l = 2 gives a = 53, b = 104 and the triangles (53, 104, 54) and (54, 104, 105).
      // Beside each pole one triangle of every quad collapses, so 100 of the 5,000 have
      // practically no area.
      const uint32_t a = s * row + l, b = a + row;
      indices.insert(indices.end(), {a, b, a + 1, a + 1, b, b + 1});
    }
  auto mesh = std::make_shared<platform::Mesh>();
  mesh->setVertices(std::move(vertices));
  mesh->setSubMeshes({indices});
  return mesh;
}

struct Bench {
  platform::World world;
  platform::MeshPtr mesh = sphereMesh(50, 50);
  Bench() {
    platform::registerPlatformComponents();
    fracture::registerFractureComponents();
    // Seeded once per Bench, not per iteration: runs are repeatable, but successive iterations
    // carry on along the random sequence instead of replaying it.
    world.random().setSeed(5);
  }
  fracture::Fracture& makeSource(bool detectFloating) {
    platform::SceneObject& o = world.createObject("Rock");
    o.addComponent<platform::MeshFilter>().setSharedMesh(mesh);
    o.addComponent<platform::MeshRenderer>();
    o.addComponent<platform::BoxCollider>();
    o.addComponent<platform::RigidBody>().setMass(10);
    auto& f = o.addComponent<fracture::Fracture>();
    f.fractureOptions->fragmentCount = 15;
    f.fractureOptions->detectFloatingFragments = detectFloating;
    return f;
  }
  // Ends the life of what makeSource() returned. The root and the source object are read first
  // because f is a component of the source and dies with it. Destruction is immediate, since no
  // benchmark here runs a frame; the root is null if no fragments were made.
  void clear(fracture::Fracture& f) {
    platform::SceneObject* root = f.fragmentRoot();
    platform::SceneObject& source = f.object();
    if (root) world.destroyImmediate(*root);
    world.destroyImmediate(source);
  }
};

// The steps after the fracture, with the fragments lying in one another's reach.
void BM_StepsWithFifteenFragments(benchmark::State& state) {
  Bench b;
  fracture::Fracture& f = b.makeSource(false);
  f.CauseFracture();
  auto& physics = b.world.service<platform::PhysicsWorld>();
  // This untimed step takes the new fragments in, so the loop measures only the steps that follow.
  // The simulation is not reset between iterations: the result is an average over successive
  // steps.
  physics.fixedStep(0.02f);
  for (auto _ : state) physics.fixedStep(0.02f);
}
BENCHMARK(BM_StepsWithFifteenFragments)->Unit(benchmark::kMillisecond);

void fracture15(benchmark::State& state, bool detectFloating, bool withStep) {
  Bench b;
  int fragments = 0;
  for (auto _ : state) {
    // Building the source and clearing up are kept off the clock; only the fracture and, if asked
    // for, the first physics step after it are timed.
    state.PauseTiming();
    fracture::Fracture& f = b.makeSource(detectFloating);
    state.ResumeTiming();
    f.CauseFracture();
    if (withStep) b.world.service<platform::PhysicsWorld>().fixedStep(0.02f);
    state.PauseTiming();
    // Counts the pieces really made, which need not be the 15 requested. It must be read before
    // clear() destroys f.
    fragments = f.fragmentRoot() ? f.fragmentRoot()->transform().childCount() : 0;
    b.clear(f);
    state.ResumeTiming();
  }
  state.counters["fragments"] = fragments;
  state.counters["triangles"] = static_cast<double>(b.mesh->indices().size() / 3);
}

// Compare these in pairs: the Floating variants differ from the plain ones by the detection, the
// ThenStep variants by the first physics step.
void BM_Fracture15(benchmark::State& state) { fracture15(state, false, false); }
void BM_Fracture15Floating(benchmark::State& state) { fracture15(state, true, false); }
void BM_Fracture15ThenStep(benchmark::State& state) { fracture15(state, false, true); }
void BM_Fracture15FloatingThenStep(benchmark::State& state) { fracture15(state, true, true); }

// A fracture into many pieces: the cost should grow as N log N. With a physics step after it,
// the fragments' bodies join the simulation as well.
void fractureIntoMany(benchmark::State& state, bool withStep) {
  Bench b;
  int fragments = 0;
  for (auto _ : state) {
    state.PauseTiming();
    fracture::Fracture& f = b.makeSource(false);
    f.fractureOptions->fragmentCount = static_cast<int>(state.range(0));
    state.ResumeTiming();
    f.CauseFracture();
    if (withStep) b.world.service<platform::PhysicsWorld>().fixedStep(0.02f);
    state.PauseTiming();
    fragments = f.fragmentRoot() ? f.fragmentRoot()->transform().childCount() : 0;
    b.clear(f);
    state.ResumeTiming();
  }
  state.counters["fragments"] = fragments;
  // The two flags turn this into seconds per requested fragment: 1,000 fragments in 50 ms would
  // show 50 us. Growth as N log N makes the figure rise about 1.5 times from 100 to 1,000
  // fragments, not stay level.
  state.counters["per_fragment"] = benchmark::Counter(static_cast<double>(state.range(0)),
                                                      benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void BM_FractureIntoMany(benchmark::State& state) { fractureIntoMany(state, false); }
void BM_FractureIntoManyThenStep(benchmark::State& state) { fractureIntoMany(state, true); }
BENCHMARK(BM_FractureIntoMany)->Arg(100)->Arg(1000)->Arg(4096)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FractureIntoManyThenStep)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_Fracture15)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fracture15Floating)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fracture15ThenStep)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Fracture15FloatingThenStep)->Unit(benchmark::kMillisecond);

}  // namespace
