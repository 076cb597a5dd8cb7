// Pins the exact output of both triangulators: the triangle list in order, every index, and the
// rows written back into the caller's constraint records. The recorded fingerprints were taken
// from the straightforward implementation before its loops were tuned for speed; any change in
// order or in a single index changes them.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "fracture/fragment/constrained_triangulator.h"
#include "fracture/utilities/fracture_log.h"
#include "fracture/utilities/math_utils.h"

using platform::Vec3;

namespace {

// FNV-1a over 32-bit words.
struct Fingerprint {
  uint64_t h = 1469598103934665603ull;
  void Add(int v) {
    const auto u = static_cast<uint32_t>(v);
    for (int s = 0; s < 32; s += 8) {
      h ^= (u >> s) & 0xffu;
      h *= 1099511628211ull;
    }
  }
  void Add(float f) {
    Add(static_cast<int>(std::bit_cast<uint32_t>(f)));
  }
};

struct Case {
  std::vector<MeshVertex> points;
  std::vector<EdgeConstraint> constraints;
  Vec3 normal{0, 0, 1};
};

void Fold(Fingerprint& fp, Case c, bool constrained) {
  std::vector<int> tris;
  std::vector<float> coords;
  if (constrained) {
    ConstrainedTriangulator t(c.points, c.constraints, c.normal);
    tris = t.Triangulate();
    for (const auto& p : t.points) coords.push_back(p.coords.x), coords.push_back(p.coords.y);
    fp.Add(t.normalizationScaleFactor);
  } else {
    Triangulator t(c.points, c.normal);
    tris = t.Triangulate();
    for (const auto& p : t.points) coords.push_back(p.coords.x), coords.push_back(p.coords.y);
    fp.Add(t.normalizationScaleFactor);
  }
  fp.Add(static_cast<int>(tris.size()));
  for (int i : tris) fp.Add(i);
  for (float f : coords) fp.Add(f);
  for (const EdgeConstraint& e : c.constraints) {
    fp.Add(e.v1), fp.Add(e.v2), fp.Add(e.t1), fp.Add(e.t2), fp.Add(e.t1Edge);
  }
}

// A closed loop as constraints i -> i + 1 over the points base .. base + n - 1.
void AddLoop(Case& c, int base, int n) {
  for (int i = 0; i < n; ++i) c.constraints.emplace_back(base + i, base + (i + 1) % n);
}

// A star-shaped loop about `centre`: regular (radii alternating) or with random radii and angles.
void AddStar(Case& c, std::mt19937& rng, int n, float cx, float cy, float rMin, float rMax, bool jagged, bool clockwise) {
  std::uniform_real_distribution<float> u(0.05f, 0.95f), r(rMin, rMax);
  const int base = static_cast<int>(c.points.size());
  for (int i = 0; i < n; ++i) {
    const int k = clockwise ? n - 1 - i : i;
    const double a = 2.0 * 3.14159265358979 * (jagged ? (k + static_cast<double>(u(rng))) : k) / n;
    const float radius = jagged ? r(rng) : ((k % 2 == 0) ? rMax : rMin);
    c.points.emplace_back(Vec3(cx + radius * static_cast<float>(std::cos(a)), cy + radius * static_cast<float>(std::sin(a)), 0.0f));
  }
  AddLoop(c, base, n);
}

// Rotates a case into a random plane (the normal follows), as a cut face lies in space.
void Rotate(Case& c, std::mt19937& rng) {
  std::uniform_real_distribution<float> u(-1, 1);
  Vec3 n;
  do n = Vec3(u(rng), u(rng), u(rng)); while (n.magnitude() < 0.2f);
  const Vec3 ez = n.normalized();
  const Vec3 ex = Vec3::cross(ez, std::fabs(ez.x) < 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0)).normalized();
  const Vec3 ey = Vec3::cross(ez, ex);
  for (MeshVertex& v : c.points) v.position = ex * v.position.x + ey * v.position.y + ez * (0.25f + v.position.z);
  c.normal = ez;
}

void Shuffle(Case& c, std::mt19937& rng) {
  std::vector<int> perm(c.points.size());
  for (size_t i = 0; i < perm.size(); ++i) perm[i] = static_cast<int>(i);
  std::shuffle(perm.begin(), perm.end(), rng);
  std::vector<MeshVertex> p(c.points.size(), MeshVertex(Vec3::zero()));
  for (size_t i = 0; i < perm.size(); ++i) p[static_cast<size_t>(perm[i])] = c.points[i];
  c.points = p;
  for (EdgeConstraint& e : c.constraints) e = EdgeConstraint(perm[static_cast<size_t>(e.v1)], perm[static_cast<size_t>(e.v2)]);
  std::shuffle(c.constraints.begin(), c.constraints.end(), rng);
}

uint64_t StarsWithHoles() {
  std::mt19937 rng(11);
  Fingerprint fp;
  for (int round = 0; round < 120; ++round) {
    Case c;
    const int n = 3 + static_cast<int>(rng() % 200);
    AddStar(c, rng, n, 0, 0, 0.7f, 1.0f, round % 5 != 0, false);
    if (n >= 12) {
      for (int h = 0; h < static_cast<int>(rng() % 4); ++h) {
        const float cx = -0.4f + 0.27f * static_cast<float>(h), cy = (h % 2) ? 0.2f : -0.2f;
        AddStar(c, rng, 4 + static_cast<int>(rng() % 9), cx, cy, 0.04f, 0.1f, true, true);
      }
    }
    if (round % 2) Shuffle(c, rng);
    if (round % 3 == 0) Rotate(c, rng);
    Fold(fp, c, true);
  }
  return fp.h;
}

