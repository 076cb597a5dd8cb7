// Queries and degenerate convex shapes on real simulated worlds.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/physics/sim_test_helpers.h"

using namespace platform;
using namespace platform::sim;
using namespace platform::sim::testing;

namespace {

// Bit n of a mask stands for layer n, so this clears bits 8 and 9 and leaves the rest set. It
// matches the layers 8 and 9 that the tests below give to the objects they want hidden.
constexpr uint32_t kAllButLaserAndPlayer = ~((1u << 8) | (1u << 9));

// The layer goes to the object and to its part as well. Queries filter by the part's layer, as the
// compound test below shows, so setting only the object's would leave the box on the part's
// default layer for them.
SimObject* addStaticBox(SimWorld& w, Vec3 at, Vec3 size, void* collider, uint32_t layer = 0) {
  SimObject* o = w.create(ObjectKind::Static, Pose{at, Quat::identity()}, nullptr);
  o->setLayer(layer);
  o->setParts({boxPart(size, collider, layer)});
  return o;
}

// Compares the object only, not the part or collider, so an object hit through several parts
// counts once here. Tests that care about surplus hits check the size of the result too.
bool contains(const std::vector<SimHit>& hits, const SimObject* o) {
  return std::any_of(hits.begin(), hits.end(), [&](const SimHit& h) { return h.object == o; });
}

}  // namespace

// Unit boxes stand in a row at z = 2, 4 and 6, so their near faces are at 1.5, 3.5 and 5.5. With
// layers 8 and 9 masked out the ray must go on to 5.5; with a full mask it must stop at the first
// box.
TEST(SimQueries, RayWithLaserAndPlayerMaskedOutPassesThroughThem) {
  SimWorld w;
  int laser = 0, player = 0, wall = 0;
  SimObject* l = addStaticBox(w, Vec3(0, 0, 2), Vec3::one(), &laser, 8);
  SimObject* p = addStaticBox(w, Vec3(0, 0, 4), Vec3::one(), &player, 9);
  SimObject* back = addStaticBox(w, Vec3(0, 0, 6), Vec3::one(), &wall, 0);
  auto masked = w.raycast(Vec3::zero(), Vec3::forward(), 100, kAllButLaserAndPlayer, true);
  ASSERT_TRUE(masked.has_value());
  EXPECT_EQ(masked->object, back);
  EXPECT_NEAR(masked->distance, 5.5f, 1e-3f);
  EXPECT_NEAR(masked->point.z, 5.5f, 1e-3f);
  EXPECT_NEAR(masked->normal.z, -1.0f, 1e-3f);
  auto all = w.raycast(Vec3::zero(), Vec3::forward(), 100, ~0u, true);
  ASSERT_TRUE(all.has_value());
  EXPECT_EQ(all->object, l);
  // The ray ends at z = 5, half a unit short of the wall's near face, and the two boxes it could
  // reach are masked out.
  EXPECT_FALSE(w.raycast(Vec3::zero(), Vec3::forward(), 5.0f, kAllButLaserAndPlayer, true).has_value())
      << "the wall lies beyond the maximum distance";
  (void)p;
}

// Both origins are the centre of a shape: the box spans z from -1 to 1 and the ball z from 4 to 6.
// The ray must not report the far side of its own shape either, so from the box the first hit is
// the ball's near side, 5 - 1 = 4 units away.
TEST(SimQueries, ARayDoesNotHitWhatItStartsInside) {
  SimWorld w;
  int box = 0, ball = 0, wall = 0;
  addStaticBox(w, Vec3::zero(), Vec3(2, 2, 2), &box);
  SimObject* sphere = w.create(ObjectKind::Static, Pose{Vec3(0, 0, 5), Quat::identity()}, nullptr);
  sphere->setParts({spherePart(1.0f, &ball)});
  SimObject* back = addStaticBox(w, Vec3(0, 0, 10), Vec3::one(), &wall);
  auto fromBox = w.raycast(Vec3::zero(), Vec3::forward(), 100, ~0u, true);
  ASSERT_TRUE(fromBox.has_value());
  EXPECT_EQ(fromBox->object, sphere);
  EXPECT_NEAR(fromBox->distance, 4.0f, 1e-3f);
  auto fromSphere = w.raycast(Vec3(0, 0, 5), Vec3::forward(), 100, ~0u, true);
  ASSERT_TRUE(fromSphere.has_value());
  EXPECT_EQ(fromSphere->object, back);
}

