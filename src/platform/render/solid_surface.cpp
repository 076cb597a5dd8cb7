#include "platform/render/solid_surface.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <vector>

namespace platform {

namespace {
// Corners closer than this fraction of the mesh's size are one place: seams and caps computed
// along different paths differ in their last bits, far below a shadow-map texel.
constexpr float kWeldFraction = 1e-5f;
constexpr uint32_t kNone = 0xffffffffu;

uint64_t mixBits(uint64_t h) {
  h ^= h >> 33;
  h *= 0xff51afd7ed558ccdull;
  h ^= h >> 33;
  return h;
}

// An open-addressing table from 64-bit keys to 32-bit values, sized once for at most `count` keys.
class FlatTable {
 public:
  explicit FlatTable(size_t count) : keys_(std::bit_ceil(std::max<size_t>(16, count * 2)), kEmpty), values_(keys_.size()) {}
  // The value slot of `key`, made with `fresh` when the key is new.
  uint32_t& at(uint64_t key, uint32_t fresh) {
    size_t i = static_cast<size_t>(mixBits(key)) & (keys_.size() - 1);
    while (keys_[i] != kEmpty && keys_[i] != key) i = (i + 1) & (keys_.size() - 1);
    if (keys_[i] == kEmpty) keys_[i] = key, values_[i] = fresh;
    return values_[i];
  }
  const uint32_t* find(uint64_t key) const {
    size_t i = static_cast<size_t>(mixBits(key)) & (keys_.size() - 1);
    for (; keys_[i] != kEmpty; i = (i + 1) & (keys_.size() - 1))
      if (keys_[i] == key) return &values_[i];
    return nullptr;
  }
  template <class F>
  bool all(F&& test) const {
    for (size_t i = 0; i < keys_.size(); ++i)
      if (keys_[i] != kEmpty && !test(values_[i])) return false;
    return true;
  }

 private:
  static constexpr uint64_t kEmpty = ~uint64_t{0};
  std::vector<uint64_t> keys_;
  std::vector<uint32_t> values_;
};

// Gives each distinct place one number. Cells are two weld distances wide, so the places within
// a weld distance of a corner lie in the 2 x 2 x 2 cells on its side of each cell's middle.
class Welder {
 public:
  Welder(float distance, size_t corners) : distance_(distance), firstInCell_(corners) {}
  uint32_t idOf(Vec3 p) {
    const float size = 2.0f * distance_;
    const float fx = p.x / size, fy = p.y / size, fz = p.z / size;
    const int64_t cx = static_cast<int64_t>(std::floor(fx)), cy = static_cast<int64_t>(std::floor(fy)),
                  cz = static_cast<int64_t>(std::floor(fz));
    // The neighbouring cell on the near side along each axis.
    const int64_t nx = fx - static_cast<float>(cx) < 0.5f ? -1 : 1, ny = fy - static_cast<float>(cy) < 0.5f ? -1 : 1,
                  nz = fz - static_cast<float>(cz) < 0.5f ? -1 : 1;
    for (int64_t dx : {int64_t{0}, nx})
      for (int64_t dy : {int64_t{0}, ny})
        for (int64_t dz : {int64_t{0}, nz}) {
          const uint32_t* first = firstInCell_.find(key(cx + dx, cy + dy, cz + dz));
          for (uint32_t id = first ? *first : kNone; id != kNone; id = next_[id]) {
            const Vec3 q = places_[id];
            if (std::fabs(q.x - p.x) <= distance_ && std::fabs(q.y - p.y) <= distance_ && std::fabs(q.z - p.z) <= distance_)
              return id;
          }
        }
    const auto id = static_cast<uint32_t>(places_.size());
    places_.push_back(p);
    uint32_t& first = firstInCell_.at(key(cx, cy, cz), kNone);
    next_.push_back(first);
    first = id;
    return id;
  }

 private:
  static uint64_t key(int64_t x, int64_t y, int64_t z) {
    const auto part = [](int64_t v) { return static_cast<uint64_t>(v) & 0x1fffffull; };
    return part(x) << 42 | part(y) << 21 | part(z);
  }
  float distance_;
  FlatTable firstInCell_;
  std::vector<Vec3> places_;
  std::vector<uint32_t> next_;  // the next place in the same cell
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
  Welder welder(extent * kWeldFraction, indices.size());
  std::vector<uint32_t> placeOfVertex(vertices.size(), kNone);
  auto placeOf = [&](uint32_t vertex) {
    uint32_t& place = placeOfVertex[vertex];
    if (place == kNone) place = welder.idOf(vertices[vertex].position);
    return place;
  };
  // Per undirected edge: the times it is met forward (low 16 bits) and backward (high 16 bits).
  FlatTable edges(indices.size());
  // Six times the enclosed volume, measured from a corner of the solid to keep it precise.
  const Vec3 origin = vertices[indices[0]].position;
  double volume = 0.0;
  for (size_t t = 0; t + 2 < indices.size(); t += 3) {
    const uint32_t a = placeOf(indices[t]), b = placeOf(indices[t + 1]), c = placeOf(indices[t + 2]);
    if (a == b || b == c || c == a) continue;
    for (auto [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
      uint32_t& use = edges.at(from < to ? (uint64_t{from} << 32 | to) : (uint64_t{to} << 32 | from), 0u);
      // Met more than once in a direction is already not solid; keep the count from carrying over.
      const uint32_t step = from < to ? 1u : 0x10000u;
      if ((use & (step * 0xffffu)) < step * 2u) use += step;
    }
    const Vec3 pa = vertices[indices[t]].position - origin, pb = vertices[indices[t + 1]].position - origin,
               pc = vertices[indices[t + 2]].position - origin;
    volume += static_cast<double>(Vec3::dot(pa, Vec3::cross(pb, pc)));
  }
  bool any = false;
  const bool closed = edges.all([&any](uint32_t use) {
    any = true;
    return use == 0x10001u;
  });
  // Wound clockwise seen from outside, in this left-handed frame, a solid encloses a positive
  // volume.
  return any && closed && volume > 0.0;
}

}  // namespace platform
