// Sphere overlaps and the box sweep's start overlap against brute-force distances, for every
// collider kind at random poses: what the query reports must really touch the query shape.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "platform/physics/reference_geometry.h"
#include "platform/physics/sim_test_helpers.h"

using namespace platform;
using namespace platform::sim;
using namespace platform::sim::testing;

namespace {

// Cases closer than this to touching are not judged: hull margins and the engine's iterations
// may land on either side.
constexpr float kTooCloseToCall = 0.02f;
// The engine tests overlaps with box edges and corners rounded by the boxes' margins (up to
// 4 cm here), so a box must overlap this much deeper to be certain of a hit.
constexpr float kSurelyDeep = 0.05f;
// The reach at which the engine keeps contact points of shapes that do not touch.
constexpr float kNearMiss = 0.07f;

struct Subject {
  std::string name;
  SimObject* object = nullptr;
  Vec3 inside;  // a point of the collider (on its surface for a mesh)
  std::function<float(Vec3)> distanceTo;
  // Whether the box of this centre, orientation and half size overlaps the collider.
  std::function<bool(Vec3, const Quat&, Vec3)> overlapsBox;
};

Subject makeSubject(SimWorld& w, int kind, TestRandom& r, void* tag) {
  Subject s;
  Vec3 c = r.inBox(2.0f);
  Quat q = r.rotation();
  ShapePart part;
  part.collider = tag;
  s.inside = c;
  switch (kind) {
    case 0: {
      float radius = r.range(0.2f, 1.0f);
      s.name = "sphere";
      part = spherePart(radius, tag);
      s.distanceTo = [=](Vec3 p) { return std::max(Vec3::distance(p, c) - radius, 0.0f); };
      s.overlapsBox = [=](Vec3 at, const Quat& rot, Vec3 half) { return pointBoxDistance(c, at, rot, half) < radius; };
      break;
    }
    case 1: {
      Vec3 size(r.range(0.3f, 2.0f), r.range(0.3f, 2.0f), r.range(0.3f, 2.0f));
      s.name = "box";
      part = boxPart(size, tag);
      s.distanceTo = [=](Vec3 p) { return pointBoxDistance(p, c, q, size * 0.5f); };
      s.overlapsBox = [=](Vec3 at, const Quat& rot, Vec3 half) {
        return polytopesOverlap(boxPolytope(c, q, size * 0.5f), boxPolytope(at, rot, half));
      };
      break;
    }
    case 2: {
      float radius = r.range(0.15f, 0.5f);
      float height = 2.0f * radius + r.range(0.0f, 1.5f);
      int axis = r.below(3);
      s.name = "capsule";
      part.desc.kind = ShapeKind::Capsule;
      part.desc.radius = radius;
      part.desc.height = height;
      part.desc.axis = axis;
      Vec3 along;
      along[axis] = height * 0.5f - radius;
      Vec3 a = c + q * along, b = c - q * along;
      s.distanceTo = [=](Vec3 p) { return std::max(pointSegmentDistance(p, a, b) - radius, 0.0f); };
      s.overlapsBox = [=](Vec3 at, const Quat& rot, Vec3 half) { return segmentBoxDistance(a, b, at, rot, half) < radius; };
      break;
    }
    case 3: {
      // A tetrahedron of some volume, thick along every axis.
      std::vector<Vec3> local;
      while (true) {
        local = {r.inBox(0.8f), r.inBox(0.8f), r.inBox(0.8f), r.inBox(0.8f)};
        Vec3 lo = local[0], hi = local[0];
        for (Vec3 v : local) {
          lo = Vec3::min(lo, v);
          hi = Vec3::max(hi, v);
        }
        float volume = std::fabs(Vec3::dot(Vec3::cross(local[1] - local[0], local[2] - local[0]), local[3] - local[0])) / 6.0f;
        Vec3 extent = hi - lo;
        if (volume > 0.03f && std::min(extent.x, std::min(extent.y, extent.z)) > 0.3f) break;
      }
      std::vector<Vec3> world;
      Vec3 centroid;
      for (Vec3 v : local) {
        world.push_back(c + q * v);
        centroid += (c + q * v) * 0.25f;
      }
      s.name = "convex hull";
      part = hullPart(local, tag);
      s.inside = centroid;
      s.distanceTo = [=](Vec3 p) { return pointTetrahedronDistance(p, world); };
      s.overlapsBox = [=](Vec3 at, const Quat& rot, Vec3 half) {
        return polytopesOverlap(tetrahedronPolytope(world), boxPolytope(at, rot, half));
      };
      break;
    }
    default: {
      auto tri = std::make_shared<TriangleData>();
      std::vector<Vec3> world;
      while (tri->positions.size() < 18) {
        Vec3 a = r.inBox(1.2f), b = r.inBox(1.2f), d = r.inBox(1.2f);
        if (Vec3::cross(b - a, d - a).magnitude() < 0.3f) continue;
        for (Vec3 v : {a, b, d}) {
          tri->indices.push_back(static_cast<uint32_t>(tri->positions.size()));
          tri->positions.push_back(v);
          world.push_back(c + q * v);
        }
      }
      s.name = "static mesh";
      part.desc.kind = ShapeKind::TriangleMesh;
      part.desc.triangles = tri;
      s.inside = (world[0] + world[1] + world[2]) / 3.0f;
      s.distanceTo = [=](Vec3 p) {
        float best = INFINITY;
        for (size_t i = 0; i + 2 < world.size(); i += 3)
          best = std::min(best, pointTriangleDistance(p, world[i], world[i + 1], world[i + 2]));
        return best;
      };
      s.overlapsBox = [=](Vec3 at, const Quat& rot, Vec3 half) {
        Polytope box = boxPolytope(at, rot, half);
        for (size_t i = 0; i + 2 < world.size(); i += 3) {
          if (polytopesOverlap(trianglePolytope(world[i], world[i + 1], world[i + 2]), box)) return true;
        }
        return false;
      };
      break;
    }
  }
  s.object = w.create(ObjectKind::Static, Pose{c, q}, nullptr);
  s.object->setParts({part});
  return s;
}

bool found(const std::vector<SimHit>& hits, const SimObject* o) {
  return std::any_of(hits.begin(), hits.end(), [&](const SimHit& h) { return h.object == o; });
}

const char* const kKinds[] = {"sphere", "box", "capsule", "convex hull", "static mesh"};

struct Tally {
  int judged = 0;      // queries whose answer was checked
  int nearMisses = 0;  // of those, colliders just out of reach, where the engine keeps points
};

// Runs `query(world, subject, random, tally)` 25 times on each of 20 random colliders of every
// kind, and checks that enough answers were judged, near misses among them.
template <class Query>
void onRandomColliders(uint32_t seed, Query query) {
  for (int kind = 0; kind < 5; ++kind) {
    Tally tally;
    for (int round = 0; round < 20; ++round) {
      SimWorld w;
      int tag = 0;
      TestRandom r(seed + static_cast<uint32_t>(kind * 1000 + round));
      Subject s = makeSubject(w, kind, r, &tag);
      s.name += " " + std::to_string(round);
      for (int q = 0; q < 25; ++q) query(w, s, r, tally);
    }
    EXPECT_GT(tally.judged, 200) << kKinds[kind];
    EXPECT_GT(tally.nearMisses, 20) << kKinds[kind] << ": too few queries just short of the collider";
  }
}

}  // namespace

