// Pictures drawn by the GL backend in a window: the fracture demonstration, a city block with
// shadows, the cut-plane highlight and a render target read back. Their PNGs stay in the build
// tree (tests/screenshots/).
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_filter.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/primitive_meshes.h"
#include "screenshot/render/city_block.h"
#include "screenshot/render/screen_fixture.h"

namespace screenshots {
namespace {
using platform::Color;
using platform::Vec3;

bool near(Rgb got, Rgb want, int tolerance) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

Rgb bytes(Color c) {
  auto to = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return {to(c.r), to(c.g), to(c.b)};
}

platform::SceneObject& box(platform::World& world, const char* name, Vec3 at, Vec3 size, platform::MaterialPtr look) {
  platform::SceneObject& o = world.createObject(name);
  o.transform().setPosition(at);
  o.transform().setLocalScale(size);
  o.addComponent<platform::MeshFilter>().setSharedMesh(platform::sharedPrimitiveMesh(platform::PrimitiveType::Cube));
  o.addComponent<platform::MeshRenderer>().setSharedMaterial(std::move(look));
  return o;
}

platform::MaterialPtr look(const char* name, Color color, bool unlit = false) {
  auto m = std::make_shared<platform::Material>();
  m->name = name;
  m->color = color;
  m->unlit = unlit;
  return m;
}

using Screenshot = ScreenTest;

TEST_F(Screenshot, FractureDemonstrationDrawsItsObjectsUnderTheSky) {
  platform::World world;
  ASSERT_TRUE(world.loadScene("fracture_demo"));
  const Picture p = run(world, 40);
  ASSERT_FALSE(p.bytes.empty());
  save(p, "fracture_demo");
  // The top rows are sky (blue above the rest), the middle holds many colours.
  const Rgb sky = p.at(p.width / 2, p.height - 2);
  EXPECT_GT(sky.b, sky.r + 40);
  std::set<int> colours;
  for (int y = p.height / 4; y < p.height * 3 / 4; y += 3)
    for (int x = 0; x < p.width; x += 3) {
      const Rgb c = p.at(x, y);
      colours.insert((c.r / 8) << 10 | (c.g / 8) << 5 | (c.b / 8));
    }
  EXPECT_GT(colours.size(), 40u);
}

TEST_F(Screenshot, CityBlockHasShadowsDarkerThanTheLitGroundBesideThem) {
  platform::World world;
  const CityBlock city = buildCityBlock(world);
  const Picture p = run(world);
  ASSERT_FALSE(p.bytes.empty());
  save(p, "city_block");
  const Vec3 toLight = -world.service<platform::Renderer>().lighting().direction.normalized();
  const Vec3 eye = world.find("Main Camera")->transform().position();
  // Along a street, by brute force against the boxes: which points are in shadow, and seen.
  struct Sample {
    Vec3 point;
    bool shadow;
  };
  std::vector<Sample> line;
  for (float z = -40.0f; z <= 40.0f; z += 0.25f) {
    const Vec3 point{-12.5f, 0.045f, z};
    if (segmentHitsAny(eye, point + Vec3{0, 0.01f, 0}, city.buildings) || !p.inside(pixelOf(world, point))) continue;
    line.push_back({point, segmentHitsAny(point, point + toLight * 200.0f, city.buildings)});
  }
  // A shadowed and a lit point near each other, each 1.5 units clear of any change.
  auto settled = [&](size_t i) {
    for (size_t j = 0; j < line.size(); ++j)
      if ((line[j].point - line[i].point).magnitude() < 1.5f && line[j].shadow != line[i].shadow) return false;
    return true;
  };
  int pairs = 0;
  for (size_t s = 0; s < line.size(); ++s) {
    if (!line[s].shadow || !settled(s)) continue;
    for (size_t l = 0; l < line.size(); ++l) {
      if (line[l].shadow || !settled(l) || (line[l].point - line[s].point).magnitude() > 6.0f) continue;
      const Rgb dark = p.at(pixelOf(world, line[s].point)), lit = p.at(pixelOf(world, line[l].point));
      EXPECT_LT(dark.luminance() + 12, lit.luminance()) << "shadow at z " << line[s].point.z << ", lit at z "
                                                        << line[l].point.z;
      ++pairs;
      break;
    }
  }
  EXPECT_GT(pairs, 3);
}

TEST_F(Screenshot, HighlightSliceTintsTheSideBeyondItsPlane) {
  platform::World world;
  box(world, "Ground", {0, -0.1f, 0}, {40, 0.2f, 40}, look("Ground", {0.45f, 0.5f, 0.45f}));
  const auto shared = look("HighlightSliceCrate", {0.7f, 0.7f, 0.7f});
  platform::SceneObject& cut = box(world, "Cut", {-2.2f, 1.5f, 0}, {3, 3, 3}, shared);
  box(world, "Plain", {2.2f, 1.5f, 0}, {3, 3, 3}, shared);
  platform::Material* own = cut.getComponent<platform::MeshRenderer>()->material();
  own->setVector(platform::kCutPlaneNormal, {0, 1, 0, 0});
  own->setVector(platform::kCutPlaneOrigin, {-2.2f, 1.5f, 0, 0});
  platform::SceneObject& eye = world.createObject("Eye");
  eye.addComponent<platform::Camera>();
  eye.transform().setPosition({0, 3, -9});
  eye.transform().lookAt({0, 1.5f, 0});
  const Picture p = run(world);
  ASSERT_FALSE(p.bytes.empty());
  save(p, "highlight_slice");
  // On the front faces (z = -1.5): above the plane tinted, below it as the plain crate.
  const Rgb above = p.at(pixelOf(world, {-2.2f, 2.4f, -1.5f})), below = p.at(pixelOf(world, {-2.2f, 0.6f, -1.5f}));
  const Rgb plainAbove = p.at(pixelOf(world, {2.2f, 2.4f, -1.5f})), plainBelow = p.at(pixelOf(world, {2.2f, 0.6f, -1.5f}));
  EXPECT_GT(above.r - above.b, 60) << above.r << " " << above.g << " " << above.b;
  EXPECT_LT(std::abs(below.r - below.b), 25) << below.r << " " << below.g << " " << below.b;
  EXPECT_LT(std::abs(plainAbove.r - plainAbove.b), 25);
  EXPECT_TRUE(near(below, plainBelow, 12));
  // The band along the cut glows brighter than either side.
  const Rgb band = p.at(pixelOf(world, {-2.2f, 1.5f, -1.5f}));
  EXPECT_GT(band.luminance(), std::max(above.luminance(), below.luminance()));
}

TEST_F(Screenshot, ARenderTargetReadsBackItsClearColourAndItsObject) {
  platform::World world;
  box(world, "Target", {0, 0, 5}, {2, 2, 2}, look("Red", {1, 0, 0}, true));
  platform::SceneObject& shooter = world.createObject("Shooter");
  shooter.tag = "MainCamera";
  auto& camera = shooter.addComponent<platform::Camera>();
  camera.backgroundColor = {0.1f, 0.2f, 0.6f, 1.0f};
  camera.drawSky = false;  // a plain clear, to be read back exactly
  camera.setTargetTexture(platform::RenderTexture::create(96, 64, "Shot"));
  world.createObject("Screen").addComponent<platform::Camera>().transform().setPosition({0, 0, -5});
  const Picture screen = run(world, 2);
  platform::RenderTexture& target = *camera.target();
  ASSERT_GE(target.framesDrawn(), 1u);
  const Picture shot{target.width(), target.height(), 4, target.readPixels()};
  save(shot, "render_target");
  save(screen, "render_target_screen");
  EXPECT_TRUE(near(shot.at(2, 2), bytes(camera.backgroundColor), 3));
  EXPECT_TRUE(near(shot.at(93, 61), bytes(camera.backgroundColor), 3));
  const Rgb centre = shot.at(48, 32);
  EXPECT_TRUE(near(centre, {255, 0, 0}, 3)) << centre.r << " " << centre.g << " " << centre.b;
  // The alpha channel is read back too: an opaque frame.
  EXPECT_EQ(shot.bytes[3], 255);
}

TEST_F(Screenshot, AMeshChangedByCodeIsUploadedAgainOncePerChange) {
  platform::World world;
  world.createObject("Eye").addComponent<platform::Camera>().transform().setPosition({0, 0, -6});
  platform::SceneObject& piece = box(world, "Piece", {}, {1, 1, 1}, look("Wood", {0.6f, 0.4f, 0.2f}));
  box(world, "Other", {2, 0, 0}, {1, 1, 1}, look("Wood", {0.6f, 0.4f, 0.2f}));
  platform::Mesh* own = piece.getComponent<platform::MeshFilter>()->ownMesh();
  std::vector<size_t> uploads;
  run(world, 6, [&](int frame, platform::GlRenderer& gl) {
    uploads.push_back(gl.meshUploads());
    if (frame == 2) own->recalculateBounds();  // what an edit of the fracture library does
  });
  // Two meshes (the shared cube and the piece's own) once, then the piece once more.
  EXPECT_EQ(uploads, (std::vector<size_t>{2, 2, 2, 3, 3, 3}));
}

}  // namespace
}  // namespace screenshots