uint64_t LargeStars() {
  std::mt19937 rng(12);
  Fingerprint fp;
  for (int n : {1000, 3001, 10000}) {
    for (bool jagged : {false, true}) {
      Case c;
      AddStar(c, rng, n, 0, 0, 0.5f, 1.0f, jagged, false);
      Fold(fp, c, true);
      Fold(fp, c, false);
    }
  }
  return fp.h;
}

// Whether two of the case's points lie within the coincidence distance of each other once
// normalised: the constrained triangulator treats those as distinct points (welding only equal
// positions) in double precision, so such cases have outputs of their own.
bool HasClosePoints(const Case& c) {
  Triangulator t(c.points, c.normal);
  t.Triangulate();
  const size_t n = c.points.size();
  if (t.points.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    for (size_t j = i + 1; j < n; ++j)
      if (MathUtils::PointsEqual(t.points[i].coords, t.points[j].coords)) return true;
  return false;
}

// Near-degenerate input: points on a coarse lattice (collinear and coincident ones), random
// constraints, runs of nearly collinear points on the sides of convex polygons. Only the cases
// with (or only those without) close points are folded in.
uint64_t Degenerate(bool closePoints) {
  std::mt19937 rng(13);
  std::uniform_real_distribution<float> t(0.05f, 0.95f);
  Fingerprint fp;
  for (int round = 0; round < 150; ++round) {
    Case c;
    const int n = 3 + static_cast<int>(rng() % 40);
    for (int i = 0; i < n; ++i) c.points.emplace_back(Vec3(static_cast<float>(rng() % 6), static_cast<float>(rng() % 6), 0.0f));
    const int m = static_cast<int>(rng() % 50);
    for (int k = 0; k < m; ++k) c.constraints.emplace_back(static_cast<int>(rng() % static_cast<unsigned>(n)), static_cast<int>(rng() % static_cast<unsigned>(n)));
    if (round % 4 == 0 && !c.constraints.empty()) {
      c.constraints[0].t1 = static_cast<int>(rng() % 9);
      c.constraints[0].t2 = static_cast<int>(rng() % 9);
    }
    c.normal = Vec3(0, 0, (round % 2) ? 1.0f : -1.0f);
    if (HasClosePoints(c) == closePoints) Fold(fp, c, true);
  }
  for (int round = 0; round < 60; ++round) {
    Case c;
    const int corners = 3 + round % 4;
    std::vector<Vec3> corner;
    for (int k = 0; k < corners; ++k) {
      const float a = 6.2831853f * (static_cast<float>(k) + 0.3f * t(rng)) / static_cast<float>(corners);
      corner.emplace_back(std::cos(a) + 0.3f, std::sin(a) - 0.2f, 0.0f);
    }
    for (int k = 0; k < corners; ++k) {
      const Vec3 a = corner[static_cast<size_t>(k)], b = corner[static_cast<size_t>((k + 1) % corners)];
      c.points.emplace_back(a);
      const int extra = 2 + static_cast<int>(rng() % 11);
      std::vector<float> ts(static_cast<size_t>(extra));
      for (float& x : ts) x = t(rng);
      std::sort(ts.begin(), ts.end());
      for (float x : ts) c.points.emplace_back(a + (b - a) * x);
    }
    AddLoop(c, 0, static_cast<int>(c.points.size()));
    Rotate(c, rng);
    if (HasClosePoints(c) == closePoints) Fold(fp, c, true);
  }
  return fp.h;
}

uint64_t DegenerateApart() { return Degenerate(false); }
uint64_t DegenerateClose() { return Degenerate(true); }

uint64_t RandomPoints() {
  std::mt19937 rng(14);
  std::uniform_real_distribution<float> u(-1, 1);
  Fingerprint fp;
  for (int round = 0; round < 40; ++round) {
    Case c;
    const int n = 3 + static_cast<int>(rng() % (round < 35 ? 300 : 20000));
    for (int i = 0; i < n; ++i) c.points.emplace_back(Vec3(u(rng), u(rng), 0.0f));
    if (round % 2) Rotate(c, rng);
    Fold(fp, c, false);
  }
  return fp.h;
}

void Silent(std::string_view) {}

}  // namespace

TEST(TriangulationGolden, OutputsMatchTheRecordedFingerprints) {
  FractureLog::SetWarningSink(&Silent);
  const struct {
    const char* name;
    uint64_t (*run)();
    uint64_t expected;
  } table[] = {
      {"stars with holes", &StarsWithHoles, 0x60e7fc77e40a0095ull},
      {"large stars", &LargeStars, 0x6765a05e156c5902ull},
      {"degenerate, points apart", &DegenerateApart, 0xe71c79e7693bd11aull},
      {"degenerate, close points", &DegenerateClose, 0xb0153fe8c54aea47ull},
      {"random points", &RandomPoints, 0xa29915c7f285d314ull},
  };
  for (const auto& row : table) {
    const uint64_t got = row.run();
    char hex[32];
    std::snprintf(hex, sizeof hex, "0x%016llxull", static_cast<unsigned long long>(got));
    EXPECT_EQ(got, row.expected) << row.name << ": got " << hex;
  }
  FractureLog::SetWarningSink(nullptr);
}
