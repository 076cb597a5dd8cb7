/*
 * Checks how a Curve is evaluated at, between and beyond its keys, and how it passes through scene
 * data. Most tests build a curve directly and compare values with results worked out by hand,
 * including the awkward cases: no keys, keys out of order, infinite tangents and two keys at one
 * time. The last tests put a curve into a component field, load it from JSON and, for a valid
 * curve, write it out and read it again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

#include "platform/fx/curve.h"

using namespace platform;

namespace {

// A bump: 0 at 0, 1 at 0.5 with a flat top, 0 at 1, with sloped ends.
Curve bump() { return Curve({{0.0f, 0.0f, 0.0f, 4.0f}, {0.5f, 1.0f, 0.0f, 0.0f}, {1.0f, 0.0f, -4.0f, 0.0f}}); }

}  // namespace

struct CurvePoint {
  float time;
  float expected;
};

class CurveAtTimes : public ::testing::TestWithParam<CurvePoint> {};

// The falling half mirrors the rising one: at 0.75, s = 0.5, m0 = 0 and m1 = -4 * 0.5 = -2, so the
// value is 0.5 * 1 - 0.125 * -2 = 0.75. Infinite times count as beyond the ends.
TEST_P(CurveAtTimes, ValuesAtBetweenAndBeyondKeys) {
  const CurvePoint p = GetParam();
  EXPECT_NEAR(bump().evaluate(p.time), p.expected, 1e-6f) << "at " << p.time;
}

// Between keys: Hermite with m0 = 4 * 0.5 = 2, m1 = 0 at s = 0.5 gives 0.5 + 0.125 * 2 = 0.75.
INSTANTIATE_TEST_SUITE_P(Table, CurveAtTimes,
                         ::testing::Values(CurvePoint{0.0f, 0.0f}, CurvePoint{0.5f, 1.0f}, CurvePoint{1.0f, 0.0f},
                                           CurvePoint{0.25f, 0.75f}, CurvePoint{0.75f, 0.75f},
                                           CurvePoint{-3.0f, 0.0f}, CurvePoint{7.0f, 0.0f},
                                           CurvePoint{-std::numeric_limits<float>::infinity(), 0.0f},
                                           CurvePoint{std::numeric_limits<float>::infinity(), 0.0f}));

TEST(Curve, EmptyAndSingleKeyCurves) {
  EXPECT_EQ(Curve().evaluate(0.3f), 0.0f);
  EXPECT_EQ(Curve::constant(2.5f).evaluate(-1.0f), 2.5f);
  EXPECT_EQ(Curve::constant(2.5f).evaluate(100.0f), 2.5f);
  // NaN compares false with every key time, so a search through the keys cannot place it; the
  // result must still be a plain number.
  EXPECT_EQ(bump().evaluate(std::nanf("")), 0.0f);
}

TEST(Curve, BeyondTheEndsHoldsTheEndValues) {
  Curve c = Curve::linear(1.0f, 2.0f, 3.0f, 6.0f);
  EXPECT_EQ(c.evaluate(0.0f), 2.0f);
  EXPECT_EQ(c.evaluate(10.0f), 6.0f);
}

TEST(Curve, MatchingTangentsGiveAStraightLine) {
  Curve c = Curve::linear(0.0f, 1.0f, 2.0f, 5.0f);
  std::mt19937 rng(3);
  std::uniform_real_distribution<float> t(0.0f, 2.0f);
  for (int i = 0; i < 200; ++i) {
    const float x = t(rng);
    EXPECT_NEAR(c.evaluate(x), 1.0f + 2.0f * x, 1e-5f) << x;
  }
}

TEST(Curve, KeyOrderDoesNotMatter) {
  Curve shuffled({bump().keys[2], bump().keys[0], bump().keys[1]});
  // The step is 1/16, exact in binary, so the samples hit the key times 0, 0.5 and 1 precisely and
  // the results can be compared without a tolerance.
  for (float x = -0.5f; x <= 1.5f; x += 0.0625f) EXPECT_EQ(shuffled.evaluate(x), bump().evaluate(x)) << x;
}

TEST(Curve, AnInfiniteTangentHoldsTheValueUntilTheNextKey) {
  const float inf = std::numeric_limits<float>::infinity();
  // Put into the Hermite formula, an infinite tangent would give infinity or NaN, so such a
  // segment has to be treated as a step. The new value applies from the next key's own time on.
  Curve steps({{0.0f, 1.0f, 0.0f, inf}, {1.0f, 3.0f, inf, 0.0f}});
  EXPECT_EQ(steps.evaluate(0.99f), 1.0f);
  EXPECT_EQ(steps.evaluate(1.0f), 3.0f);
}

TEST(Curve, KeysAtTheSameTimeGiveAJump) {
  Curve jump({{0.0f, 0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}, {1.0f, 5.0f, 0.0f, 0.0f}, {2.0f, 5.0f, 0.0f, 0.0f}});
  // The segment between the two keys at 1 has no length, and dividing by it would not give a
  // finite number. Which of the two values applies exactly there is left open.
  EXPECT_TRUE(std::isfinite(jump.evaluate(1.0f)));
  EXPECT_EQ(jump.evaluate(1.5f), 5.0f);
  EXPECT_NEAR(jump.evaluate(0.5f), 0.5f, 1e-6f);
}

#include "platform/core/component.h"
#include "platform/core/component_registry.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace {

// Declaring the curve as a field is what lets the scene loader and writer reach it.
class CurveHolder : public ComponentOf<CurveHolder> {
 public:
  Curve sizeCurve;
  void declareFields(FieldVisitor& v) override { v.field("sizeCurve", sizeCurve); }
};

}  // namespace

TEST(Curve, LoadsFromSceneDataAndWritesBack) {
  ComponentRegistry::global().add<CurveHolder>("CurveHolder");
  World world;
  LogCapture log;
  ASSERT_TRUE(world.loadSceneText(R"({ "objects": [ { "id": 1, "name": "Manager", "components": [
    { "type": "CurveHolder", "fields": { "sizeCurve": { "keys": [
      { "time": 0, "value": 0, "inTangent": 0, "outTangent": 4 },
      { "time": 0.5, "value": 1 },
      { "time": 1, "value": 0, "inTangent": -4, "outTangent": 0 } ] } } } ] } ] })",
                                  "curve.json"));
  EXPECT_EQ(log.count(log::Level::Error), 0u);
  const Curve& c = world.find("Manager")->getComponent<CurveHolder>()->sizeCurve;
  ASSERT_EQ(c.keys.size(), 3u);
  // The middle key leaves out its tangents; 0.75 comes out only if the missing inTangent counts as
  // 0.
  EXPECT_NEAR(c.evaluate(0.25f), 0.75f, 1e-6f);
  // A second world makes sure that the keys come from the written text and not from the objects
  // already loaded.
  World again;
  ASSERT_TRUE(again.loadSceneText(world.sceneToJson(), "written.json"));
  EXPECT_EQ(again.find("Manager")->getComponent<CurveHolder>()->sizeCurve.keys, c.keys);
}

TEST(Curve, AnIllTypedKeyIsReportedAndKeepsItsDefaults) {
  ComponentRegistry::global().add<CurveHolder>("CurveHolder");
  World world;
  LogCapture log;
  ASSERT_TRUE(world.loadSceneText(R"({ "objects": [ { "id": 1, "name": "Manager", "components": [
    { "type": "CurveHolder", "fields": { "sizeCurve": { "keys": [ { "time": "soon", "value": 2 } ] } } } ] } ] })",
                                  "bad_curve.json"));
  // The bad time costs one error, but neither the load nor the key is given up.
  EXPECT_EQ(log.count(log::Level::Error), 1u);
  const Curve& c = world.find("Manager")->getComponent<CurveHolder>()->sizeCurve;
  ASSERT_EQ(c.keys.size(), 1u);
  // A single key holds its value at all times, so this shows that the valid 2 was kept whatever
  // time the key fell back to.
  EXPECT_EQ(c.evaluate(5.0f), 2.0f);
}
