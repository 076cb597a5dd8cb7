/*
 * Builds a repeatable city out of primitive shapes and records a box for each tree, building and
 * car. buildCityBlock makes the objects through place() and collects the boxes; segmentHitsAny
 * then tells whether a line, such as one from a ground point towards the sun, is blocked by one of
 * them. The boxes are plain copies, so moving an object afterwards leaves its box behind. Ground,
 * streets, stripes and pavements get no box.
 */
#include "screenshot/render/city_block.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/material.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_meshes.h"

namespace screenshots {

namespace {
using platform::Color;
using platform::PrimitiveType;
using platform::Vec3;

platform::MaterialPtr material(const char* name, Color color) {
  auto m = std::make_shared<platform::Material>();
  m->name = name;
  m->color = color;
  return m;
}

// `centre` is the middle of the shape, not its foot, so callers raise a cube by half its height to
// stand it on something. A cube's mesh is one unit wide, which makes its scale its size.
platform::SceneObject& place(platform::World& world, const std::string& name, PrimitiveType shape, Vec3 centre,
                             Vec3 scale, const platform::MaterialPtr& look) {
  platform::SceneObject& o = world.createObject(name);
  o.transform().setPosition(centre);
  o.transform().setLocalScale(scale);
  o.addComponent<platform::MeshFilter>().setSharedMesh(platform::sharedPrimitiveMesh(shape));
  o.addComponent<platform::MeshRenderer>().setSharedMaterial(look);
  return o;
}
}  // namespace

// A segment that starts inside a box or only touches it counts as a hit, and an empty list gives
// false.
bool segmentHitsAny(Vec3 a, Vec3 b, const std::vector<platform::Bounds>& boxes) {
  for (const platform::Bounds& box : boxes) {
    // Slab test on the segment a + t (b - a), t in [0, 1].
    float t0 = 0.0f, t1 = 1.0f;
    bool hit = true;
    for (int axis = 0; axis < 3 && hit; ++axis) {
      const float d = b[axis] - a[axis];
      const float lo = box.min()[axis], hi = box.max()[axis];
      // The segment runs along this slab, so dividing by d would blow up. It either lies between
      // the two faces for its whole length, leaving t0 and t1 as they are, or misses the box.
      if (std::fabs(d) < 1e-9f) {
        hit = a[axis] >= lo && a[axis] <= hi;
        continue;
      }
      // These are the values of t where the segment meets the two faces. From 0 to 10 with a box
      // from 4 to 6 they are 0.4 and 0.6; if another axis gives 0.7 to 0.9, t0 = 0.7 exceeds t1 =
      // 0.6 and the box is missed. A segment running backwards meets the far face first, hence the
      // swap.
      float n = (lo - a[axis]) / d, f = (hi - a[axis]) / d;
      if (n > f) std::swap(n, f);
      t0 = std::max(t0, n);
      t1 = std::min(t1, f);
      hit = t0 <= t1;
    }
    if (hit) return true;
  }
  return false;
}

CityBlock buildCityBlock(platform::World& world) {
  CityBlock city;
  const auto grass = material("Grass", {0.36f, 0.55f, 0.30f});
  const auto asphalt = material("Asphalt", {0.22f, 0.23f, 0.25f});
  const auto pavement = material("Pavement", {0.62f, 0.60f, 0.56f});
  const auto stripe = material("Stripe", {0.92f, 0.88f, 0.70f});
  const auto roof = material("Roof", {0.35f, 0.34f, 0.36f});
  const Color walls[] = {{0.86f, 0.78f, 0.62f}, {0.74f, 0.42f, 0.32f}, {0.55f, 0.62f, 0.72f},
                         {0.90f, 0.88f, 0.84f}, {0.62f, 0.55f, 0.48f}};
  const Color paints[] = {{0.80f, 0.12f, 0.10f}, {0.15f, 0.35f, 0.75f}, {0.95f, 0.80f, 0.15f}, {0.20f, 0.20f, 0.22f}};
  std::vector<platform::MaterialPtr> wallLooks, carLooks;
  for (Color c : walls) wallLooks.push_back(material("Wall", c));
  for (Color c : paints) carLooks.push_back(material("Car", c));

  // Far wider than the view, so its edge is lost in the fog.
  place(world, "Ground", PrimitiveType::Plane, {0, 0, 0}, {120, 1, 120}, grass);
  // Cells of 20 x 20 with streets 8 wide between them, on a 3 x 3 grid.
  constexpr float kCell = 20.0f, kStreet = 8.0f, kPitch = kCell + kStreet;
  for (int i = -2; i <= 1; ++i) {
    // Gives street centres at -42, -14, 14 and 42. The street at 14 covers 10 to 18, exactly the
    // gap between the middle cell's edge at 10 and the next cell's at 18.
    const float at = (static_cast<float>(i) + 0.5f) * kPitch;
    place(world, "Street", PrimitiveType::Cube, {at, 0.02f, 0}, {kStreet, 0.04f, 4 * kPitch}, asphalt);
    place(world, "Street", PrimitiveType::Cube, {0, 0.02f, at}, {4 * kPitch, 0.04f, kStreet}, asphalt);
    for (int k = -6; k <= 6; ++k) {
      const float along = static_cast<float>(k) * 8.0f;
      // The stripe's underside is at 0.04, level with the top of the asphalt, so it shows above
      // it.
      place(world, "Stripe", PrimitiveType::Cube, {at, 0.05f, along}, {0.3f, 0.02f, 3.0f}, stripe);
      place(world, "Stripe", PrimitiveType::Cube, {along, 0.05f, at}, {3.0f, 0.02f, 0.3f}, stripe);
    }
  }
  uint32_t seed = 0;
  const auto next = [&seed](int n) {
    // The fixed start and the defined wrap-around of unsigned numbers give the same city on each
    // run. The low bits of such a generator repeat quickly, so eight are dropped. The first call
    // makes 12345, shifted to 48, and 48 % 5 = 3, so the first building is 5 + 3 * 4 = 17 high. An
    // added or moved call changes everything built after it.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  for (int cx = -1; cx <= 1; ++cx)
    for (int cz = -1; cz <= 1; ++cz) {
      const Vec3 centre{static_cast<float>(cx) * kPitch, 0, static_cast<float>(cz) * kPitch};
      if (cx == 0 && cz == 0) {
        // The park: open grass with a few trees at its far edge.
        city.park = platform::Bounds(centre, {kCell, 0, kCell});
        for (int t = 0; t < 4; ++t) {
          const Vec3 foot = centre + Vec3{-7.0f + 4.5f * static_cast<float>(t), 0, 7.5f};
          place(world, "Trunk", PrimitiveType::Cylinder, foot + Vec3{0, 1.0f, 0}, {0.4f, 1.0f, 0.4f},
                material("Bark", {0.40f, 0.28f, 0.18f}));
          place(world, "Crown", PrimitiveType::Sphere, foot + Vec3{0, 3.0f, 0}, {2.6f, 2.6f, 2.6f},
                material("Leaves", {0.22f, 0.48f, 0.20f}));
          // One box from the ground to 4.4 covers trunk and crown at the crown's full width. The
          // trees stand within city.park, so a point in the park can still be in shadow.
          city.buildings.push_back(platform::Bounds(foot + Vec3{0, 2.2f, 0}, {2.6f, 4.4f, 2.6f}));
        }
        continue;
      }
      place(world, "Pavement", PrimitiveType::Cube, centre + Vec3{0, 0.1f, 0}, {kCell, 0.2f, kCell}, pavement);
      // Four buildings a cell, one per quarter.
      for (int q = 0; q < 4; ++q) {
        // Bit 0 of q picks the side in x and bit 1 the side in z, so q = 2 stands at (-4.5, 4.5).
        // At the greatest width of 8, a building reaches from 0.5 to 8.5 off the cell's centre and
        // stays clear of its neighbours and the pavement's edge.
        const Vec3 foot = centre + Vec3{q & 1 ? 4.5f : -4.5f, 0.2f, q & 2 ? 4.5f : -4.5f};
        const float height = 5.0f + static_cast<float>(next(5)) * 4.0f + (cx == -1 && cz == 0 && q == 1 ? 8.0f : 0.0f);
        const float width = 7.0f + static_cast<float>(next(2));
        const Vec3 size{width, height, width};
        place(world, "Building", PrimitiveType::Cube, foot + Vec3{0, height * 0.5f, 0}, size,
              wallLooks[static_cast<size_t>(next(5))]);
        place(world, "Roof", PrimitiveType::Cube, foot + Vec3{0, height + 0.15f, 0}, {width + 0.4f, 0.3f, width + 0.4f},
              roof);
        place(world, "Vent", PrimitiveType::Cube, foot + Vec3{1.2f, height + 0.8f, -1.0f}, {1.5f, 1.0f, 1.2f}, roof);
        // The box starts at the building's foot and ends one unit above its walls, and takes the
        // roof's width, which is 0.4 more than the walls'.
        city.buildings.push_back(platform::Bounds(foot + Vec3{0, height * 0.5f + 0.5f, 0}, {width + 0.4f, height + 1.0f, width + 0.4f}));
      }
    }
  // Parked cars along the streets around the park.
  for (int k = 0; k < 8; ++k) {
    const float along = -10.0f + static_cast<float>(k) * 3.0f;
    // Odd cars line the street at z = -14 and even ones the street at x = 14, each 2.5 off its
    // middle. Car 0 stands at (16.5, 0.7, -10) and car 1 at (-7, 0.7, -16.5).
    const Vec3 at = k % 2 ? Vec3{along, 0.7f, -kPitch * 0.5f - 2.5f} : Vec3{kPitch * 0.5f + 2.5f, 0.7f, along};
    const Vec3 size = k % 2 ? Vec3{2.2f, 1.1f, 1.2f} : Vec3{1.2f, 1.1f, 2.2f};
    place(world, "Car", PrimitiveType::Cube, at, size, carLooks[static_cast<size_t>(k) % carLooks.size()]);
    city.buildings.push_back(platform::Bounds(at, size));
  }

  platform::SceneObject& eye = world.createObject("Main Camera");
  eye.tag = "MainCamera";
  auto& camera = eye.addComponent<platform::Camera>();
  camera.fieldOfView = 50.0f;
  // The sun comes from behind the camera's left, so shadows fall to the right and away.
  eye.transform().setPosition({-8, 40, -62});
  // Aimed after the position is set, because the direction is worked out from where the camera
  // stands.
  eye.transform().lookAt({2, 0, 2});
  return city;
}

}  // namespace screenshots
