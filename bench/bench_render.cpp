// Building the draw list of a city: 5,000 renderers in 200 distinct mesh / material pairs (40
// meshes, 5 materials with textures of their own, so no two pairs share a batch), every one in
// view and casting shadows. CPU side only: no backend draws. The counters give the camera
// pass's draw calls and the instances drawn. Lists are handed back once used, as the frame does.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_assets.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/renderer.h"

namespace {

using namespace platform;

struct City {
  World world;

  City(int renderers, int meshCount, int materialCount) {
    std::vector<MeshPtr> meshes;
    for (int i = 0; i < meshCount; ++i) meshes.push_back(makeBoxMesh({4.0f + 0.1f * static_cast<float>(i), 6, 4}));
    std::vector<MaterialPtr> materials;
    for (int i = 0; i < materialCount; ++i) {
      auto m = std::make_shared<Material>();
      m->name = "Facade" + std::to_string(i);
      m->texture = std::make_shared<Texture>();
      m->texture->setPixels(1, 1, {255, 255, 255, 255});
      materials.push_back(m);
    }
    // A square grid of buildings under chunk parents, as the streamed city lays them out.
    const int side = 71;
    SceneObject* chunk = nullptr;
    for (int i = 0; i < renderers; ++i) {
      if (i % 500 == 0) chunk = &world.createObject("Chunk");
      SceneObject& o = world.createObject("Block", &chunk->transform());
      o.transform().setPosition({static_cast<float>(i % side) * 6.0f - 210.0f, 3, static_cast<float>(i / side) * 6.0f});
      const int pair = i % (meshCount * materialCount);
      o.addComponent<MeshFilter>().setSharedMesh(meshes[static_cast<size_t>(pair % meshCount)]);
      o.addComponent<MeshRenderer>().setSharedMaterial(materials[static_cast<size_t>(pair / meshCount)]);
    }
    SceneObject& eye = world.createObject("Eye");
    auto& camera = eye.addComponent<Camera>();
    camera.fieldOfView = 70.0f;
    eye.transform().setPosition({0, 260, -140});
    eye.transform().lookAt({0, 0, 210});
  }
};

void BM_DrawList5000Renderers200Pairs(benchmark::State& state) {
  City city(5000, 40, 5);
  auto& renderer = city.world.service<Renderer>();
  size_t drawCalls = 0, instances = 0;
  for (auto _ : state) {
    DrawList list = renderer.collect();
    drawCalls = list.drawCallCount();
    instances = list.visibleInstanceCount();
    benchmark::DoNotOptimize(list);
    renderer.recycle(std::move(list));  // as the frame does once the list is drawn
  }
  state.counters["draw_calls"] = static_cast<double>(drawCalls);
  state.counters["instances"] = static_cast<double>(instances);
}
BENCHMARK(BM_DrawList5000Renderers200Pairs)->Unit(benchmark::kMicrosecond);

// The same with every renderer moved each frame (its chunk nudged), so no pose is reused.
void BM_DrawList5000MovingRenderers200Pairs(benchmark::State& state) {
  City city(5000, 40, 5);
  auto& renderer = city.world.service<Renderer>();
  std::vector<Transform*> chunks;
  for (SceneObject* o : city.world.rootObjects())
    if (o->name == "Chunk") chunks.push_back(&o->transform());
  float shift = 0.0f;
  size_t drawCalls = 0;
  for (auto _ : state) {
    state.PauseTiming();  // moving the objects is not the list's cost
    shift = shift > 0.5f ? 0.0f : shift + 0.01f;
    for (Transform* c : chunks) c->setPosition({shift, 0, 0});
    state.ResumeTiming();
    DrawList list = renderer.collect();
    drawCalls = list.drawCallCount();
    benchmark::DoNotOptimize(list);
    renderer.recycle(std::move(list));
  }
  state.counters["draw_calls"] = static_cast<double>(drawCalls);
}
BENCHMARK(BM_DrawList5000MovingRenderers200Pairs)->Unit(benchmark::kMicrosecond);

}  // namespace
