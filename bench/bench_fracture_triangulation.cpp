// Constrained triangulation of star polygons, beside CGAL's constrained Delaunay triangulation of
// the same random-radius stars with its inside marked (target: at most 1 us per vertex at every
// size, and faster than CGAL). The Delaunay-only runs on the same points show what the
// constraint steps add.
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <vector>

#include "fracture/cgal_reference.h"
#include "fracture/fragment/constrained_triangulator.h"
#include "fracture/utilities/fracture_log.h"

using platform::Vec3;

namespace {

// A star of n vertices: radii alternating 1 and 0.5 (regular) or random in [0.5, 1] (jagged),
// counter-clockwise about +z, one constraint per side.
struct Star {
  std::vector<MeshVertex> points;
  std::vector<EdgeConstraint> constraints;
};

Star MakeStar(int n, bool jagged) {
  Star s;
  std::mt19937 rng(1);
  std::uniform_real_distribution<float> r(0.5f, 1.0f);
  for (int i = 0; i < n; ++i) {
    const double a = 2.0 * 3.14159265358979 * i / n;
    const float radius = jagged ? r(rng) : ((i % 2 == 0) ? 1.0f : 0.5f);
    s.points.emplace_back(Vec3(radius * static_cast<float>(std::cos(a)), radius * static_cast<float>(std::sin(a)), 0.0f));
    s.constraints.emplace_back(i, (i + 1) % n);
  }
  return s;
}

void Run(benchmark::State& state, bool jagged, bool constrained) {
  const int n = static_cast<int>(state.range(0));
  const Star star = MakeStar(n, jagged);
  size_t triangles = 0;
  for (auto _ : state) {
    std::vector<EdgeConstraint> c = constrained ? star.constraints : std::vector<EdgeConstraint>();
    ConstrainedTriangulator t(star.points, c, {0, 0, 1});
    auto tris = t.Triangulate();
    triangles = tris.size() / 3;
    benchmark::DoNotOptimize(tris.data());
  }
  state.counters["triangles"] = static_cast<double>(triangles);
  state.counters["per_vertex"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ConstrainedStar(benchmark::State& state) { Run(state, false, true); }
void BM_ConstrainedJaggedStar(benchmark::State& state) { Run(state, true, true); }
void BM_DelaunayStarPoints(benchmark::State& state) { Run(state, false, false); }
void BM_DelaunayJaggedStarPoints(benchmark::State& state) { Run(state, true, false); }

// CGAL on the same star: the points and the loop inserted together (it sorts them spatially),
// then the faces inside the loop marked, as the inside fill does.
void BM_CgalJaggedStar(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  const Star star = MakeStar(n, true);
  std::vector<cgal_reference::CDT::Point> points;
  for (const MeshVertex& v : star.points) points.emplace_back(v.position.x, v.position.y);
  std::vector<std::pair<std::size_t, std::size_t>> loop;
  for (const EdgeConstraint& c : star.constraints) loop.emplace_back(static_cast<size_t>(c.v1), static_cast<size_t>(c.v2));
  size_t inside = 0;
  for (auto _ : state) {
    cgal_reference::CDT cdt;
    cdt.insert_constraints(points.begin(), points.end(), loop.begin(), loop.end());
    cgal_reference::MarkDomains(cdt);
    inside = 0;
    for (auto f : cdt.finite_face_handles()) inside += f->info().inDomain() ? 1 : 0;
    benchmark::DoNotOptimize(inside);
  }
  state.counters["triangles"] = static_cast<double>(inside);
  state.counters["per_vertex"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_DelaunayRandomPoints(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::mt19937 rng(2);
  std::uniform_real_distribution<float> u(-1, 1);
  std::vector<MeshVertex> p;
  for (int i = 0; i < n; ++i) p.emplace_back(Vec3(u(rng), u(rng), 0));
  for (auto _ : state) {
    Triangulator t(p, {0, 0, 1});
    auto tris = t.Triangulate();
    benchmark::DoNotOptimize(tris.data());
  }
  state.counters["per_vertex"] =
      benchmark::Counter(static_cast<double>(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

}  // namespace

BENCHMARK(BM_ConstrainedStar)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ConstrainedJaggedStar)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CgalJaggedStar)->Arg(1000)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaunayStarPoints)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaunayJaggedStarPoints)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DelaunayRandomPoints)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
