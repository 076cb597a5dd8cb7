// Queries: closest ray hit, sphere overlap and box sweep, filtered by part layer and trigger setting.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

#include "platform/physics/sim/bullet_bridge.h"

namespace platform::sim {
namespace {

// Longest ray or sweep the engine is asked for; "no limit" means this far.
constexpr float kFarthest = 1e5f;
// Each piece is twice as long as the one before and starts 0.25 before its end: 0 to 8, 7.75 to
// 23.75, 23.5 to 55.5.
constexpr float kFirstRayPiece = 8.0f;
constexpr float kRayPieceOverlap = 0.25f;

// Coarse test, made before any shape is looked at: one part on a wanted layer lets the whole
// object through. The callbacks then check the part actually hit with partPasses.
bool objectPasses(const btCollisionObject* co, uint32_t mask, bool hitTriggers) {
  const SimObject* o = simObjectOf(co);
  if (!o || o->parts().empty()) return false;
  if (o->kind() == ObjectKind::Trigger && !hitTriggers) return false;
  for (const ShapePart& p : o->parts()) {
    if ((mask >> p.layer) & 1u) return true;
  }
  return false;
}

// A negative part index means that no part was found, and is refused.
bool partPasses(const SimObject* o, int part, uint32_t mask) {
  return part >= 0 && ((mask >> o->parts()[static_cast<size_t>(part)].layer) & 1u);
}

float maxAbs(Vec3 v) { return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z))); }

// NotKnown leaves the engine's answer standing; Miss and Hit overrule it.
enum class Exact { NotKnown, Miss, Hit };

// The engine's ray test against convex shapes is iterative and lands a few millimetres off (and
// may report a ray that passes just beside a shape); spheres and boxes have exact answers.
Exact exactRayHit(const SimObject* object, int partIndex, Vec3 origin, Vec3 d, float length, float& t, Vec3& normal) {
  const ShapePart& part = object->parts()[static_cast<size_t>(partIndex)];
  if (part.desc.kind != ShapeKind::Sphere && part.desc.kind != ShapeKind::Box) return Exact::NotKnown;
  Pose body = object->pose();
  Quat rotation = (body.rotation * part.local.rotation).normalized();
  // Must place the part as SimObject::rebuildShape does, or the exact answer would belong to a
  // shape somewhere else.
  Vec3 center = body.position + body.rotation * (part.local.position + part.local.rotation *
                                                                          Vec3::scale(part.desc.center, part.scale));
  t = -1.0f;
  if (part.desc.kind == ShapeKind::Sphere) {
    float r = std::fabs(part.desc.radius) * maxAbs(part.scale);
    Vec3 oc = origin - center;
    float b = Vec3::dot(oc, d);
    float c = Vec3::dot(oc, oc) - r * r;
    float disc = b * b - c;
    // c <= 0 means that the ray starts inside or on the sphere, which counts as a miss, as it does
    // for boxes.
    if (c <= 0.0f || disc < 0.0f) return Exact::Miss;
    // The smaller root is the entry point. From (-5, 0, 0) along +x to a unit sphere at the
    // origin: b = -5, c = 24, disc = 1, so t = 5 - 1 = 4. A sphere behind the origin gives a
    // negative t, refused at the end.
    t = -b - std::sqrt(disc);
    normal = (origin + d * t - center).normalized();
  } else {
    Vec3 half = Vec3::scale(part.desc.size, part.scale) * 0.5f;
    Quat inv = rotation.inverse();
    // In the box's own frame its faces lie at -h and +h on each axis, so each axis can be clipped
    // separately.
    Vec3 o = inv * (origin - center);
    Vec3 dir = inv * d;
    float enter = -INFINITY, leave = INFINITY;
    int axis = -1;
    for (int i = 0; i < 3; ++i) {
      float h = std::fabs(half[i]);
      // A ray parallel to these two faces either stays outside them and misses, or lies between
      // them and is not limited by this axis. Dividing would give infinities or NaN.
      if (std::fabs(dir[i]) < 1e-12f) {
        if (std::fabs(o[i]) > h) return Exact::Miss;
        continue;
      }
      float t0 = (-h - o[i]) / dir[i], t1 = (h - o[i]) / dir[i];
      if (t0 > t1) std::swap(t0, t1);
      // The ray is inside the box only once it has entered all three slabs, so the latest entry is
      // the hit and its axis names the face. From (-5, 0.5, 0) along +x with half-size 1: enter =
      // 4, leave = 6, normal -x.
      if (t0 > enter) {
        enter = t0;
        axis = i;
      }
      leave = std::min(leave, t1);
    }
    // enter > leave means that the slabs are not crossed at the same time; enter < 0 means that
    // the ray starts inside the box or the box lies behind it.
    if (axis < 0 || enter > leave || enter < 0.0f) return Exact::Miss;
    t = enter;
    Vec3 n;
    n[axis] = dir[axis] > 0.0f ? -1.0f : 1.0f;
    normal = rotation * n;
  }
  return (t >= 0.0f && t <= length) ? Exact::Hit : Exact::Miss;
}

