// The solid check the GL backend makes once per uploaded sub-mesh (whether the shadow pass may
// leave its back faces out): a closed sphere of 720 triangles, and one of 11,520 made by cutting
// every triangle in four 2x (edges split at their midpoints, welded by position).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "platform/render/primitive_meshes.h"
#include "platform/render/solid_surface.h"

namespace {

using namespace platform;

// Each triangle in four, new corners at the edges' midpoints (shared by the two triangles of an
// edge, so the surface stays closed).
MeshPtr subdivided(const Mesh& mesh) {
  std::vector<Vertex> vertices = mesh.vertices();
  std::vector<uint32_t> indices;
  std::map<std::pair<uint32_t, uint32_t>, uint32_t> middle;
  auto mid = [&](uint32_t a, uint32_t b) {
    auto [it, inserted] = middle.try_emplace({std::min(a, b), std::max(a, b)}, 0u);
    if (inserted) {
      Vertex v = vertices[a];
      v.position = (vertices[a].position + vertices[b].position) * 0.5f;
      it->second = static_cast<uint32_t>(vertices.size());
      vertices.push_back(v);
    }
    return it->second;
  };
  const auto& in = mesh.indices();
  for (size_t t = 0; t + 2 < in.size(); t += 3) {
    const uint32_t a = in[t], b = in[t + 1], c = in[t + 2], ab = mid(a, b), bc = mid(b, c), ca = mid(c, a);
    indices.insert(indices.end(), {a, ab, ca, ab, b, bc, ca, bc, c, ab, bc, ca});
  }
  auto out = std::make_shared<Mesh>();
  out->setVertices(std::move(vertices));
  out->setSubMeshes({indices});
  return out;
}

void BM_SolidCheck(benchmark::State& state) {
  MeshPtr mesh = makePrimitiveMesh(PrimitiveType::Sphere);
  for (int64_t i = 0; i < state.range(0); ++i) mesh = subdivided(*mesh);
  if (!isOutwardSolid(*mesh, 0)) state.SkipWithError("the sphere should be solid");
  for (auto _ : state) benchmark::DoNotOptimize(isOutwardSolid(*mesh, 0));
  state.counters["triangles"] = static_cast<double>(mesh->indices().size() / 3);
}
BENCHMARK(BM_SolidCheck)->Arg(0)->Arg(2)->Unit(benchmark::kMicrosecond);

}  // namespace