// The last argument of raycast decides whether triggers count. The trigger ball stands before the
// wall, so switching that argument alone changes which object is nearest.
TEST(SimQueries, RaysIgnoreTriggersWhenAskedAndRejectBadInput) {
  SimWorld w;
  int volume = 0, wall = 0;
  SimObject* t = w.create(ObjectKind::Trigger, Pose{Vec3(0, 0, 2), Quat::identity()}, nullptr);
  t->setParts({spherePart(0.5f, &volume)});
  SimObject* back = addStaticBox(w, Vec3(0, 0, 6), Vec3::one(), &wall);
  EXPECT_EQ(w.raycast(Vec3::zero(), Vec3::forward(), 100, ~0u, true)->object, t);
  EXPECT_EQ(w.raycast(Vec3::zero(), Vec3::forward(), 100, ~0u, false)->object, back);
  // A zero direction or a NaN origin must give an empty result even though shapes lie near the
  // origin. An infinite distance, in contrast, is valid input and still finds the wall.
  EXPECT_FALSE(w.raycast(Vec3::zero(), Vec3::zero(), 100, ~0u, true).has_value());
  EXPECT_FALSE(w.raycast(Vec3(NAN, 0, 0), Vec3::forward(), 100, ~0u, true).has_value());
  EXPECT_TRUE(w.raycast(Vec3::zero(), Vec3::forward(), INFINITY, ~0u, false).has_value());
}

// The query ball has radius 1. The near box begins at x = 1.2 - 0.5 = 0.7 and is touched, the far
// one at 2.5 is not. The masked box is as close as the near one, so only its layer can keep it
// out. No step runs before the query, so the dynamic body must be found as soon as it is added.
TEST(SimQueries, OverlapSphereFindsWhatItTouchesWithinTheMask) {
  SimWorld w;
  int a = 0, b = 0, c = 0, d = 0;
  SimObject* near = addStaticBox(w, Vec3(1.2f, 0, 0), Vec3::one(), &a);
  SimObject* far = addStaticBox(w, Vec3(3, 0, 0), Vec3::one(), &b);
  SimObject* masked = addStaticBox(w, Vec3(-1.2f, 0, 0), Vec3::one(), &c, 9);
  SimObject* body = addBody(w, ObjectKind::Dynamic, Vec3(0, 1.2f, 0), spherePart(0.5f, &d));
  auto hits = w.overlapSphere(Vec3::zero(), 1.0f, kAllButLaserAndPlayer, true);
  EXPECT_TRUE(contains(hits, near));
  EXPECT_TRUE(contains(hits, body));
  EXPECT_FALSE(contains(hits, far));
  EXPECT_FALSE(contains(hits, masked));
  EXPECT_TRUE(contains(w.overlapSphere(Vec3::zero(), 1.0f, ~0u, true), masked));
  // Exactly two hits: this also rules out the same object being reported twice.
  EXPECT_EQ(hits.size(), 2u);
}

TEST(SimQueries, OverlapAgreesWithDistancesToSpheres) {
  // Brute force reference: spheres on a grid, overlapped from many centres.
  SimWorld w;
  std::vector<int> tags(27);
  std::vector<SimObject*> spheres;
  std::vector<Vec3> centres;
  for (int i = 0; i < 27; ++i) {
    // Reads i as three base-3 digits, giving a 3 x 3 x 3 grid with spacing 2. For example i = 14
    // has digits 2, 1, 1 and lands at (4, 2, 2).
    Vec3 c(static_cast<float>(i % 3) * 2.0f, static_cast<float>((i / 3) % 3) * 2.0f, static_cast<float>(i / 9) * 2.0f);
    SimObject* o = w.create(ObjectKind::Static, Pose{c, Quat::identity()}, nullptr);
    o->setParts({spherePart(0.5f, &tags[static_cast<size_t>(i)])});
    spheres.push_back(o);
    centres.push_back(c);
  }
  for (int q = 0; q < 40; ++q) {
    // The fmod steps scatter the centres over the grid's 0 to 4 range and are the same on every
    // run. For q = 3 the centre is (2.19, 0.11, 1.23), since 4.11 wraps to 0.11, and the radius is
    // 0.3 + 0.87 = 1.17.
    Vec3 at(std::fmod(q * 0.73f, 4.0f), std::fmod(q * 1.37f, 4.0f), std::fmod(q * 0.41f, 4.0f));
    float r = 0.3f + std::fmod(q * 0.29f, 1.2f);
    auto hits = w.overlapSphere(at, r, ~0u, true);
    for (size_t i = 0; i < spheres.size(); ++i) {
      // Two balls overlap when their centres are closer than the sum of their radii, so a negative
      // gap means a hit is due.
      float gap = Vec3::distance(at, centres[i]) - (r + 0.5f);
      if (std::fabs(gap) < 1e-3f) continue;  // too close to call
      EXPECT_EQ(contains(hits, spheres[i]), gap < 0) << "query " << q << " sphere " << i;
    }
  }
}

