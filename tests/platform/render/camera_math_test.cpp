/*
 * Checks the camera functions against each other and against plain trigonometry: the view and
 * projection matrices, the screen-to-ray and world-to-screen conversions, and the view that frames
 * a box. Several tests run over the same spread of poses and lenses, so an error that cancels out
 * for an unrotated camera still shows. The conventions they pin down are +z ahead, +y up, screen y
 * growing upwards, and depth running from -1 at the near plane to 1 at the far plane. The
 * conversions are tested as a round trip, where a mistake in one direction fails unless the other
 * makes the matching one.
 */
#include "platform/render/camera_math.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/math/scalar.h"

namespace platform {
namespace {

constexpr Vec2 kViewport{1280.0f, 720.0f};

// The tolerance is absolute and applies to each component on its own, so it suits values of
// ordinary world size.
void expectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

// A spread of camera poses and lenses, turned every which way.
std::vector<CameraView> someViews() {
  // The result holds 5 turns x 3 places x 3 lenses = 45 views, with the clip planes the same in
  // each.
  std::vector<CameraView> views;
  const Quat turns[] = {Quat::identity(), Quat::euler(30, 0, 0), Quat::euler(0, 135, 0), Quat::euler(-20, 250, 15),
                        Quat::euler(80, 10, -40)};
  const Vec3 places[] = {{0, 0, 0}, {3, 2, -10}, {-5.5f, 40, 7}};
  const float fovs[] = {30.0f, 60.0f, 100.0f};
  for (const Quat& q : turns)
    for (Vec3 p : places)
      for (float fov : fovs) {
        CameraView v;
        v.position = p;
        v.rotation = q;
        v.fieldOfView = fov;
        v.nearClip = 0.3f;
        v.farClip = 500.0f;
        views.push_back(v);
      }
  return views;
}

TEST(CameraMath, ViewMatrixTakesTheCameraToTheOriginLookingAlongPlusZ) {
  for (const CameraView& v : someViews()) {
    const Mat4 view = viewMatrix(v);
    expectNear(view.multiplyPoint3x4(v.position), Vec3::zero());
    // A point ahead of the camera is ahead (+z) in camera space; right is +x, up is +y.
    expectNear(view.multiplyPoint3x4(v.position + v.rotation * Vec3{0, 0, 5}), {0, 0, 5});
    expectNear(view.multiplyPoint3x4(v.position + v.rotation * Vec3{2, 0, 0}), {2, 0, 0});
    expectNear(view.multiplyPoint3x4(v.position + v.rotation * Vec3{0, 3, 0}), {0, 3, 0});
    // The inverse of the camera's own pose.
    const Mat4 pose = Mat4::trs(v.position, v.rotation, Vec3::one());
    // Multiplying by the pose must give the identity, which also covers the matrix's bottom row, a
    // part the point checks above do not read.
    const Mat4 both = view * pose;
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) EXPECT_NEAR(both.at(r, c), r == c ? 1.0f : 0.0f, 1e-5f);
  }
}

TEST(CameraMath, ProjectionMapsNearAndFarToTheDepthRangeAndKeepsHandedness) {
  CameraView v;
  v.nearClip = 0.5f;
  v.farClip = 200.0f;
  const Mat4 p = projectionMatrix(v, 16.0f / 9.0f);
  // These points lie on the clip planes themselves, so after the divide by w their depths must be
  // the two ends of the range, -1 and 1.
  EXPECT_NEAR(p.multiplyPoint({0, 0, 0.5f}).z, -1.0f, 1e-5f);
  EXPECT_NEAR(p.multiplyPoint({0, 0, 200.0f}).z, 1.0f, 1e-4f);
  // Right stays right and up stays up on the screen: no mirror between world and screen.
  EXPECT_GT(p.multiplyPoint({1, 0, 10}).x, 0.0f);
  EXPECT_GT(p.multiplyPoint({0, 1, 10}).y, 0.0f);
  // The top of the field of view lands on the top edge.
  const float top = 10.0f * std::tan(v.fieldOfView * 0.5f * math::kDeg2Rad);
  // At depth 10 the half height of the view is 10 tan(fov / 2), which must project to y = 1. The
  // half width is that times the aspect ratio, so the next check uses top x 16 / 9 to reach x = 1.
  EXPECT_NEAR(p.multiplyPoint({0, top, 10}).y, 1.0f, 1e-5f);
  EXPECT_NEAR(p.multiplyPoint({top * 16.0f / 9.0f, 0, 10}).x, 1.0f, 1e-5f);
}

TEST(CameraMath, DegenerateLensesGiveFiniteMatrices) {
  CameraView v;
  // Each row breaks the lens differently: all zeros; a half angle of 90 degrees with equal clip
  // planes and a negative aspect; near beyond far; a negative angle with a negative near plane.
  const struct { float fov, nearClip, farClip, aspect; } cases[] = {
      {0.0f, 0.0f, 0.0f, 0.0f}, {180.0f, 1.0f, 1.0f, -2.0f}, {60.0f, 5.0f, 1.0f, 1.0f}, {-10.0f, -1.0f, 10.0f, 1.0f}};
  for (const auto& c : cases) {
    v.fieldOfView = c.fov;
    v.nearClip = c.nearClip;
    v.farClip = c.farClip;
    for (float x : projectionMatrix(v, c.aspect).m) EXPECT_TRUE(std::isfinite(x));
    // The zero-sized viewport adds a possible division by zero when the screen point is scaled and
    // the aspect is formed.
    const Ray ray = screenPointToRay(v, {10, 10}, {0, 0});
    EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.z));
  }
}

