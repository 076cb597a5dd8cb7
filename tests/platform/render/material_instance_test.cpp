// A renderer's own material: made on first access, touching that renderer only.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "platform/register_components.h"
#include "platform/render/camera.h"
#include "platform/render/render_test_scene.h"

namespace platform {
namespace {
using namespace platform::testing;

// Both renderers start on one shared material, so b shows whether a's first access leaks. The
// checks before and after the frame use sharedMaterial() and ownsMaterialInstance(), which must
// not create anything themselves; the later call to material() is what makes the instance.
TEST(MaterialInstance, IsMadeOnFirstAccessAndNotBeforeThenStaysTheSame) {
  World world;
  const MaterialPtr shared = makeMaterial("HighlightSliceWood", Color::red());
  auto& a = *addRenderer(world, "a", {}, shared).getComponent<MeshRenderer>();
  auto& b = *addRenderer(world, "b", {2, 0, 0}, shared).getComponent<MeshRenderer>();
  EXPECT_EQ(a.sharedMaterial(), shared.get());
  EXPECT_FALSE(a.ownsMaterialInstance());
  world.runFrame(0.02f);  // drawing reads materials without making instances
  EXPECT_FALSE(a.ownsMaterialInstance());
  EXPECT_EQ(a.sharedMaterial(), shared.get());

  Material* own = a.material();
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, shared.get());
  EXPECT_TRUE(a.ownsMaterialInstance());
  // The instance starts as a copy of the shared material, so making it changes nothing on screen
  // until a parameter is set.
  EXPECT_EQ(own->name, shared->name);
  EXPECT_EQ(own->color, shared->color);
  // A repeated material() call has to return the same pointer. With a new copy each time, values
  // set through an earlier pointer would no longer reach the drawn material.
  EXPECT_EQ(a.material(), own);
  EXPECT_EQ(a.sharedMaterial(), own);  // the instance is now what the renderer draws
  EXPECT_EQ(b.sharedMaterial(), shared.get());
}

// The boxes stand on either side of x = 0, so that their instances can be told apart in the draw
// list by position, whatever order they come in.
TEST(MaterialInstance, ParametersSetOnAnInstanceLeaveTheSharedMaterialAndOtherRenderersAlone) {
  World world;
  const MaterialPtr shared = makeMaterial("HighlightSliceWood", Color::white());
  auto& a = *addRenderer(world, "a", {-2, 0, 5}, shared).getComponent<MeshRenderer>();
  addRenderer(world, "b", {2, 0, 5}, shared);
  world.createObject("camera").addComponent<Camera>();
  a.material()->setVector(kCutPlaneNormal, {0, 1, 0, 0});
  a.material()->setVector(kCutPlaneOrigin, {0, 0.25f, 5, 0});
  a.material()->color = Color::green();
  // A vector that was not set is absent for hasVector() and reads as zero through getVector(), so
  // both forms show that the shared material was left untouched.
  EXPECT_FALSE(shared->hasVector(kCutPlaneNormal));
  EXPECT_EQ(shared->getVector(kCutPlaneOrigin), Vec4{});
  EXPECT_EQ(shared->color, Color::white());

  const DrawList list = world.service<Renderer>().collect();
  const auto seen = visibleInstances(list);
  ASSERT_EQ(seen.size(), 2u);
  ASSERT_EQ(list.opaque.size(), 1u);  // one look: the colours and planes ride with the instances
  for (const Seen& s : seen) {
    // a stands at x = -2 and b at x = 2, so the sign of x names the renderer.
    const bool isA = positionOf(*s.instance).x < 0.0f;
    EXPECT_EQ(s.batch->material.shader, ShaderKind::HighlightSlice);
    EXPECT_EQ(s.instance->color, isA ? Color::green() : Color::white());
    // The normal travels in params[0] and the origin in params[1]. b set neither, so both of its
    // slots are zero.
    EXPECT_EQ(s.instance->params[0], isA ? (Vec4{0, 1, 0, 0}) : Vec4{});
    EXPECT_EQ(s.instance->params[1], isA ? (Vec4{0, 0.25f, 5, 0}) : Vec4{});
  }

  // An origin at infinity switches the highlight off: the shader gets no plane at all.
  const float inf = std::numeric_limits<float>::infinity();
  // The normal set earlier stays on the material, so a zero params[0] below proves that the
  // infinite origin alone turns the plane off.
  a.material()->setVector(kCutPlaneOrigin, {inf, inf, inf, 0});
  const DrawList off = world.service<Renderer>().collect();
  for (const Seen& s : visibleInstances(off)) {
    EXPECT_EQ(s.instance->params[0], Vec4{});
    EXPECT_EQ(s.instance->params[1], Vec4{});
  }
}

TEST(MaterialInstance, HandingTheInstanceBackKeepsItAndCopiesMakeTheirOwn) {
  World world;
  const MaterialPtr shared = makeMaterial("Wood", Color::white());
  SceneObject& original = addRenderer(world, "a", {}, shared);
  auto& a = *original.getComponent<MeshRenderer>();
  // What a component giving its object a material of its own does at start.
  a.setMaterial(a.materialInstance());
  Material* own = a.material();
  // setMaterial() has to recognise the renderer's own instance and keep the ownership. If it took
  // it for a shared material, the next material() call would make another copy and the pointer
  // would differ from own.
  a.setMaterial(a.materialInstance());
  EXPECT_EQ(a.material(), own);

  SceneObject& copy = world.instantiate(original);
  auto& c = *copy.getComponent<MeshRenderer>();
  // The copied renderer points at the original's instance without owning it. Its first material()
  // call therefore makes a separate copy, and the blue set there leaves own white.
  EXPECT_EQ(c.sharedMaterial(), own);
  EXPECT_FALSE(c.ownsMaterialInstance());
  c.material()->color = Color::blue();
  EXPECT_NE(c.material(), own);
  EXPECT_EQ(own->color, Color::white());

  // A shared material handed in is shared again: the next access makes a new instance.
  a.setMaterial(shared);
  EXPECT_FALSE(a.ownsMaterialInstance());
  EXPECT_NE(a.material(), shared.get());
}

TEST(MaterialInstance, RenderersNamingOneMaterialShareItAndCopiedMeshFiltersCopyOnTheirOwn) {
  // The component types must be registered before the scene text is loaded, as the text refers to
  // them by name.
  registerPlatformComponents();
  World world;
  ASSERT_TRUE(world.loadSceneText(R"({ "objects": [
    { "id": 1, "name": "a", "components": [ { "type": "MeshFilter", "fields": { "mesh": "builtin/cube" } },
                                            { "type": "MeshRenderer", "fields": { "materials": ["Wood"] } } ] },
    { "id": 2, "name": "b", "components": [ { "type": "MeshFilter", "fields": { "mesh": "builtin/cube" } },
                                            { "type": "MeshRenderer", "fields": { "materials": ["Wood"] } } ] } ] })",
                                  "shared"));
  auto* a = world.find("a")->getComponent<MeshRenderer>();
  auto* b = world.find("b")->getComponent<MeshRenderer>();
  ASSERT_NE(a->sharedMaterial(), nullptr);
  // The name "Wood" gives one pointer to both renderers, which makes b a witness that the red set
  // next stays with a.
  EXPECT_EQ(a->sharedMaterial(), b->sharedMaterial());
  a->material()->color = Color::red();
  EXPECT_NE(b->sharedMaterial()->color, Color::red());

  auto* filter = world.find("a")->getComponent<MeshFilter>();
  // ownMesh() is called before the copy is made, so the copied filter starts from one that already
  // has its own mesh and still has to make another.
  Mesh* own = filter->ownMesh();
  SceneObject& copy = world.instantiate(*world.find("a"));
  Mesh* copyOwn = copy.getComponent<MeshFilter>()->ownMesh();
  EXPECT_NE(copyOwn, own);
  // Different pointers alone would not rule out shared vertex data; emptying one mesh and finding
  // the other still filled does.
  copyOwn->setVertices({});
  EXPECT_FALSE(own->vertices().empty());
}

}  // namespace
}  // namespace platform