// Unlike a ray, a box sweep does report what it starts inside, at distance 0, and the hits are
// expected nearest first.
TEST(SimQueries, BoxSweepFindsAColliderItStartsInsideAndThoseOnItsWay) {
  SimWorld w;
  int inside = 0, ahead = 0, behind = 0, aside = 0;
  SimObject* start = addStaticBox(w, Vec3(0, 0, 0), Vec3(2, 2, 2), &inside);
  SimObject* onTheWay = addStaticBox(w, Vec3(0, 0, 5), Vec3::one(), &ahead);
  SimObject* back = addStaticBox(w, Vec3(0, 0, -5), Vec3::one(), &behind);
  SimObject* side = addStaticBox(w, Vec3(5, 0, 3), Vec3::one(), &aside);
  auto hits = w.boxSweep(Vec3::zero(), Vec3(0.25f, 0.25f, 0.25f), Quat::identity(), Vec3::forward(), 10, ~0u, true);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object, start);
  EXPECT_EQ(hits[0].distance, 0.0f);
  EXPECT_EQ(hits[1].object, onTheWay);
  // The swept box's front face starts at z = 0.25 and meets the unit box's near face at z = 4.5,
  // so it travels 4.25.
  EXPECT_NEAR(hits[1].distance, 4.25f, 0.05f);
  EXPECT_FALSE(contains(hits, back));
  EXPECT_FALSE(contains(hits, side));
  // Turned by 45 degrees about y the box reaches farther sideways, but not 4.5 units.
  auto turned = w.boxSweep(Vec3::zero(), Vec3(0.25f, 0.25f, 0.25f), Quat::angleAxis(45, Vec3::up()), Vec3::forward(),
                           10, ~0u, true);
  // At 45 degrees the half width grows from 0.25 to about 0.35, still far from the side box, whose
  // nearest face is at x = 4.5. The same two hits must remain.
  EXPECT_EQ(turned.size(), 2u);
  EXPECT_TRUE(w.boxSweep(Vec3(NAN, 0, 0), Vec3::one(), Quat::identity(), Vec3::forward(), 1, ~0u, true).empty());
}

// One object carries two parts on different layers. The first, on layer 9, has its near face at z
// = 4.5; the second is shifted by 2 within the object, so its face is at 6.5. Masking layer 9 must
// hide only the first part, not the whole object.
TEST(SimQueries, CompoundPartsAreFilteredOneByOne) {
  SimWorld w;
  int low = 0, high = 0;
  SimObject* o = w.create(ObjectKind::Static, Pose{Vec3(0, 0, 5), Quat::identity()}, nullptr);
  ShapePart a = boxPart(Vec3::one(), &low, 9);
  ShapePart b = boxPart(Vec3::one(), &high, 0);
  b.local.position = Vec3(0, 0, 2);
  o->setParts({a, b});
  auto hit = w.raycast(Vec3::zero(), Vec3::forward(), 100, kAllButLaserAndPlayer, true);
  ASSERT_TRUE(hit.has_value());
  // The part number is the index in the list given to setParts, so 1 is the shifted part.
  EXPECT_EQ(hit->part, 1);
  EXPECT_NEAR(hit->distance, 6.5f, 1e-3f);
  EXPECT_EQ(w.raycast(Vec3::zero(), Vec3::forward(), 100, ~0u, true)->part, 0);
}

