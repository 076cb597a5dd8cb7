// Meshes and mesh properties for the fracture tests (and the fracture benchmarks): a cube, a UV
// sphere, a torus, voxel shapes (the U), an icosphere; closedness, volume and cut-face area.
#pragma once

#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <numeric>
#include <set>
#include <unordered_map>
#include <vector>

#include "fracture/fragment/fragment_data.h"
#include "fracture/utilities/coincidence_grid.h"
#include "platform/math/vec3.h"
#include "platform/core/mesh.h"

namespace fracture_test {

using platform::Vec2;
using platform::Vec3;

inline platform::Mesh MakeMesh(const std::vector<platform::Vertex>& vertices,
                               const std::vector<std::vector<uint32_t>>& subMeshes) {
  platform::Mesh m;
  m.setVertices(vertices);
  m.setSubMeshes(subMeshes);
  return m;
}

inline platform::Vertex V(Vec3 p, Vec3 n = {}, Vec2 uv = {}) { return platform::Vertex{p, n, uv}; }

// Every mesh below winds its triangles so that cross(p2 - p1, p3 - p1) points outward.

// Axis-aligned cube, 24 vertices (4 per face, own normals and uvs), 12 triangles.
inline platform::Mesh Cube(Vec3 centre = {}, float half = 0.5f) {
  std::vector<platform::Vertex> v;
  std::vector<uint32_t> idx;
  const Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (int sgn = -1; sgn <= 1; sgn += 2) {
      const Vec3 n = axes[a] * static_cast<float>(sgn);
      const Vec3 u = axes[(a + 1) % 3], w = axes[(a + 2) % 3];
      const uint32_t base = static_cast<uint32_t>(v.size());
      const float su[4] = {-1, 1, 1, -1}, sw[4] = {-1, -1, 1, 1};
      for (int k = 0; k < 4; ++k) {
        const Vec3 p = centre + (n + u * su[k] + w * sw[k]) * half;
        v.push_back(V(p, n, Vec2((su[k] + 1) * 0.5f, (sw[k] + 1) * 0.5f)));
      }
      // cross(u, w) = n for sgn = +1: (0,1,2),(0,2,3) is then outward.
      if (sgn > 0) {
        idx.insert(idx.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
      } else {
        idx.insert(idx.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
      }
    }
  }
  return MakeMesh(v, {idx});
}

// UV sphere as engines build it: (segments + 1) x (rings + 1) vertices with a duplicated seam
// column and pole rows, so positions coincide along the seam and at the poles, and the pole quads
// give zero-area triangles.
inline platform::Mesh UvSphere(int segments, int rings, float radius = 0.5f, Vec3 centre = {}) {
  std::vector<platform::Vertex> v;
  std::vector<uint32_t> idx;
  const float pi = 3.14159265358979f;
  for (int i = 0; i <= rings; ++i) {
    const float theta = pi * static_cast<float>(i) / static_cast<float>(rings);
    for (int j = 0; j <= segments; ++j) {
      const float phi = 2.0f * pi * static_cast<float>(j) / static_cast<float>(segments);
      const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
      v.push_back(V(centre + n * radius, n,
                    Vec2(static_cast<float>(j) / static_cast<float>(segments), 1.0f - static_cast<float>(i) / static_cast<float>(rings))));
    }
  }
  const uint32_t row = static_cast<uint32_t>(segments + 1);
  for (uint32_t i = 0; i < static_cast<uint32_t>(rings); ++i) {
    for (uint32_t j = 0; j < static_cast<uint32_t>(segments); ++j) {
      const uint32_t a = i * row + j, b = a + 1, c = a + row, d = c + 1;
      // Outward: going down (i+1) and around (j+1) about +y.
      idx.insert(idx.end(), {a, b, d, a, d, c});
    }
  }
  return MakeMesh(v, {idx});
}

// Torus about the y axis with shared vertices (no seams): 2 * major * minor triangles.
inline platform::Mesh Torus(int major, int minor, float R = 0.35f, float r = 0.15f, Vec3 centre = {}) {
  std::vector<platform::Vertex> v;
  std::vector<uint32_t> idx;
  const float pi = 3.14159265358979f;
  for (int i = 0; i < major; ++i) {
    const float u = 2.0f * pi * static_cast<float>(i) / static_cast<float>(major);
    for (int j = 0; j < minor; ++j) {
      const float w = 2.0f * pi * static_cast<float>(j) / static_cast<float>(minor);
      const Vec3 dir(std::cos(u), 0.0f, std::sin(u));
      const Vec3 n = dir * std::cos(w) + Vec3(0, std::sin(w), 0);
      v.push_back(V(centre + dir * R + n * r, n, Vec2(static_cast<float>(i) / static_cast<float>(major), static_cast<float>(j) / static_cast<float>(minor))));
    }
  }
  auto at = [&](int i, int j) { return static_cast<uint32_t>(((i + major) % major) * minor + (j + minor) % minor); };
  for (int i = 0; i < major; ++i) {
    for (int j = 0; j < minor; ++j) {
      const uint32_t a = at(i, j), b = at(i + 1, j), c = at(i, j + 1), d = at(i + 1, j + 1);
      idx.insert(idx.end(), {a, c, d, a, d, b});
    }
  }
  return MakeMesh(v, {idx});
}

// The closed surface of a set of unit cells (x, y, z), scaled by `cell` and centred on `centre`;
// one vertex per grid point, so the surface is closed and shares its vertices. The cells must not
// touch along an edge or a corner only.
inline platform::Mesh Voxels(const std::vector<std::array<int, 3>>& cells, float cell = 0.25f, Vec3 offset = {}) {
  std::set<std::array<int, 3>> filled(cells.begin(), cells.end());
  std::map<std::array<int, 3>, uint32_t> gridVertex;
  std::vector<platform::Vertex> v;
  std::vector<uint32_t> idx;
  auto vertexAt = [&](std::array<int, 3> g, Vec3 n) {
    auto it = gridVertex.find(g);
    if (it != gridVertex.end()) return it->second;
    const uint32_t id = static_cast<uint32_t>(v.size());
    v.push_back(V(offset + Vec3(static_cast<float>(g[0]), static_cast<float>(g[1]), static_cast<float>(g[2])) * cell, n,
                  Vec2(static_cast<float>(g[0] + g[2]) * 0.1f, static_cast<float>(g[1]) * 0.1f)));
    gridVertex.emplace(g, id);
    return id;
  };
  for (const auto& c : filled) {
    for (int a = 0; a < 3; ++a) {
      for (int sgn = -1; sgn <= 1; sgn += 2) {
        std::array<int, 3> nb = c;
        nb[static_cast<size_t>(a)] += sgn;
        if (filled.count(nb)) continue;
        const int u = (a + 1) % 3, w = (a + 2) % 3;
        Vec3 n;
        n[a] = static_cast<float>(sgn);
        std::array<int, 3> base = c;
        if (sgn > 0) base[static_cast<size_t>(a)] += 1;
        std::array<uint32_t, 4> q;
        const int du[4] = {0, 1, 1, 0}, dw[4] = {0, 0, 1, 1};
        for (int k = 0; k < 4; ++k) {
          std::array<int, 3> g = base;
          g[static_cast<size_t>(u)] += du[k];
          g[static_cast<size_t>(w)] += dw[k];
          q[static_cast<size_t>(k)] = vertexAt(g, n);
        }
        if (sgn > 0) {
          idx.insert(idx.end(), {q[0], q[1], q[2], q[0], q[2], q[3]});
        } else {
          idx.insert(idx.end(), {q[0], q[2], q[1], q[0], q[3], q[2]});
        }
      }
    }
  }
  return MakeMesh(v, {idx});
}

// A U of 3 x 3 x 1 cells less the middle top two (two arms on a base), centred near the origin.
inline platform::Mesh UShape(float cell = 0.25f) {
  std::vector<std::array<int, 3>> cells;
  for (int x = 0; x < 3; ++x) cells.push_back({x, 0, 0});
  for (int y = 1; y < 4; ++y) {
    cells.push_back({0, y, 0});
    cells.push_back({2, y, 0});
  }
  return Voxels(cells, cell, Vec3(-1.5f * cell, -2.0f * cell, -0.5f * cell));
}

// Icosphere by midpoint subdivision with shared vertices: 20 * 4^level triangles.
inline platform::Mesh Icosphere(int level, float radius = 0.5f) {
  const float t = (1.0f + std::sqrt(5.0f)) / 2.0f;
  std::vector<Vec3> p = {{-1, t, 0}, {1, t, 0}, {-1, -t, 0}, {1, -t, 0}, {0, -1, t}, {0, 1, t},
                         {0, -1, -t}, {0, 1, -t}, {t, 0, -1}, {t, 0, 1}, {-t, 0, -1}, {-t, 0, 1}};
  for (Vec3& q : p) q = q.normalized();
  std::vector<std::array<uint32_t, 3>> f = {{0, 11, 5}, {0, 5, 1},  {0, 1, 7},   {0, 7, 10}, {0, 10, 11},
                                            {1, 5, 9},  {5, 11, 4}, {11, 10, 2}, {10, 7, 6}, {7, 1, 8},
                                            {3, 9, 4},  {3, 4, 2},  {3, 2, 6},   {3, 6, 8},  {3, 8, 9},
                                            {4, 9, 5},  {2, 4, 11}, {6, 2, 10},  {8, 6, 7},  {9, 8, 1}};
  for (int l = 0; l < level; ++l) {
    std::unordered_map<uint64_t, uint32_t> mid;
    auto midpoint = [&](uint32_t a, uint32_t b) {
      const uint64_t key = a < b ? (uint64_t(a) << 32 | b) : (uint64_t(b) << 32 | a);
      auto it = mid.find(key);
      if (it != mid.end()) return it->second;
      p.push_back(((p[a] + p[b]) * 0.5f).normalized());
      const uint32_t id = static_cast<uint32_t>(p.size() - 1);
      mid.emplace(key, id);
      return id;
    };
    std::vector<std::array<uint32_t, 3>> g;
    g.reserve(f.size() * 4);
    for (auto& tri : f) {
      const uint32_t a = midpoint(tri[0], tri[1]), b = midpoint(tri[1], tri[2]), c = midpoint(tri[2], tri[0]);
      g.push_back({tri[0], a, c});
      g.push_back({tri[1], b, a});
      g.push_back({tri[2], c, b});
      g.push_back({a, b, c});
    }
    f.swap(g);
  }
  std::vector<platform::Vertex> v;
  v.reserve(p.size());
  for (const Vec3& q : p) v.push_back(V(q * radius, q, Vec2(q.x * 0.5f + 0.5f, q.y * 0.5f + 0.5f)));
  std::vector<uint32_t> idx;
  idx.reserve(f.size() * 3);
  for (auto& tri : f) idx.insert(idx.end(), {tri[0], tri[1], tri[2]});
  return MakeMesh(v, {idx});
}

// ---- properties ----------------------------------------------------------------------------

// The positions of a fragment in its index space (Vertices, then CutVertices).
inline std::vector<Vec3> Positions(const FragmentData& f) {
  std::vector<Vec3> out;
  out.reserve(static_cast<size_t>(f.vertexCount()));
  for (const auto& v : f.Vertices) out.push_back(v.position);
  for (const auto& v : f.CutVertices) out.push_back(v.position);
  return out;
}

// Cluster ids that merge coincident positions (closer than 1e-5), transitively.
inline std::vector<int> MergeCoincident(const std::vector<Vec3>& positions) {
  std::vector<int> parent(positions.size());
  std::iota(parent.begin(), parent.end(), 0);
  auto find = [&](int x) {
    while (parent[static_cast<size_t>(x)] != x) x = parent[static_cast<size_t>(x)] = parent[static_cast<size_t>(parent[static_cast<size_t>(x)])];
    return x;
  };
  CoincidenceGrid grid(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) {
    grid.ForEachCandidate(positions[i], [&](int j) {
      if (CoincidenceGrid::Coincident(positions[static_cast<size_t>(j)], positions[i])) {
        const int a = find(static_cast<int>(i)), b = find(j);
        if (a != b) parent[static_cast<size_t>(std::max(a, b))] = std::min(a, b);
      }
    });
    grid.Insert(static_cast<int>(i), positions[i]);
  }
  std::vector<int> out(positions.size());
  for (size_t i = 0; i < positions.size(); ++i) out[i] = find(static_cast<int>(i));
  return out;
}

struct ClosednessReport {
  size_t unmatchedEdges = 0;   // directed edges whose reverse count differs
  size_t directedEdges = 0;
  int maxMultiplicity = 0;     // most copies of one directed edge
  bool closed() const { return unmatchedEdges == 0; }
};

// Every directed edge between merged positions has as many reverses as copies (degenerate edges,
// whose two ends merged, are left out).
inline ClosednessReport Closedness(const std::vector<Vec3>& positions, const std::vector<std::vector<int32_t>>& lists) {
  const std::vector<int> id = MergeCoincident(positions);
  std::unordered_map<uint64_t, int> count;
  ClosednessReport r;
  for (const auto& list : lists) {
    for (size_t k = 0; k + 2 < list.size(); k += 3) {
      const int c[3] = {id[static_cast<size_t>(list[k])], id[static_cast<size_t>(list[k + 1])], id[static_cast<size_t>(list[k + 2])]};
      for (int e = 0; e < 3; ++e) {
        const int a = c[e], b = c[(e + 1) % 3];
        if (a == b) continue;
        ++count[uint64_t(uint32_t(a)) << 32 | uint32_t(b)];
        ++r.directedEdges;
      }
    }
  }
  for (const auto& [key, n] : count) {
    r.maxMultiplicity = std::max(r.maxMultiplicity, n);
    const uint64_t rev = (key << 32) | (key >> 32);
    auto it = count.find(rev);
    if (it == count.end() || it->second != n) r.unmatchedEdges += static_cast<size_t>(n);
  }
  return r;
}

inline ClosednessReport Closedness(const FragmentData& f) {
  return Closedness(Positions(f), {f.Triangles[0], f.Triangles[1]});
}

inline ClosednessReport Closedness(const platform::Mesh& m) {
  std::vector<std::vector<int32_t>> lists;
  for (int s = 0; s < m.subMeshCount(); ++s) {
    auto span = m.subMeshIndices(s);
    lists.emplace_back(span.begin(), span.end());
  }
  return Closedness(m.positions(), lists);
}

// Signed volume enclosed by the triangles (positive for outward winding), in double.
inline double Volume(const std::vector<Vec3>& positions, const std::vector<std::vector<int32_t>>& lists) {
  double sum = 0.0;
  for (const auto& list : lists) {
    for (size_t k = 0; k + 2 < list.size(); k += 3) {
      const Vec3 a = positions[static_cast<size_t>(list[k])], b = positions[static_cast<size_t>(list[k + 1])],
                 c = positions[static_cast<size_t>(list[k + 2])];
      const double ax = a.x, ay = a.y, az = a.z, bx = b.x, by = b.y, bz = b.z, cx = c.x, cy = c.y, cz = c.z;
      sum += ax * (by * cz - bz * cy) + ay * (bz * cx - bx * cz) + az * (bx * cy - by * cx);
    }
  }
  return sum / 6.0;
}
inline double Volume(const FragmentData& f) { return Volume(Positions(f), {f.Triangles[0], f.Triangles[1]}); }
inline double Volume(const platform::Mesh& m) {
  std::vector<std::vector<int32_t>> lists;
  for (int s = 0; s < m.subMeshCount(); ++s) {
    auto span = m.subMeshIndices(s);
    lists.emplace_back(span.begin(), span.end());
  }
  return Volume(m.positions(), lists);
}

inline double TriangleArea(Vec3 a, Vec3 b, Vec3 c) {
  const double ux = double(b.x) - a.x, uy = double(b.y) - a.y, uz = double(b.z) - a.z;
  const double vx = double(c.x) - a.x, vy = double(c.y) - a.y, vz = double(c.z) - a.z;
  const double x = uy * vz - uz * vy, y = uz * vx - ux * vz, z = ux * vy - uy * vx;
  return 0.5 * std::sqrt(x * x + y * y + z * z);
}

// Area of the cut face made by the latest slice: the CutFace triangles over CutVertices.
inline double NewCutFaceArea(const FragmentData& f) {
  const auto pos = Positions(f);
  const int32_t T = static_cast<int32_t>(f.Vertices.size());
  double area = 0.0;
  const auto& list = f.Triangles[1];
  for (size_t k = 0; k + 2 < list.size(); k += 3) {
    if (list[k] < T) continue;  // an older cut face, carried over from the parent
    area += TriangleArea(pos[static_cast<size_t>(list[k])], pos[static_cast<size_t>(list[k + 1])], pos[static_cast<size_t>(list[k + 2])]);
  }
  return area;
}

// All indices of a fragment lie in its index space and the lists hold whole triangles.
inline bool IndicesValid(const FragmentData& f) {
  const int32_t n = f.vertexCount();
  for (const auto& list : f.Triangles) {
    if (list.size() % 3 != 0) return false;
    for (int32_t i : list) {
      if (i < 0 || i >= n) return false;
    }
  }
  return true;
}

}  // namespace fracture_test
