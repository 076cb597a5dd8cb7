// Plane slicing (target: at most 40 ns per input triangle for an icosphere of 20,480 and of
// 327,680 triangles cut through its centre, both halves with their cut faces; CGAL's clipping of
// the 20,480-triangle sphere takes about 87 ms here) and the fragmenter's sequence of random
// planes, geometry only (target: a 5,000-triangle mesh into 15 fragments in at most 2 ms).
#include <benchmark/benchmark.h>

#include <deque>
#include <random>

#include "../tests/fracture/test_meshes.h"
#include "fracture/fragment/mesh_slicer.h"

using namespace fracture_test;

namespace {

const platform::Mesh& Sphere(int level) {
  static const platform::Mesh l5 = Icosphere(5), l7 = Icosphere(7);
  return level == 5 ? l5 : l7;
}

void SliceSphere(benchmark::State& state, Vec3 normal) {
  const platform::Mesh& mesh = Sphere(static_cast<int>(state.range(0)));
  const FragmentData source(mesh);
  const double triangles = static_cast<double>(source.triangleCount() / 3);
  size_t cut = 0;
  for (auto _ : state) {
    FragmentData top(0, 0), bottom(0, 0);
    MeshSlicer::Slice(source, normal, {0, 0, 0}, {1, 1}, {0, 0}, top, bottom);
    cut = top.CutVertices.size();
    benchmark::DoNotOptimize(top.Triangles[1].data());
    benchmark::DoNotOptimize(bottom.Triangles[1].data());
  }
  state.counters["triangles"] = triangles;
  state.counters["cut_points"] = static_cast<double>(cut);
  state.counters["per_triangle"] =
      benchmark::Counter(triangles, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

// A generic plane through the centre, and the axis plane (which passes through whole rings of
// the icosphere's vertices).
void BM_SliceIcosphereTilted(benchmark::State& state) { SliceSphere(state, {0.3f, 1.0f, 0.2f}); }
void BM_SliceIcosphereAxis(benchmark::State& state) { SliceSphere(state, {0.0f, 1.0f, 0.0f}); }

// The fragmenter's loop without objects: oldest piece first, box centre, normal
// components uniform in [-1, 1], until 15 pieces; then every piece's mesh (ToMesh).
void Fragment(benchmark::State& state, const platform::Mesh& mesh, bool toMesh) {
  const FragmentData source(mesh);
  uint32_t seed = 0;
  for (auto _ : state) {
    std::mt19937 rng(seed++ % 16);
    std::uniform_real_distribution<float> d(-1.0f, 1.0f);
    std::deque<FragmentData> queue;
    queue.push_back(source);
    while (queue.size() < 15) {
      FragmentData piece = std::move(queue.front());
      queue.pop_front();
      piece.CalculateBounds();
      const float x = d(rng), y = d(rng), z = d(rng);
      FragmentData top(0, 0), bottom(0, 0);
      MeshSlicer::Slice(piece, {x, y, z}, piece.Bounds.center, {1, 1}, {0, 0}, top, bottom);
      queue.push_back(std::move(top));
      queue.push_back(std::move(bottom));
    }
    if (toMesh) {
      for (const auto& f : queue) {
        auto m = f.ToMesh();
        benchmark::DoNotOptimize(m.get());
      }
    }
    benchmark::DoNotOptimize(queue.back().Triangles[0].data());
  }
  state.counters["triangles"] = static_cast<double>(source.triangleCount() / 3);
}

void BM_Fracture15Torus5000(benchmark::State& state) {
  static const platform::Mesh torus = Torus(50, 50);  // 5,000 triangles
  Fragment(state, torus, state.range(0) != 0);
}
void BM_Fracture15Icosphere5120(benchmark::State& state) {
  static const platform::Mesh ico = Icosphere(4);  // 5,120 triangles
  Fragment(state, ico, state.range(0) != 0);
}
void BM_Fracture15UvSphere5000(benchmark::State& state) {
  static const platform::Mesh uv = UvSphere(50, 50);  // 5,000 triangles (poles included)
  Fragment(state, uv, state.range(0) != 0);
}

void BM_ReadIcosphere(benchmark::State& state) {
  const platform::Mesh& mesh = Sphere(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    FragmentData f(mesh);
    benchmark::DoNotOptimize(f.Vertices.data());
  }
}

}  // namespace

BENCHMARK(BM_SliceIcosphereTilted)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SliceIcosphereAxis)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fracture15Torus5000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fracture15Icosphere5120)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Fracture15UvSphere5000)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadIcosphere)->Arg(5)->Arg(7)->Unit(benchmark::kMicrosecond);