// Each hull is dropped in a world of its own, so one bad shape cannot disturb the next case. Every
// case must come to rest on the ground, including those with no volume, no points or a NaN among
// them.
TEST(SimShapes, DegenerateHullsLandOnTheGroundWithoutPoisoningTheWorld) {
  struct Case {
    const char* name;
    std::vector<Vec3> points;
  };
  std::vector<Case> cases = {
      {"flat square", {Vec3(-0.5f, 0, -0.5f), Vec3(0.5f, 0, -0.5f), Vec3(0.5f, 0, 0.5f), Vec3(-0.5f, 0, 0.5f)}},
      {"flat many", {}},
      {"three points", {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 0, 1)}},
      {"two points", {Vec3(0, 0, 0), Vec3(1, 0, 0)}},
      {"one point", {Vec3(0.2f, 0.1f, 0)}},
      {"duplicates", {Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(0, 0, 0), Vec3(1, 1, 1), Vec3(1, 1, 1)}},
      {"no points", {}},
      {"with NaN", {Vec3(NAN, 0, 0), Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1)}},
      {"cube", {Vec3(0, 0, 0), Vec3(1, 0, 0), Vec3(0, 1, 0), Vec3(0, 0, 1), Vec3(1, 1, 0), Vec3(1, 0, 1),
                Vec3(0, 1, 1), Vec3(1, 1, 1)}},
  };
  // Fills the "flat many" case, found by its index 1, so the order of the list above matters. All
  // 40 points have y = 0, which makes a hull with many corners but no thickness.
  for (int i = 0; i < 40; ++i) cases[1].points.push_back(Vec3(std::cos(i * 0.3f), 0, std::sin(i * 0.7f)));
  for (const Case& c : cases) {
    SimWorld w;
    int ground = 0, hull = 0, probe = 0;
    addGround(w, &ground);
    SimObject* o = addBody(w, ObjectKind::Dynamic, Vec3(0, 2, 0), hullPart(c.points, &hull));
    SimObject* other = addBody(w, ObjectKind::Dynamic, Vec3(3, 1, 0), boxPart(Vec3::one(), &probe));
    // Sideways speed sends the hull towards the box at x = 3, so a bad value in one body gets a
    // chance to reach the other through contact.
    o->setVelocity(Vec3(3, 0, 0));
    for (int s = 0; s < 150; ++s) w.step();
    Pose p = o->pose();
    EXPECT_TRUE(p.position.isFinite() && p.rotation.isFinite()) << c.name;
    // The height bounds are wide because the pose is the body's origin, and the hulls' points lie
    // differently about it: the cube's corners start at the origin, the flat square is centred on
    // it.
    EXPECT_GT(p.position.y, -0.5f) << c.name << " fell through the ground";
    EXPECT_LT(p.position.y, 1.5f) << c.name;
    EXPECT_TRUE(o->velocity().isFinite()) << c.name;
    // The neighbour and the ray check the rest of the world: a non-finite hull could spoil
    // contacts or queries of objects that are themselves sound.
    EXPECT_TRUE(other->pose().position.isFinite()) << c.name;
    EXPECT_TRUE(w.raycast(Vec3(0, 5, 0), Vec3::down(), 10, ~0u, true).has_value()) << c.name;
  }
}

TEST(SimShapes, StaticTriangleMeshCarriesBodies) {
  SimWorld w;
  int level = 0, box = 0;
  auto tri = std::make_shared<TriangleData>();
  tri->positions = {Vec3(-10, 0, -10), Vec3(10, 0, -10), Vec3(10, 0, 10), Vec3(-10, 0, 10)};
  // Only four positions exist, so indices 7, 8 and 9 are out of range and that triangle must not
  // be used or spoil the other two. Those two cover the square, wound so that (b - a) x (c - a)
  // points up, matching the upward normal checked at the end.
  tri->indices = {0, 2, 1, 0, 3, 2, 7, 8, 9};  // the last triangle refers to missing corners
  SimObject* g = w.create(ObjectKind::Static, Pose{}, nullptr);
  ShapePart p;
  p.desc.kind = ShapeKind::TriangleMesh;
  p.desc.triangles = tri;
  p.collider = &level;
  g->setParts({p});
  SimObject* b = addBody(w, ObjectKind::Dynamic, Vec3(0, 2, 0), boxPart(Vec3::one(), &box));
  for (int s = 0; s < 150; ++s) w.step();
  // A unit box at rest on y = 0 has its centre half an edge above it.
  EXPECT_NEAR(b->pose().position.y, 0.5f, 0.05f);
  auto hit = w.raycast(Vec3(3, 5, 3), Vec3::down(), 10, ~0u, true);
  ASSERT_TRUE(hit.has_value());
  EXPECT_EQ(hit->object, g);
  EXPECT_NEAR(hit->normal.y, 1.0f, 1e-3f);
}