TEST(SimQueryDistances, SphereOverlapReportsExactlyTheCollidersWithinItsRadius) {
  onRandomColliders(0, [](SimWorld& w, const Subject& s, TestRandom& r, Tally& tally) {
    Vec3 at = s.inside + r.direction() * r.range(0.0f, 2.5f);
    float d = s.distanceTo(at);
    float gap = r.range(-0.25f, 0.25f);  // the collider's distance beyond the radius
    float radius = d - gap;
    if (radius <= 0.01f || (d > 0.0f && std::fabs(gap) < kTooCloseToCall)) return;
    bool expected = d < radius;
    ++tally.judged;
    if (!expected && gap < kNearMiss) ++tally.nearMisses;
    EXPECT_EQ(found(w.overlapSphere(at, radius, ~0u, true), s.object), expected)
        << s.name << ": distance " << d << ", radius " << radius;
  });
}

TEST(SimQueryDistances, BoxSweepStartsInsideExactlyTheCollidersItOverlaps) {
  onRandomColliders(500, [](SimWorld& w, const Subject& s, TestRandom& r, Tally& tally) {
    Vec3 half(r.range(0.1f, 0.6f), r.range(0.1f, 0.6f), r.range(0.1f, 0.6f));  // more than kSurelyDeep
    Quat rot = r.rotation();
    Vec3 dir = r.direction();
    // Where along dir the box stops overlapping the collider, then a little before or after.
    float lo = 0.0f, hi = 8.0f;
    if (!s.overlapsBox(s.inside + dir * lo, rot, half) || s.overlapsBox(s.inside + dir * hi, rot, half)) return;
    for (int i = 0; i < 30; ++i) {
      float mid = (lo + hi) * 0.5f;
      (s.overlapsBox(s.inside + dir * mid, rot, half) ? lo : hi) = mid;
    }
    Vec3 at = s.inside + dir * (lo + r.range(-0.25f, 0.25f));
    bool apart = !s.overlapsBox(at, rot, half + Vec3::one() * kTooCloseToCall);
    bool deep = s.overlapsBox(at, rot, half - Vec3::one() * kSurelyDeep);
    if (!apart && !deep) return;
    ++tally.judged;
    if (apart && s.overlapsBox(at, rot, half + Vec3::one() * kNearMiss)) ++tally.nearMisses;
    EXPECT_EQ(found(w.boxSweep(at, half, rot, dir, 0.0f, ~0u, true), s.object), deep) << s.name;
  });
}
