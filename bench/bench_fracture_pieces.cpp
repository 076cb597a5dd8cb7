// Disconnected-piece detection (target: linear time on a 50,000-vertex mesh).
#include <benchmark/benchmark.h>

#include "../tests/fracture/test_meshes.h"
#include "fracture/utilities/mesh_utils.h"

using namespace fracture_test;

namespace {

// k separate UV spheres of 24 x 16 (425 vertices each, seams and poles coincident) in a row.
platform::Mesh Spheres(int vertexCount, bool flat) {
  const platform::Mesh one = UvSphere(24, 16, 0.4f);
  std::vector<platform::Vertex> v;
  std::vector<uint32_t> idx;
  for (int k = 0; static_cast<int>(v.size()) < vertexCount; ++k) {
    const Vec3 offset(static_cast<float>(k % 40), static_cast<float>(k / 40), 0.0f);
    if (flat) {
      // Flat shading: every triangle has vertices of its own, so each vertex coincides with the
      // copies of all its neighbours' triangles (about six).
      for (uint32_t i : one.indices()) {
        platform::Vertex x = one.vertices()[i];
        x.position += offset;
        idx.push_back(static_cast<uint32_t>(v.size()));
        v.push_back(x);
      }
    } else {
      const uint32_t base = static_cast<uint32_t>(v.size());
      for (platform::Vertex x : one.vertices()) {
        x.position += offset;
        v.push_back(x);
      }
      for (uint32_t i : one.indices()) idx.push_back(base + i);
    }
  }
  return MakeMesh(v, {idx, {}});
}

void Run(benchmark::State& state, bool flat) {
  const platform::Mesh mesh = Spheres(static_cast<int>(state.range(0)), flat);
  size_t pieces = 0;
  for (auto _ : state) {
    auto out = MeshUtils::FindDisconnectedMeshes(mesh);
    pieces = out.size();
    benchmark::DoNotOptimize(out.data());
  }
  state.counters["vertices"] = static_cast<double>(mesh.vertexCount());
  state.counters["pieces"] = static_cast<double>(pieces);
  state.counters["per_vertex"] = benchmark::Counter(static_cast<double>(mesh.vertexCount()),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
  state.SetComplexityN(mesh.vertexCount());
}

void BM_PiecesSmoothSpheres(benchmark::State& state) { Run(state, false); }
void BM_PiecesFlatShadedSpheres(benchmark::State& state) { Run(state, true); }

}  // namespace

BENCHMARK(BM_PiecesSmoothSpheres)->Arg(50000)->RangeMultiplier(2)->Range(12500, 200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PiecesFlatShadedSpheres)->Arg(50000)->RangeMultiplier(2)->Range(12500, 200000)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