// The layout and the rays come from fmod and trigonometric steps, so a failure names a ray that
// can be run again. The limit of 100 is well beyond the scene, so it never decides a hit.
TEST(SimQueries, ClosestRayHitAgreesWithABruteForceOverSpheres) {
  SimWorld w;
  std::vector<int> tags(30);
  std::vector<Vec3> centres;
  std::vector<float> radii;
  std::vector<SimObject*> spheres;
  for (int i = 0; i < 30; ++i) {
    float fi = static_cast<float>(i);
    Vec3 c(std::fmod(fi * 3.7f, 20.0f) - 10.0f, std::fmod(fi * 1.9f, 6.0f) - 3.0f, std::fmod(fi * 5.3f, 20.0f) - 10.0f);
    float r = 0.3f + std::fmod(fi * 0.37f, 1.2f);
    SimObject* o = w.create(ObjectKind::Static, Pose{c, Quat::identity()}, nullptr);
    o->setParts({spherePart(r, &tags[static_cast<size_t>(i)])});
    centres.push_back(c);
    radii.push_back(r);
    spheres.push_back(o);
  }
  int compared = 0;
  for (int q = 0; q < 200; ++q) {
    float fq = static_cast<float>(q);
    Vec3 origin(std::cos(fq * 0.37f) * 15.0f, std::sin(fq * 0.11f) * 2.0f, std::sin(fq * 0.37f) * 15.0f);
    Vec3 target(std::fmod(fq * 2.3f, 16.0f) - 8.0f, std::fmod(fq * 0.7f, 4.0f) - 2.0f, std::fmod(fq * 1.3f, 16.0f) - 8.0f);
    Vec3 d = (target - origin).normalized();
    // Reference: the nearest entry point of the ray into any sphere it does not start in.
    float best = INFINITY;
    int bestIndex = -1;
    for (size_t i = 0; i < centres.size(); ++i) {
      Vec3 oc = origin - centres[i];
      // Putting origin + t * d into the sphere's equation gives t * t + 2 * b * t + c = 0, as d
      // has unit length. Here c is negative when the origin is inside, and a negative disc means
      // that the line misses.
      float b = Vec3::dot(oc, d);
      float c = Vec3::dot(oc, oc) - radii[i] * radii[i];
      float disc = b * b - c;
      if (c <= 0.0f || disc < 0.0f) continue;
      // The smaller root is where the ray enters. With the origin outside, both roots have the
      // same sign, so a negative one means that the sphere lies behind the ray.
      float t = -b - std::sqrt(disc);
      if (t >= 0.0f && t < best) {
        best = t;
        bestIndex = static_cast<int>(i);
      }
    }
    auto hit = w.raycast(origin, d, 100.0f, ~0u, true);
    // Fails on a hit the reference denies as well as on a missing one. Past this line a hit
    // implies that bestIndex is valid, which the indexing below relies on.
    ASSERT_EQ(hit.has_value(), bestIndex >= 0) << "ray " << q << " hit at " << (hit ? hit->distance : -1.0f) << " part of "
                                                << (hit ? std::find(spheres.begin(), spheres.end(), hit->object) - spheres.begin() : -1);
    if (!hit) continue;
    ++compared;
    // The tolerance grows with distance, as float error does: 2e-4 at 1 unit, 2e-3 at 19.
    EXPECT_NEAR(hit->distance, best, 1e-4f * (1.0f + best)) << "ray " << q;
    EXPECT_EQ(hit->object, spheres[static_cast<size_t>(bestIndex)]) << "ray " << q;
    Vec3 outward = (hit->point - centres[static_cast<size_t>(bestIndex)]).normalized();
    // The normal must point out of the sphere, within about 0.8 degrees of the line from its
    // centre.
    EXPECT_GT(Vec3::dot(outward, hit->normal), 0.9999f) << "ray " << q;
  }
  // Rays that miss prove little, so enough of the 200 must have hit something.
  EXPECT_GT(compared, 40);
}