// Keeps the nearest accepted hit of one ray piece. The fraction returned from addSingleResult
// tells the engine how much of the ray still matters, so a refused hit returns the old fraction
// and cuts nothing off.
struct ClosestRay : btCollisionWorld::RayResultCallback {
  uint32_t mask;
  bool hitTriggers;
  btVector3 from, to;
  std::optional<SimHit> hit;
  ClosestRay(uint32_t m, bool t, btVector3 f, btVector3 e) : mask(m), hitTriggers(t), from(f), to(e) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return objectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    SimObject* o = simObjectOf(r.m_collisionObject);
    // For a compound this field holds the child index, which rebuildShape keeps equal to the part
    // index. A plain convex shape comes without shape info and uses 0.
    int part = partIndex(o, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
    if (!partPasses(o, part, mask)) return m_closestHitFraction;
    const float length = (to - from).length();
    float fraction = r.m_hitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    float t = 0.0f;
    Vec3 exactNormal;
    Exact exact = exactRayHit(o, part, fromBt(from), fromBt((to - from) / length), length, t, exactNormal);
    if (exact == Exact::Miss) return m_closestHitFraction;
    if (exact == Exact::Hit) {
      // The engine counts in shares of the piece: t = 4 on a piece of length 8 is 0.5.
      fraction = t / length;
      n = toBt(exactNormal);
    }
    // Compared again because the exact distance can be greater than the engine's estimate, and an
    // earlier hit may then be nearer.
    if (fraction >= m_closestHitFraction) return m_closestHitFraction;
    m_closestHitFraction = fraction;
    m_collisionObject = r.m_collisionObject;
    SimHit h;
    h.object = o;
    h.part = part;
    h.point = fromBt(from.lerp(to, fraction));
    h.normal = fromBt(n.safeNormalize());
    h.distance = length * fraction;
    hit = h;
    return fraction;
  }
};

// Collects each part a query shape touches once, with the first point found.
struct Touching : btCollisionWorld::ContactResultCallback {
  const btCollisionObject* self;
  uint32_t mask;
  bool hitTriggers;
  std::vector<SimHit> hits;
  std::set<std::pair<const SimObject*, int>> seen;
  Touching(const btCollisionObject* s, uint32_t m, bool t) : self(s), mask(m), hitTriggers(t) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return objectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
  }
  btScalar addSingleResult(btManifoldPoint& cp, const btCollisionObjectWrapper* w0, int, int index0,
                           const btCollisionObjectWrapper* w1, int, int index1) override {
    // The engine also reports points of shapes that are near but apart: only touching counts.
    if (cp.getDistance() > 0.0f) return 0;
    // The engine may hand over the pair in either order, so the probe is recognised by its
    // address.
    bool otherIsFirst = w0->getCollisionObject() != self;
    const btCollisionObject* other = otherIsFirst ? w0->getCollisionObject() : w1->getCollisionObject();
    SimObject* o = simObjectOf(other);
    int part = partIndex(o, otherIsFirst ? index0 : index1);
    // The layer test comes first, so that a refused part is not entered in seen.
    if (!partPasses(o, part, mask) || !seen.insert({o, part}).second) return 0;
    SimHit h;
    h.object = o;
    h.part = part;
    h.point = fromBt(otherIsFirst ? cp.getPositionWorldOnA() : cp.getPositionWorldOnB());
    // Bullet's normal points from B towards A. It is flipped when the other object is A, so the
    // result points from the object found towards the probe.
    h.normal = fromBt(otherIsFirst ? -cp.m_normalWorldOnB : cp.m_normalWorldOnB);
    hits.push_back(h);
    return 0;
  }
};

struct AllSwept : btCollisionWorld::ConvexResultCallback {
  uint32_t mask;
  bool hitTriggers;
  float length;
  std::vector<SimHit> hits;
  AllSwept(uint32_t m, bool t, float l) : mask(m), hitTriggers(t), length(l) {}
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return objectPasses(static_cast<const btCollisionObject*>(proxy->m_clientObject), mask, hitTriggers);
  }
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    SimObject* o = simObjectOf(r.m_hitCollisionObject);
    int part = partIndex(o, r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0);
    if (!partPasses(o, part, mask)) return m_closestHitFraction;
    btVector3 n = normalInWorldSpace ? r.m_hitNormalLocal
                                     : r.m_hitCollisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
    SimHit h;
    h.object = o;
    h.part = part;
    h.point = fromBt(r.m_hitPointLocal);  // the engine reports this point in world space
    h.normal = fromBt(n.safeNormalize());
    h.distance = length * r.m_hitFraction;
    hits.push_back(h);
    return m_closestHitFraction;  // keep the whole path open: every hit counts
  }
};

