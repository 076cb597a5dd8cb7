#include "platform/render/solid_surface.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {
// Corners closer than this fraction of the mesh's size are one place: seams and caps computed
// along different paths differ in their last bits, far below a shadow-map texel.
constexpr float kWeldFraction = 1e-5f;

// Gives each distinct place one number: a hash grid of cells one weld distance wide, searched
// in the 27 cells around a corner.
class Welder {
 public:
  explicit Welder(float distance) : distance_(distance) {}
  uint32_t idOf(Vec3 p) {
    const int64_t cx = cell(p.x), cy = cell(p.y), cz = cell(p.z);
    for (int64_t dx = -1; dx <= 1; ++dx)
      for (int64_t dy = -1; dy <= 1; ++dy)
        for (int64_t dz = -1; dz <= 1; ++dz) {
          auto it = cells_.find(key(cx + dx, cy + dy, cz + dz));
          if (it == cells_.end()) continue;
          for (uint32_t id : it->second) {
            const Vec3 q = places_[id];
            if (std::fabs(q.x - p.x) <= distance_ && std::fabs(q.y - p.y) <= distance_ && std::fabs(q.z - p.z) <= distance_)
              return id;
          }
        }
    const auto id = static_cast<uint32_t>(places_.size());
    places_.push_back(p);
    cells_[key(cx, cy, cz)].push_back(id);
    return id;
  }

 private:
  int64_t cell(float v) const { return static_cast<int64_t>(std::floor(v / distance_)); }
  static uint64_t key(int64_t x, int64_t y, int64_t z) {
    const auto part = [](int64_t v) { return static_cast<uint64_t>(v) & 0x1fffffull; };
    return part(x) << 42 | part(y) << 21 | part(z);
  }
  float distance_;
  std::vector<Vec3> places_;
  std::unordered_map<uint64_t, std::vector<uint32_t>> cells_;
};

// Per undirected edge: how often it is met, and forward minus backward.
struct EdgeUse {
  int count = 0, net = 0;
};
}  // namespace

bool isOutwardSolid(const Mesh& mesh, int subMesh) {
  const auto indices = mesh.subMeshIndices(subMesh);
  if (indices.size() < 12) return false;  // a solid has at least four triangles
  const auto& vertices = mesh.vertices();
  const Vec3 size = mesh.bounds().size();
  const float extent = std::max({size.x, size.y, size.z});
  if (!(extent > 0.0f) || !std::isfinite(extent)) return false;
  for (uint32_t i : indices) {
    const Vec3& p = vertices[i].position;
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(p.z)) return false;
  }
  Welder welder(extent * kWeldFraction);
  std::unordered_map<uint32_t, uint32_t> placeOfVertex;
  auto placeOf = [&](uint32_t vertex) {
    auto [it, inserted] = placeOfVertex.try_emplace(vertex, 0u);
    if (inserted) it->second = welder.idOf(vertices[vertex].position);
    return it->second;
  };
  std::unordered_map<uint64_t, EdgeUse> edges;
  // Six times the enclosed volume, measured from a corner of the solid to keep it precise.
  const Vec3 origin = vertices[indices[0]].position;
  double volume = 0.0;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = placeOf(indices[t]), b = placeOf(indices[t + 1]), c = placeOf(indices[t + 2]);
    if (a == b || b == c || c == a) continue;
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      const bool forward = from < to;
      EdgeUse& use = edges[forward ? (uint64_t{from} << 32 | to) : (uint64_t{to} << 32 | from)];
      ++use.count;
      use.net += forward ? 1 : -1;
    }
    const Vec3 pa = vertices[indices[t]].position - origin, pb = vertices[indices[t + 1]].position - origin,
               pc = vertices[indices[t + 2]].position - origin;
    volume += static_cast<double>(Vec3::dot(pa, Vec3::cross(pb, pc)));
  }
  if (edges.empty()) return false;
  for (const auto& [key, use] : edges)
    if (use.count != 2 || use.net != 0) return false;
  // Wound clockwise seen from outside, in this left-handed frame, a solid encloses a positive
  // volume.
  return volume > 0.0;
}

}  // namespace platform