TEST(SimShapes, AHullOfManyPointsIsReducedCloseToItsPointsAndKeepsTheirExtent) {
  // 600 points on a ball of radius 0.5: rays towards the centre meet the reduced hull a little
  // inside the ball (never outside it beyond the hull's thin margin), and the extremes along the
  // axes stay where the points are.
  std::vector<Vec3> points;
  for (int i = 0; i < 600; ++i) {
    // Equal steps in y give equal areas on a sphere, so the points spread evenly. The 0.5 keeps
    // them off the poles: y runs from about 0.998 down to -0.998. The root then gives the ring's
    // radius at that height.
    float y = 1.0f - 2.0f * (static_cast<float>(i) + 0.5f) / 600.0f;
    float r = std::sqrt(1.0f - y * y), a = 0.7f + 2.39996f * static_cast<float>(i);
    points.push_back(Vec3(std::cos(a) * r, y, std::sin(a) * r) * 0.5f);
  }
  for (Vec3 axis : {Vec3::right(), Vec3::left(), Vec3::up(), Vec3::down(), Vec3::forward(), Vec3::back()}) {
    points.push_back(axis * 0.5f);  // the exact extreme along each axis
  }
  SimWorld w;
  int hull = 0;
  SimObject* o = w.create(ObjectKind::Static, Pose{}, nullptr);
  o->setParts({hullPart(points, &hull)});
  float worst = 0.0f, total = 0.0f;
  const int rays = 200;
  for (int i = 0; i < rays; ++i) {
    float fi = static_cast<float>(i);
    Vec3 d = Vec3(std::cos(fi * 1.3f) * std::sin(fi * 0.7f + 0.3f), std::cos(fi * 0.7f + 0.3f),
                  std::sin(fi * 1.3f) * std::sin(fi * 0.7f + 0.3f)).normalized();
    auto hit = w.raycast(d * 3.0f, -d, 5.0f, ~0u, true);
    ASSERT_TRUE(hit.has_value()) << "ray " << i;
    // The ray starts 3 units out and aims at the centre, so what remains of the 3 is the hull's
    // radius there. A distance of 2.51 means 0.49, a dent of 0.01.
    float surface = 3.0f - hit->distance;  // the hull's radius along d
    EXPECT_LT(surface, 0.5f + 0.015f) << "ray " << i;
    worst = std::max(worst, 0.5f - surface);
    // The sum is signed, so bulges cancel dents. The mean checks that the hull is not too small or
    // too large overall, while worst bounds the single deepest dent.
    total += 0.5f - surface;
  }
  EXPECT_LT(worst, 0.025f);
  EXPECT_LT(std::fabs(total / rays), 0.01f);
  for (Vec3 axis : {Vec3::right(), Vec3::up(), Vec3::forward()}) {
    auto hit = w.raycast(axis * 3.0f, -axis, 5.0f, ~0u, true);
    ASSERT_TRUE(hit.has_value());
    EXPECT_NEAR(3.0f - hit->distance, 0.5f, 0.015f);
  }
}

TEST(SimShapes, AlikeCollidersKeepTheirOwnSizeWhenOneIsRescaledOrAllAreGone) {
  // Boxes, spheres and capsules of one size may share their engine shape: a change to one of
  // them must not reach the others, and the size must still be right once every user was gone.
  struct Case {
    const char* name;
    ShapeKind kind;
  };
  for (const Case& c : {Case{"box", ShapeKind::Box}, Case{"sphere", ShapeKind::Sphere}, Case{"capsule", ShapeKind::Capsule}}) {
    SimWorld w;
    std::array<int, 4> tags{};
    // Fills in the fields of all three kinds at once, so only the kind differs. Each shape reaches
    // 0.5 above its centre at scale 1; the capsule's height equals twice its radius, so it has no
    // straight section.
    auto part = [&](int tag, float scale) {
      ShapePart p = boxPart(Vec3::one(), &tags[static_cast<size_t>(tag)]);
      p.desc.kind = c.kind;
      p.desc.radius = 0.5f;
      p.desc.height = 1.0f;
      p.scale = Vec3(scale, scale, scale);
      return p;
    };
    auto topAt = [&](float x) {
      auto hit = w.raycast(Vec3(x, 10, 0), Vec3::down(), 20, ~0u, true);
      // A miss gives a height that no check accepts, so it shows up as a failed expectation.
      return hit ? hit->point.y : -100.0f;
    };
    std::vector<SimObject*> alike;
    for (int i = 0; i < 3; ++i) {
      alike.push_back(w.create(ObjectKind::Static, Pose{Vec3(static_cast<float>(i) * 4.0f, 0, 0), Quat::identity()}, nullptr));
      alike.back()->setParts({part(i, 1.0f)});
    }
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(topAt(static_cast<float>(i) * 4.0f), 0.5f, 1e-3f) << c.name;
    // Doubles the middle shape only: its top must rise to 1.0. It then spans x from 3 to 5, clear
    // of the rays down at 0 and 8, so any change seen there comes from the neighbours themselves.
    alike[1]->setParts({part(1, 2.0f)});
    EXPECT_NEAR(topAt(0.0f), 0.5f, 1e-3f) << c.name;
    EXPECT_NEAR(topAt(4.0f), 1.0f, 1e-3f) << c.name;
    EXPECT_NEAR(topAt(8.0f), 0.5f, 1e-3f) << c.name;
    // Removes every user of the size before it is asked for again. The pointers in alike must not
    // be used after this.
    for (SimObject* o : alike) w.destroy(o);
    SimObject* again = w.create(ObjectKind::Static, Pose{Vec3(0, 0, 0), Quat::identity()}, nullptr);
    again->setParts({part(3, 1.0f)});
    EXPECT_NEAR(topAt(0.0f), 0.5f, 1e-3f) << c.name;
    // The new object stands where the first one stood, so this also shows that the destroyed one
    // no longer answers rays.
    EXPECT_EQ(w.raycast(Vec3(0, 10, 0), Vec3::down(), 20, ~0u, true)->object, again) << c.name;
  }
}

