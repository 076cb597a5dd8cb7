// Cost of a physics step while a pre-fractured copy shrinks: 15 convex pieces under one parent
// whose scale goes down a little every step (a 60 s tween at 50 steps a second), the pieces on a
// layer that does not collide with itself, lying on the ground beside a building.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/physics.h"

namespace {

using namespace platform;

constexpr int kDebrisLayer = 12;
constexpr int kPieces = 15;

// A chunk of 30 points on a lumpy box, different for every seed.
MeshPtr chunkMesh(int seed) {
  std::vector<Vertex> vertices;
  for (int i = 0; i < 30; ++i) {
    const float a = static_cast<float>(i * 37 + seed * 11);
    Vec3 p(std::sin(a * 0.13f), std::sin(a * 0.29f + 1.0f), std::sin(a * 0.71f + 2.0f));
    const float m = std::max(std::fabs(p.x), std::max(std::fabs(p.y), std::fabs(p.z)));
    p = p * (0.4f / std::max(m, 1e-3f));
    vertices.push_back(Vertex{Vec3(p.x, p.y * 0.6f, p.z * 0.8f), Vec3::up(), Vec2()});
  }
  auto mesh = std::make_shared<Mesh>();
  mesh->setVertices(std::move(vertices));
  std::vector<uint32_t> tri;
  for (uint32_t i = 1; i + 1 < 30; ++i) tri.insert(tri.end(), {0, i, i + 1});
  mesh->setSubMeshes({tri});
  return mesh;
}

struct ShrinkingCopy {
  World world;
  SceneObject* copy = nullptr;
  std::vector<SceneObject*> pieces;
  PhysicsWorld& physics() { return world.service<PhysicsWorld>(); }

  ShrinkingCopy() {
    physics().setLayersCollide(kDebrisLayer, kDebrisLayer, false);
    SceneObject& ground = world.createObject("Ground");
    ground.transform().setPosition(Vec3(0, -0.5f, 0));
    ground.addComponent<BoxCollider>().setSize(Vec3(200, 1, 200));
    SceneObject& building = world.createObject("Building");
    building.transform().setPosition(Vec3(4, 5, 0));
    building.addComponent<BoxCollider>().setSize(Vec3(4, 10, 8));
    copy = &world.createObject("Copy");
    for (int i = 0; i < kPieces; ++i) {
      SceneObject& piece = world.createObject("Piece");
      piece.layer = kDebrisLayer;
      piece.transform().setParent(&copy->transform());
      auto& mc = piece.addComponent<MeshCollider>();
      mc.setConvex(true);
      mc.setSharedMesh(chunkMesh(i));
      piece.addComponent<RigidBody>();
      pieces.push_back(&piece);
    }
    restart();
  }

  // The copy at full size, its pieces dropped in a heap and left to settle.
  void restart() {
    copy->transform().setLocalScale(Vec3::one());
    for (int i = 0; i < kPieces; ++i) {
      const float fi = static_cast<float>(i);
      pieces[static_cast<size_t>(i)]->transform().setPosition(
          Vec3(std::fmod(fi * 0.7f, 2.0f) - 1.0f, 0.5f + fi * 0.3f, std::fmod(fi * 1.3f, 3.0f) - 1.5f));
      pieces[static_cast<size_t>(i)]->getComponent<RigidBody>()->wakeUp();
    }
    for (int i = 0; i < 150; ++i) physics().fixedStep(0.02f);
  }
};

void BM_StepWhileACopyShrinks(benchmark::State& state) {
  ShrinkingCopy scene;
  float scale = 1.0f;
  for (auto _ : state) {
    scale -= 0.02f / 60.0f;
    if (scale < 0.05f) {
      state.PauseTiming();
      scene.restart();
      scale = 1.0f;
      state.ResumeTiming();
    }
    scene.copy->transform().setLocalScale(Vec3::one() * scale);
    scene.physics().fixedStep(0.02f);
  }
  int asleep = 0;
  for (SceneObject* p : scene.pieces) asleep += p->getComponent<RigidBody>()->isSleeping() ? 1 : 0;
  state.counters["asleep"] = asleep;
}
BENCHMARK(BM_StepWhileACopyShrinks)->Unit(benchmark::kMicrosecond);

}  // namespace