TEST(CameraMath, CentreRayIsTheCameraForwardFromTheNearPlane) {
  for (const CameraView& v : someViews()) {
    const Ray ray = screenPointToRay(v, kViewport * 0.5f, kViewport);
    expectNear(ray.direction, v.rotation * Vec3::forward());
    // The ray starts on the near plane and not at the eye, here 0.3 along the camera's forward.
    expectNear(ray.origin, v.position + v.rotation * Vec3{0, 0, v.nearClip});
  }
}

// Reference comparison: every point of a ray through a screen point projects back onto it.
TEST(CameraMath, RayPointsProjectBackOntoTheirScreenPoint) {
  // The four corners are where a wrong aspect or a flipped axis shows most. The last point has
  // fractional coordinates, so rounding to whole pixels would exceed the tolerance.
  const Vec2 points[] = {{0, 0}, {1280, 720}, {0, 720}, {1280, 0}, {100, 600}, {977.5f, 13.25f}};
  for (const CameraView& v : someViews())
    for (Vec2 s : points) {
      const Ray ray = screenPointToRay(v, s, kViewport);
      EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
      // Distance 0 is the ray's origin on the near plane, the closest point that has to project
      // back correctly.
      for (float distance : {0.0f, 1.0f, 25.0f, 300.0f}) {
        const Vec3 back = worldToScreenPoint(v, ray.point(distance), kViewport);
        EXPECT_NEAR(back.x, s.x, 0.05f) << "distance " << distance;
        EXPECT_NEAR(back.y, s.y, 0.05f) << "distance " << distance;
        EXPECT_GT(back.z, 0.0f);
      }
    }
}

TEST(CameraMath, ScreenCornersMatchTheFieldOfView) {
  CameraView v;
  // With 90 degrees the half height at depth 1 is tan 45° = 1, so the expected directions can be
  // written down directly: (0, 1, 1) at the top edge and x = -16 / 9 at the left edge, before
  // normalising.
  v.fieldOfView = 90.0f;
  const Ray top = screenPointToRay(v, {640, 720}, kViewport);
  expectNear(top.direction, Vec3{0, 1, 1}.normalized());
  const Ray left = screenPointToRay(v, {0, 360}, kViewport);
  expectNear(left.direction, Vec3{-16.0f / 9.0f, 0, 1}.normalized());
}

TEST(CameraMath, FramingViewSeesTheWholeBoxFromTheFrontAndAbove) {
  // The last box has no size at all. The camera must still stand off from it, or the direction to
  // its centre would have no length to normalise.
  const Bounds boxes[] = {Bounds({0, 0, 0}, {1, 1, 1}), Bounds({3, 1, 2}, {10, 2, 4}), Bounds({-50, 0, 80}, {1, 30, 1}),
                          Bounds({0, 0, 0}, {0, 0, 0})};
  for (const Bounds& box : boxes)
    for (float aspect : {16.0f / 9.0f, 1.0f, 0.5f}) {
      const CameraView v = framingView(box, aspect);
      EXPECT_LT(v.position.z, box.center.z);
      EXPECT_GT(v.position.y, box.center.y);
      expectNear(v.rotation * Vec3::forward(), (box.center - v.position).normalized());
      // The height stays at 720 and the width follows the aspect: 1280, 720 and 360 pixels. The
      // viewport must have the aspect the view was framed for, or the edge checks below mean
      // nothing.
      const Vec2 viewport{720.0f * aspect, 720.0f};
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 lo = box.min(), hi = box.max();
        // The bits of the corner number pick the low or high side on each axis: corner 5 is binary
        // 101, so it takes hi.x, lo.y and hi.z.
        const Vec3 p{corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z};
        const Vec3 s = worldToScreenPoint(v, p, viewport);
        EXPECT_GE(s.x, 0.0f);
        EXPECT_LE(s.x, viewport.x);
        EXPECT_GE(s.y, 0.0f);
        EXPECT_LE(s.y, viewport.y);
        EXPECT_GT(s.z, v.nearClip);
        EXPECT_LT(s.z, v.farClip);
      }
    }
}

}  // namespace
}  // namespace platform
