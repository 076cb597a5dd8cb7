// Engine shapes from our collider descriptions, with the collider object's scale baked in.
#include <BulletCollision/CollisionShapes/btBvhTriangleMeshShape.h>
#include <BulletCollision/CollisionShapes/btConvexHullShape.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/physics/sim/bullet_bridge.h"

namespace platform::sim {
namespace {

constexpr float kMinExtent = 1e-4f;
constexpr float kDefaultMargin = 0.04f;
// Hull margins grow the hull outwards, so keep them thin.
constexpr float kHullMargin = 0.01f;
// Above this many points a hull keeps only the points farthest along a fixed set of directions.
constexpr size_t kReduceHullAbove = 16;
constexpr int kHullDirections = 64;
// Hulls thinner than this along an axis are given this thickness.
constexpr float kThinHull = 0.05f;

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }
Vec3 absScale(Vec3 s) {
  return {std::fabs(finiteOr(s.x, 1.0f)), std::fabs(finiteOr(s.y, 1.0f)), std::fabs(finiteOr(s.z, 1.0f))};
}
float maxOf(Vec3 v) { return std::max(v.x, std::max(v.y, v.z)); }

BuiltShape fallbackSphere() {
  BuiltShape b;
  b.shape = std::make_unique<btSphereShape>(0.01f);
  return b;
}

BuiltShape buildSphere(float radius, ShapeCache& cache) {
  BuiltShape b;
  b.shape = cache.get({SPHERE_SHAPE_PROXYTYPE, 0, radius}, [&] { return std::make_unique<btSphereShape>(radius); });
  return b;
}

BuiltShape buildBox(const ShapeDesc& desc, Vec3 scale, ShapeCache& cache) {
  Vec3 half = Vec3::scale(absScale(desc.size), scale) * 0.5f;
  half = Vec3::max(half, Vec3(kMinExtent, kMinExtent, kMinExtent));
  BuiltShape b;
  b.shape = cache.get({BOX_SHAPE_PROXYTYPE, 0, half.x, half.y, half.z}, [&] {
    auto box = std::make_unique<btBoxShape>(toBt(half));
    // The margin sits inside the box: it must not exceed the thinnest half-size.
    box->setMargin(std::min(kDefaultMargin, std::min(half.x, std::min(half.y, half.z)) * 0.5f));
    return box;
  });
  return b;
}

BuiltShape buildCapsule(const ShapeDesc& desc, Vec3 scale, ShapeCache& cache) {
  int axis = std::clamp(desc.axis, 0, 2);
  float along = scale[axis];
  float across = std::max(scale[(axis + 1) % 3], scale[(axis + 2) % 3]);
  float radius = std::max(kMinExtent, std::fabs(finiteOr(desc.radius, 0.5f)) * across);
  float height = std::fabs(finiteOr(desc.height, 2.0f)) * along;
  float cylinder = std::max(0.0f, height - 2.0f * radius);
  BuiltShape b;
  b.shape = cache.get({CAPSULE_SHAPE_PROXYTYPE, axis, radius, cylinder}, [&]() -> std::unique_ptr<btCollisionShape> {
    if (axis == 0) return std::make_unique<btCapsuleShapeX>(radius, cylinder);
    if (axis == 1) return std::make_unique<btCapsuleShape>(radius, cylinder);
    return std::make_unique<btCapsuleShapeZ>(radius, cylinder);
  });
  return b;
}

std::vector<btVector3> finiteScaledPoints(const std::vector<Vec3>& points, Vec3 scale) {
  std::vector<btVector3> out;
  out.reserve(points.size());
  for (Vec3 p : points) {
    if (p.isFinite()) out.push_back(toBt(Vec3::scale(p, scale)));
  }
  return out;
}

// Flat, thin or single-point hulls leave contact generation without a volume to work with: give
// them a thin one by doubling the points across each thin axis.
void thicken(std::vector<btVector3>& points) {
  btVector3 lo = points[0], hi = points[0];
  for (const btVector3& p : points) {
    lo.setMin(p);
    hi.setMax(p);
  }
  for (int axis = 0; axis < 3; ++axis) {
    if (hi[axis] - lo[axis] >= kThinHull) continue;
    size_t n = points.size();
    for (size_t i = 0; i < n; ++i) {
      btVector3 up = points[i], down = points[i];
      up[axis] += kThinHull * 0.5f;
      down[axis] -= kThinHull * 0.5f;
      points[i] = up;
      points.push_back(down);
    }
  }
}

// Directions spread evenly over the sphere (a golden-angle spiral), and the six axes so that the
// reduced hull keeps the full extent of the points.
const std::vector<btVector3>& hullDirections() {
  static const std::vector<btVector3> directions = [] {
    std::vector<btVector3> d{{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (int i = 0; i < kHullDirections; ++i) {
      float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / static_cast<float>(kHullDirections);
      float r = std::sqrt(std::max(0.0f, 1.0f - y * y));
      float a = 2.39996323f * static_cast<float>(i);
      d.emplace_back(std::cos(a) * r, y, std::sin(a) * r);
    }
    return d;
  }();
  return directions;
}

// A reduced hull: the points farthest along each direction, each once. It lies inside the full
// hull and close to it, and costs a fixed amount to build and to test contacts against.
std::vector<size_t> farthestPoints(const std::vector<btVector3>& points) {
  const std::vector<btVector3>& directions = hullDirections();
  std::vector<size_t> keep;
  keep.reserve(directions.size());
  for (const btVector3& d : directions) {
    size_t best = 0;
    float bestDot = points[0].dot(d);
    for (size_t i = 1; i < points.size(); ++i) {
      float dot = points[i].dot(d);
      if (dot > bestDot) {
        bestDot = dot;
        best = i;
      }
    }
    keep.push_back(best);
  }
  std::sort(keep.begin(), keep.end());
  keep.erase(std::unique(keep.begin(), keep.end()), keep.end());
  return keep;
}

Vec3 extentOf(const std::vector<btVector3>& points) {
  btVector3 lo = points[0], hi = points[0];
  for (const btVector3& p : points) {
    lo.setMin(p);
    hi.setMax(p);
  }
  return fromBt(hi - lo);
}

bool isThin(Vec3 extent) { return extent.x < kThinHull || extent.y < kThinHull || extent.z < kThinHull; }
bool isThin(const std::vector<btVector3>& points) { return isThin(extentOf(points)); }

// What a hull remembers of its point list, which copies of a collider share and which does not
// change once read: the finite points once each (a mesh repeats a corner for every face that
// meets there, and the repeats change nothing of the hull), and the points a reduced hull keeps
// for the last scale direction. Which points are kept depends on the direction of the scale
// only, not on its size, so an object whose scale is tweened (rebuilt every step) does not search
// again.
struct HullSource {
  std::weak_ptr<const std::vector<Vec3>> points;
  std::vector<size_t> distinct;
  bool hasChoice = false;
  Vec3 unitScale;
  std::vector<size_t> keep;  // positions in `distinct`
};
constexpr size_t kMaxRememberedHulls = 4096;

std::vector<size_t> distinctFinitePoints(const std::vector<Vec3>& points) {
  std::vector<size_t> order;
  order.reserve(points.size());
  for (size_t i = 0; i < points.size(); ++i)
    if (points[i].isFinite()) order.push_back(i);
  auto less = [&](size_t a, size_t b) {
    const Vec3 &p = points[a], &q = points[b];
    if (p.x != q.x) return p.x < q.x;
    if (p.y != q.y) return p.y < q.y;
    if (p.z != q.z) return p.z < q.z;
    return a < b;
  };
  std::sort(order.begin(), order.end(), less);
  order.erase(std::unique(order.begin(), order.end(), [&](size_t a, size_t b) { return points[a] == points[b]; }),
              order.end());
  std::sort(order.begin(), order.end());  // the first of each repeat, in the list's own order
  return order;
}

HullSource& rememberedSource(const std::shared_ptr<const std::vector<Vec3>>& source) {
  thread_local std::unordered_map<const void*, HullSource> sources;
  auto it = sources.find(source.get());
  if (it != sources.end() && it->second.points.lock() == source) return it->second;
  if (it == sources.end() && sources.size() >= kMaxRememberedHulls) sources.clear();
  HullSource& slot = sources[source.get()];
  slot = HullSource{source, distinctFinitePoints(*source), false, {}, {}};
  return slot;
}

Vec3 unitScaleOf(Vec3 s) {
  const float m = std::max(std::fabs(s.x), std::max(std::fabs(s.y), std::fabs(s.z)));
  return m > 0.0f ? s * (1.0f / m) : s;
}
bool sameDirection(Vec3 a, Vec3 b) {
  constexpr float kTolerance = 1e-5f;
  return std::fabs(a.x - b.x) <= kTolerance && std::fabs(a.y - b.y) <= kTolerance && std::fabs(a.z - b.z) <= kTolerance;
}

const std::vector<size_t>& rememberedChoice(HullSource& source, Vec3 scale, const std::vector<btVector3>& points) {
  const Vec3 unit = unitScaleOf(scale);
  if (!source.hasChoice || !sameDirection(source.unitScale, unit)) {
    source.hasChoice = true;
    source.unitScale = unit;
    source.keep = farthestPoints(points);
  }
  return source.keep;
}

void keepOnly(std::vector<btVector3>& points, const std::vector<size_t>& keep) {
  std::vector<btVector3> reduced;
  reduced.reserve(keep.size());
  for (size_t i : keep) reduced.push_back(points[i]);
  points = std::move(reduced);
}

BuiltShape buildHull(const ShapeDesc& desc, Vec3 signedScale) {
  if (!desc.hullPoints) return fallbackSphere();
  HullSource& source = rememberedSource(desc.hullPoints);
  std::vector<btVector3> points;
  points.reserve(source.distinct.size());
  for (size_t i : source.distinct) points.push_back(toBt(Vec3::scale((*desc.hullPoints)[i], signedScale)));
  if (points.empty()) return fallbackSphere();
  bool resizable = true;
  if (!isThin(points) && points.size() > kReduceHullAbove) {
    keepOnly(points, rememberedChoice(source, signedScale, points));
  } else {
    // A thickened list is not the source's points one for one: search afresh.
    resizable = !isThin(points);
    thicken(points);
    if (points.size() > kReduceHullAbove) keepOnly(points, farthestPoints(points));
  }
  auto shape = std::make_unique<btConvexHullShape>(points[0].m_floats, static_cast<int>(points.size()),
                                                   static_cast<int>(sizeof(btVector3)));
  shape->setMargin(kHullMargin);
  shape->recalcLocalAabb();
  BuiltShape b;
  b.shape = std::move(shape);
  b.resizable = resizable;
  b.bakedScale = signedScale;
  b.bakedExtent = extentOf(points);
  return b;
}

BuiltShape buildTriangles(const ShapeDesc& desc, Vec3 signedScale) {
  BuiltShape b;
  if (!desc.triangles) return b;
  b.vertices = finiteScaledPoints(desc.triangles->positions, signedScale);
  const auto& idx = desc.triangles->indices;
  // Keep only whole triangles whose corners exist (and were finite).
  if (b.vertices.size() != desc.triangles->positions.size()) return b;
  for (size_t t = 0; t + 2 < idx.size(); t += 3) {
    if (idx[t] < b.vertices.size() && idx[t + 1] < b.vertices.size() && idx[t + 2] < b.vertices.size()) {
      b.indices.push_back(static_cast<int>(idx[t]));
      b.indices.push_back(static_cast<int>(idx[t + 1]));
      b.indices.push_back(static_cast<int>(idx[t + 2]));
    }
  }
  if (b.indices.empty()) return b;
  b.meshInterface = std::make_unique<btTriangleIndexVertexArray>(
      static_cast<int>(b.indices.size() / 3), b.indices.data(), static_cast<int>(3 * sizeof(int)),
      static_cast<int>(b.vertices.size()), b.vertices[0].m_floats, static_cast<int>(sizeof(btVector3)));
  b.shape = std::make_unique<btBvhTriangleMeshShape>(b.meshInterface.get(), true, true);
  return b;
}

}  // namespace

size_t ShapeCache::Hash::operator()(const Key& k) const {
  // Sizes are compared exactly, so their bits can be hashed (+0 and -0 never occur: sizes are
  // at least kMinExtent).
  uint64_t h = static_cast<uint64_t>(k.kind * 3 + k.axis);
  for (float v : {k.a, k.b, k.c}) h = (h ^ std::bit_cast<uint32_t>(v)) * 0x9E3779B97F4A7C15ull;
  return static_cast<size_t>(h ^ (h >> 32));
}

BuiltShape buildShape(const ShapeDesc& desc, Vec3 scale, bool allowConcave, ShapeCache& cache) {
  Vec3 s = absScale(scale);
  switch (desc.kind) {
    case ShapeKind::Sphere:
      return buildSphere(std::max(kMinExtent, std::fabs(finiteOr(desc.radius, 0.5f)) * maxOf(s)), cache);
    case ShapeKind::Box:
      return buildBox(desc, s, cache);
    case ShapeKind::Capsule:
      return buildCapsule(desc, s, cache);
    case ShapeKind::ConvexHull:
      return buildHull(desc, scale.isFinite() ? scale : Vec3::one());
    case ShapeKind::TriangleMesh:
      if (allowConcave) return buildTriangles(desc, scale.isFinite() ? scale : Vec3::one());
      // Moving bodies cannot carry concave meshes: their hull stands in.
      if (desc.triangles) {
        ShapeDesc hull = desc;
        hull.kind = ShapeKind::ConvexHull;
        hull.hullPoints = std::make_shared<const std::vector<Vec3>>(desc.triangles->positions);
        return buildHull(hull, scale.isFinite() ? scale : Vec3::one());
      }
      return fallbackSphere();
  }
  return fallbackSphere();
}

bool resizeInPlace(BuiltShape& built, Vec3 scale) {
  if (!built.resizable || !built.shape || !scale.isFinite()) return false;
  const Vec3 baked = built.bakedScale;
  // One factor for all three axes: the points a reduced hull keeps depend on the scale's
  // direction, so only a change of size keeps the same hull.
  const int axis = std::fabs(baked.x) >= std::fabs(baked.y) && std::fabs(baked.x) >= std::fabs(baked.z) ? 0
                   : std::fabs(baked.y) >= std::fabs(baked.z)                                         ? 1
                                                                                                      : 2;
  if (baked[axis] == 0.0f) return false;
  const float factor = scale[axis] / baked[axis];
  if (!(factor > 0.0f) || !std::isfinite(factor)) return false;
  constexpr float kTolerance = 1e-5f;
  for (int i = 0; i < 3; ++i) {
    if (std::fabs(baked[i] * factor - scale[i]) > kTolerance * std::fabs(scale[axis])) return false;
  }
  // A hull that would come out thin is thickened when built: leave that to a rebuild.
  if (isThin(built.bakedExtent * factor)) return false;
  built.shape->setLocalScaling(btVector3(factor, factor, factor));
  return true;
}

}  // namespace platform::sim