TEST(SimShapes, AHullRebuiltAtAScaledSizeMatchesOneBuiltFreshAtThatSize) {
  // A shrinking object rebuilds its hull at every size, reusing the points chosen at an earlier
  // size: the rebuilt hull has the new size and matches a fresh build at that size up to the
  // reduction's own accuracy (points near a tie may be chosen differently).
  std::vector<Vec3> points;
  for (int i = 0; i < 300; ++i) {
    float fi = static_cast<float>(i);
    points.push_back(Vec3(std::sin(fi * 1.7f), std::cos(fi * 0.9f), std::sin(fi * 2.3f + 1.0f)));
  }
  // Unequal factors, so that a scale applied to the wrong axis or only as one number would show.
  const Vec3 shape(3.0f, 1.0f, 2.0f);
  SimWorld w;
  int rescaled = 0, fresh = 0;
  ShapePart part = hullPart(points, &rescaled);
  SimObject* a = w.create(ObjectKind::Static, Pose{}, nullptr);
  for (float k : {1.0f, 0.8f, 0.55f}) {
    part.scale = shape * k;
    a->setParts({part});
    w.raycast(Vec3(0, 10, 0), Vec3::down(), 20.0f, ~0u, true);  // joins with the shape of this size
  }
  ShapePart reference = hullPart(points, &fresh);
  reference.scale = shape * 0.55f;
  // The reference stands 100 units away, beyond the reach of the 10 unit rays cast at the other
  // hull. Both get the same rays relative to their centres, so the distances can be compared
  // directly.
  SimObject* b = w.create(ObjectKind::Static, Pose{Vec3(100, 0, 0), Quat::identity()}, nullptr);
  b->setParts({reference});
  // Points lie within -1 to 1, so the longest side is at most 2 * 3 * 0.55 = 3.3 and the allowance
  // is 0.0825. A hull left at the 0.8 size would be off by far more, about 0.75 along x.
  const float accuracy = 0.025f * 2.0f * 3.0f * 0.55f;  // 2.5% of the largest extent
  int same = 0;
  for (int i = 0; i < 100; ++i) {
    float fi = static_cast<float>(i);
    Vec3 d = Vec3(std::cos(fi * 1.3f) * std::sin(fi * 0.7f + 0.3f), std::cos(fi * 0.7f + 0.3f),
                  std::sin(fi * 1.3f) * std::sin(fi * 0.7f + 0.3f)).normalized();
    auto hitA = w.raycast(d * 5.0f, -d, 10.0f, ~0u, true);
    auto hitB = w.raycast(Vec3(100, 0, 0) + d * 5.0f, -d, 10.0f, ~0u, true);
    ASSERT_TRUE(hitA && hitB) << "ray " << i;
    EXPECT_NEAR(hitA->distance, hitB->distance, accuracy) << "ray " << i;
    same += std::fabs(hitA->distance - hitB->distance) < 1e-3f;  // the hull ray test iterates
  }
  // The allowance above would let a hull pass that is slightly off everywhere, so at least 80 of
  // the 100 rays must also agree almost exactly.
  EXPECT_GE(same, 80);
}
