// The demonstration scripts driven by scripted keys and mouse axes: the turning and slicing
// plane, the first-person camera, the projectile launcher, the own material and the text toggle.
#include <gtest/gtest.h>

#include <cmath>

#include "fracture/components/slice.h"
#include "fracture/demo/camera_controller.h"
#include "fracture/demo/plane_slicer.h"
#include "fracture/demo/projectile.h"
#include "fracture/demo/toggle_text.h"
#include "fracture/demo/unique_material.h"
#include "fracture_scene.h"
#include "platform/input/input_service.h"

namespace fracture {
namespace {

using platform::Key;
using platform::SceneObject;
using platform::Vec3;
using platform::Vec4;
using testing::FractureWorld;

// Frame counts below turn into time through this step: 20 frames are 0.4 s.
constexpr float kDt = 0.02f;

struct DemoWorld : FractureWorld {
  platform::InputService& input() { return world.service<platform::InputService>(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) world.runFrame(kDt);
  }
  // A thin plane facing forward (+z) with a trigger box, at the origin.
  PlaneSlicer& plane(float sensitivity) {
    SceneObject& o = makeBox("SlicingPlane", {4, 4, 0.1f});
    o.getComponent<platform::BoxCollider>()->setTrigger(true);
    // A kinematic body is not moved by gravity or contacts, so only the script turns the plane.
    o.getComponent<platform::RigidBody>()->setKinematic(true);
    PlaneSlicer& p = o.addComponent<PlaneSlicer>();
    p.RotationSensitivity = sensitivity;
    return p;
  }
};

// Signed turn about +z in degrees, read from where the right vector points: 0 along +x, 90 along
// +y. It holds for objects turned about z alone.
float angleAboutForward(const SceneObject& o) {
  const Vec3 right = o.transform().right();
  return std::atan2(right.y, right.x) * 180.0f / 3.14159265f;
}

TEST(PlaneSlicer, QAndETurnThePlaneBySensitivityEveryFrameTheyAreHeld) {
  // The turn is per frame and not scaled by time: Q for 3 frames gives 3 * 2.5 = 7.5, E for 2
  // frames gives -5, and both together cancel out.
  struct Case {
    bool q, e;
    int frames;
    float degrees;
  } cases[] = {{true, false, 3, 7.5f}, {false, true, 2, -5.0f}, {true, true, 4, 0.0f}, {false, false, 3, 0.0f}};
  for (const Case& c : cases) {
    DemoWorld w;
    PlaneSlicer& p = w.plane(2.5f);
    // One frame passes without keys, so that the frames counted in the case are just those with
    // the key held.
    w.frames(1);
    if (c.q) w.input().press(Key::Q);
    if (c.e) w.input().press(Key::E);
    w.frames(c.frames);
    EXPECT_NEAR(angleAboutForward(p.object()), c.degrees, 1e-3f) << c.q << c.e;
  }
}

TEST(PlaneSlicer, LeftShiftSlicesOnlyInTheFrameItGoesDownAndLeavesObjectsWithoutASlice) {
  DemoWorld w;
  PlaneSlicer& p = w.plane(1.0f);
  p.transform().setLocalScale({1, 1, 40});  // a sweep 2 units long along +z
  SceneObject& plank = w.makeBox("Plank", {1, 1, 1});
  plank.transform().setPosition({0, 0.2f, 1});
  // Counts completed cuts over all four held frames; cutting the plank again would raise it above
  // 1.
  int slices = 0;
  plank.addComponent<Slice>().callbackOptions->onCompleted.addListener([&] { ++slices; });
  SceneObject& rock = w.makeBox("Rock", {1, 1, 1});
  // The rock also lies within the 2 units of the sweep, so it stays whole for want of a Slice and
  // not because it is out of reach.
  rock.transform().setPosition({0, 0.1f, 1.5f});
  w.frames(1);
  w.input().press(Key::LeftShift);
  w.frames(4);  // held down
  EXPECT_EQ(slices, 1);
  // The cut object is switched off rather than reused; its two halves hang under a new object
  // named after it.
  EXPECT_FALSE(plank.activeSelf());
  SceneObject* halves = w.findAny("PlankSlices");
  ASSERT_NE(halves, nullptr);
  EXPECT_EQ(halves->transform().childCount(), 2);
  EXPECT_TRUE(rock.activeSelf()) << "no Slice: left alone";
  EXPECT_EQ(w.findAny("RockSlices"), nullptr);
}

TEST(PlaneSlicer, AHighlightMaterialShowsTheCutWhileInsideAndHidesItOnLeaving) {
  DemoWorld w;
  PlaneSlicer& p = w.plane(1.0f);
  p.transform().setPosition({1, 2, 3});
  SceneObject& box = w.makeBox("Box");
  auto* renderer = box.getComponent<platform::MeshRenderer>();
  renderer->materials[0] = FractureWorld::material("HighlightSliceRed");
  SceneObject& plain = w.makeBox("Plain");
  auto& collider = *box.getComponent<platform::BoxCollider>();
  // The trigger callbacks are called by hand and no frame is run, so the result does not depend on
  // the physics finding the overlap.
  p.onTriggerStay(collider);
  const Vec4 up{0, 1, 0, 0};
  auto near = [](Vec4 a, Vec4 b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y) + std::abs(a.z - b.z) + std::abs(a.w - b.w) < 1e-5f; };
  // The cut normal is the plane's own up direction, which is +y as the plane has not been turned.
  EXPECT_TRUE(near(renderer->material()->getVector("CutPlaneNormal"), up));
  EXPECT_TRUE(near(renderer->material()->getVector("CutPlaneOrigin"), Vec4{1, 2, 3, 0}));
  p.onTriggerExit(collider);
  // Leaving moves the cut origin to infinity, where no part of the object is near it.
  EXPECT_TRUE(std::isinf(renderer->material()->getVector("CutPlaneOrigin").x));
  EXPECT_TRUE(near(renderer->material()->getVector("CutPlaneNormal"), up)) << "the normal stays";
  // This box keeps the material it was made with, and the slicer must not write any vector into
  // it.
  p.onTriggerStay(*plain.getComponent<platform::BoxCollider>());
  EXPECT_TRUE(plain.getComponent<platform::MeshRenderer>()->material()->vectors().empty());
}

// The camera is a child of the body: pitch is read from the camera's local rotation, while the
// sideways turn shows on the body. The world is the first member, so it is there before the
// constructor fills the pointers into it.
struct CameraRig {
  DemoWorld w;
  SceneObject* body;
  SceneObject* camera;
  CameraController* controller;
  CameraRig() {
    body = &w.makeBox("Player");
    camera = &w.world.createObject("Camera", &body->transform());
    controller = &camera->addComponent<CameraController>();
  }
  // Euler angles may come back as 0 to 360; 280 becomes -80, which can be compared with the lower
  // limit.
  float pitch() const {
    float x = camera->transform().localEulerAngles().x;
    return x > 180.0f ? x - 360.0f : x;
  }
};

TEST(CameraController, TheFirstHalfSecondTurnsNothingAndThePitchStaysWithin80Degrees) {
  // A negative Mouse Y pitches up to +80 and a positive one to -80. The last case moves the mouse
  // only slightly and still ends at the limit, not beyond it.
  struct Case {
    float mouseY;
    float pitch;
  } cases[] = {{-100.0f, 80.0f}, {100.0f, -80.0f}, {-1.0f, 80.0f}};
  for (const Case& c : cases) {
    CameraRig rig;
    rig.w.frames(1);
    // The axes are set once, during the waiting time, and must still turn the camera after it.
    rig.w.input().setAxis("Mouse X", 3.0f);
    rig.w.input().setAxis("Mouse Y", c.mouseY);
    rig.w.frames(20);  // 0.4 s
    EXPECT_NEAR(rig.pitch(), 0.0f, 1e-4f);
    EXPECT_NEAR(rig.body->transform().eulerAngles().y, 0.0f, 1e-4f);
    // With these frames 61 have run, or 1.22 s, well past the half second.
    rig.w.frames(40);
    EXPECT_NEAR(rig.pitch(), c.pitch, 1e-3f) << c.mouseY;
    EXPECT_GT(rig.body->transform().eulerAngles().y, 1.0f) << "the body turns with Mouse X";
  }
}

TEST(CameraController, MovementKeysPushTheBodyUpToTheHorizontalSpeedLimit) {
  CameraRig rig;
  rig.w.frames(1);
  rig.w.input().press(Key::W);
  rig.w.input().press(Key::D);
  rig.w.frames(30);
  // The expected horizontal speed is 5 + 100 * 0.02 * 1.414, about 7.83.
  const Vec3 v = rig.body->getComponent<platform::RigidBody>()->velocity();
  // The limit is applied before the step's own push acts: between steps the speed is the limit
  // plus one step of the two keys' acceleration.
  EXPECT_NEAR(std::sqrt(v.x * v.x + v.z * v.z), 5.0f + 100.0f * kDt * std::sqrt(2.0f), 1e-3f);
  EXPECT_NEAR(v.x, v.z, 1e-3f) << "forward and right together";
}

TEST(Projectile, FiringTwiceLeavesOneProjectile) {
  DemoWorld w;
  // The template carries the tag too, yet one object is found below, and its speed shows that it
  // is a fired copy.
  SceneObject& templ = w.world.createTemplate("Ball");
  templ.tag = "Projectile";
  templ.addComponent<platform::RigidBody>().setUseGravity(false);
  SceneObject& launcher = w.world.createObject("Launcher");
  launcher.transform().setPosition({0, 1, 0});
  Projectile& p = launcher.addComponent<Projectile>();
  p.projectile = &templ;
  p.initialVelocity = 12.0f;
  p.FireKey = Key::F;
  w.frames(1);
  // The key is released after each shot so that the second press counts as a new one; that shot
  // has to remove the first ball.
  for (int shot = 0; shot < 2; ++shot) {
    w.input().press(Key::F);
    w.frames(1);
    w.input().release(Key::F);
    w.frames(1);
  }
  auto balls = w.world.findAllWithTag("Projectile");
  ASSERT_EQ(balls.size(), 1u);
  // The launcher is not turned, so its forward is +z and the whole launch speed lies on that axis.
  EXPECT_NEAR(balls[0]->getComponent<platform::RigidBody>()->velocity().z, 12.0f, 1e-3f);
}

TEST(ToggleText, TheKeyShowsAndHidesTheText) {
  DemoWorld w;
  SceneObject& text = w.world.createObject("Help");
  // The script sits on an object of its own, so hiding the text does not switch off the object
  // that must show it again.
  ToggleText& t = w.world.createObject("Toggler").addComponent<ToggleText>();
  t.toggleKey = Key::T;
  t.textObject = &text;
  w.frames(1);
  // The text starts out visible, so the first press hides it. Each round also checks that the
  // release does not toggle it back.
  for (bool expected : {false, true, false}) {
    w.input().press(Key::T);
    w.frames(1);
    w.input().release(Key::T);
    w.frames(1);
    EXPECT_EQ(text.activeSelf(), expected);
  }
}

TEST(UniqueMaterial, ChangesToTheOwnMaterialTouchThisObjectOnly) {
  DemoWorld w;
  SceneObject& a = w.makeBox("A");
  SceneObject& b = w.makeBox("B");
  // Both renderers point at one material here, so a write through either would show on both until
  // one gets its own.
  auto shared = FractureWorld::material("HighlightSliceShared");
  a.getComponent<platform::MeshRenderer>()->materials[0] = shared;
  b.getComponent<platform::MeshRenderer>()->materials[0] = shared;
  a.addComponent<UniqueMaterial>();
  w.frames(1);
  auto* ra = a.getComponent<platform::MeshRenderer>();
  EXPECT_TRUE(ra->ownsMaterialInstance());
  ra->material()->setVector("CutPlaneOrigin", {1, 1, 1, 0});
  // The write went through a's renderer alone; the shared material, which b still uses, must hold
  // no vectors.
  EXPECT_TRUE(shared.ptr->vectors().empty());
  EXPECT_NE(ra->sharedMaterial(), shared.get());
}

}  // namespace
}  // namespace fracture