// Negative sizes are taken as positive and zero ones are raised to 1e-4. The margin lies inside
// the box, so it shrinks with a thin one: half-sizes (1, 1, 0.01) give 0.005.
std::unique_ptr<btBoxShape> queryBox(Vec3 halfExtents) {
  Vec3 h = Vec3::max(Vec3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)),
                     Vec3(1e-4f, 1e-4f, 1e-4f));
  auto box = std::make_unique<btBoxShape>(toBt(h));
  box->setMargin(std::min(0.01f, std::min(h.x, std::min(h.y, h.z)) * 0.5f));
  return box;
}

}  // namespace

std::optional<SimHit> SimWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, uint32_t layerMask,
                                        bool hitTriggers) const {
  Vec3 d = direction.normalized();
  if (!origin.isFinite() || !d.isFinite() || d == Vec3::zero() || std::isnan(maxDistance) || maxDistance <= 0.0f) {
    return std::nullopt;
  }
  // Objects changed since the last join are out of the engine; without this the ray would pass
  // through them. The other queries do the same.
  joinWaiting();
  float length = std::min(maxDistance, kFarthest);
  // The engine tests every shape along the whole ray: cast growing pieces of it, nearest first,
  // and stop at the first piece that hits. Pieces overlap a little so that an entry at a seam
  // is not lost (a piece starting inside a shape does not see that shape).
  float start = 0.0f, piece = kFirstRayPiece;
  while (true) {
    float end = std::min(length, start + piece);
    btVector3 from = toBt(origin + d * start), to = toBt(origin + d * end);
    ClosestRay cb(layerMask, hitTriggers, from, to);
    impl_->world.rayTest(from, to, cb);
    if (cb.hit) {
      // The hit's distance counts from the start of its piece: 2 into the piece that starts at
      // 23.5 is 25.5 from the origin.
      cb.hit->distance += start;
      return cb.hit;
    }
    if (end >= length) return std::nullopt;
    // A piece is at least 8 long, far more than the overlap, so start moves forward every time and
    // the loop ends.
    start = end - kRayPieceOverlap;
    piece *= 2.0f;
  }
}

std::vector<SimHit> SimWorld::overlapSphere(Vec3 center, float radius, uint32_t layerMask, bool hitTriggers) const {
  if (!center.isFinite() || !std::isfinite(radius) || radius < 0.0f) return {};
  joinWaiting();
  // A radius of zero is allowed and acts as a test of practically a single point.
  btSphereShape sphere(std::max(radius, 1e-4f));
  // The probe is not added to the world; contactTest only compares it with the objects there.
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), toBt(center)));
  Touching cb(&probe, layerMask, hitTriggers);
  impl_->world.contactTest(&probe, cb);
  for (SimHit& h : cb.hits) h.distance = 0.0f;
  return cb.hits;
}

// Returns the parts touched at the start first, then the swept ones by rising distance. A zero
// direction or a distance of zero or less is valid and gives only the former.
std::vector<SimHit> SimWorld::boxSweep(Vec3 center, Vec3 halfExtents, const Quat& orientation, Vec3 direction,
                                       float maxDistance, uint32_t layerMask, bool hitTriggers) const {
  if (!center.isFinite() || !halfExtents.isFinite() || !orientation.isFinite() || !direction.isFinite() ||
      std::isnan(maxDistance)) {
    return {};
  }
  joinWaiting();
  Vec3 d = direction.normalized();
  auto box = queryBox(halfExtents);
  btTransform start(toBt(orientation.normalized()), toBt(center));

  // What the box overlaps where it starts: a sweep alone does not see these.
  btCollisionObject probe;
  probe.setCollisionShape(box.get());
  probe.setWorldTransform(start);
  Touching overlap(&probe, layerMask, hitTriggers);
  impl_->world.contactTest(&probe, overlap);
  std::vector<SimHit> result = overlap.hits;
  for (SimHit& h : result) {
    h.distance = 0.0f;
    // A box that already overlaps has no face it arrived at, so the normal simply opposes the
    // movement; it is zero when there is no direction.
    h.normal = -d;
  }

  float length = std::min(std::max(maxDistance, 0.0f), kFarthest);
  if (d != Vec3::zero() && length > 0.0f) {
    // Start and end share one rotation, so the box slides without turning.
    btTransform end(start.getRotation(), toBt(center + d * length));
    AllSwept swept(layerMask, hitTriggers, length);
    impl_->world.convexSweepTest(box.get(), start, end, swept, 0.0f);
    // Sorted before the duplicates are dropped: the first entry kept for a part is then its
    // nearest. Hits on one part at 5 and 3 leave only the one at 3.
    std::sort(swept.hits.begin(), swept.hits.end(),
              [](const SimHit& a, const SimHit& b) { return a.distance < b.distance; });
    for (const SimHit& h : swept.hits) {
      // Each part once: the nearest hit, and none for parts already overlapped at the start.
      bool known = std::any_of(result.begin(), result.end(),
                               [&](const SimHit& r) { return r.object == h.object && r.part == h.part; });
      if (!known) result.push_back(h);
    }
  }
  return result;
}

}  // namespace platform::sim
