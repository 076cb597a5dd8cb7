/*
 * Drives a TweenEngine directly with chosen time steps, without a world, and checks the timing,
 * easing, sequencing, killing and completion of tweens on plain floats and a Vec3. The first
 * advance after a tween is made from outside counts as its making frame and moves nothing, so
 * timing checks spend one advance before they measure. The address of the driven value identifies
 * a tween's target, and kill by target looks tweens up by it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/async/tween_engine.h"
#include "platform/math/vec3.h"

using namespace platform;

namespace {

void frames(TweenEngine& e, int n, float dt) {
  for (int i = 0; i < n; ++i) e.advance(dt);
}

}  // namespace

TEST(Tween, ALinearTweenReachesItsEndAfterItsDurationCountedFromTheNextFrame) {
  TweenEngine e;
  float v = 2.0f;
  bool done = false;
  TweenHandle h = e.to(v, 6.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { done = true; });
  e.advance(0.25f);  // the frame in which it was made
  EXPECT_FLOAT_EQ(v, 2.0f);
  // From 2 to 6 in 1 s is one unit per step of 0.25 s: 3 after the first counted step, 5 after the
  // third, 6 after the fourth.
  e.advance(0.25f);
  EXPECT_FLOAT_EQ(v, 3.0f);
  frames(e, 2, 0.25f);
  EXPECT_FLOAT_EQ(v, 5.0f);
  EXPECT_FALSE(done);
  e.advance(0.25f);
  EXPECT_FLOAT_EQ(v, 6.0f);
  EXPECT_TRUE(done);
  EXPECT_FALSE(h.isActive());
  EXPECT_EQ(e.activeTweens(), 0u);
}

// Each row: ease and the eased progress at 0, 0.25, 0.5, 1.
struct EaseCase {
  Ease ease;
  float at0, at25, at50, at1;
};

class EaseTable : public ::testing::TestWithParam<EaseCase> {};

TEST_P(EaseTable, KnownPoints) {
  const EaseCase c = GetParam();
  EXPECT_NEAR(applyEase(c.ease, 0.0f), c.at0, 1e-6f);
  EXPECT_NEAR(applyEase(c.ease, 0.25f), c.at25, 1e-6f);
  EXPECT_NEAR(applyEase(c.ease, 0.5f), c.at50, 1e-6f);
  EXPECT_NEAR(applyEase(c.ease, 1.0f), c.at1, 1e-6f);
}

// The values follow from the curves: at 0.25, InQuad gives 0.25² = 0.0625, OutQuad 1 - 0.75² =
// 0.4375 and InOutCubic 4 · 0.25³ = 0.0625. OutBack is above 1 at the halfway point and comes back
// to exactly 1 at the end.
INSTANTIATE_TEST_SUITE_P(Table, EaseTable,
                         ::testing::Values(EaseCase{Ease::Linear, 0, 0.25f, 0.5f, 1},
                                           EaseCase{Ease::InQuad, 0, 0.0625f, 0.25f, 1},
                                           EaseCase{Ease::OutQuad, 0, 0.4375f, 0.75f, 1},
                                           EaseCase{Ease::InOutQuad, 0, 0.125f, 0.5f, 1},
                                           EaseCase{Ease::InCubic, 0, 0.015625f, 0.125f, 1},
                                           EaseCase{Ease::OutCubic, 0, 0.578125f, 0.875f, 1},
                                           EaseCase{Ease::InOutCubic, 0, 0.0625f, 0.5f, 1},
                                           EaseCase{Ease::OutBack, 0, 0.8174097f, 1.0876975f, 1}));

TEST(Tween, ADelayedTweenReadsItsStartValueWhenItBegins) {
  TweenEngine e;
  float v = 0.0f;
  e.to(v, 10.0f, 1.0f).setEase(Ease::Linear).setDelay(0.5);
  e.advance(0.1f);  // making frame
  e.advance(0.25f);
  v = 4.0f;  // something else moves it during the delay
  e.advance(0.25f);  // the delay is over exactly here: the tween begins from 4
  EXPECT_FLOAT_EQ(v, 4.0f);
  e.advance(0.5f);
  // Half of the way from 4 to 10 is 7; a start value read when the tween was made would have given
  // 5.
  EXPECT_FLOAT_EQ(v, 7.0f);
}

TEST(Tween, TimeLeftOverByTheDelayMovesTheTweenOn) {
  TweenEngine e;
  float v = 0.0f;
  e.to(v, 1.0f, 1.0f).setEase(Ease::Linear).setDelay(0.3);
  // A step of zero uses up the making frame without letting any time pass.
  e.advance(0.0f);
  e.advance(0.5f);
  // The 0.5 s step covers the 0.3 s delay, and the 0.2 s left over already moves the tween.
  EXPECT_FLOAT_EQ(v, 0.2f);
}

TEST(Tween, ZeroDurationSetsTheEndInItsFirstFrame) {
  TweenEngine e;
  float v = 1.0f;
  int done = 0;
  e.to(v, 0.0f, 0.0f).onComplete([&] { ++done; });
  e.advance(0.02f);
  // Even a tween without duration leaves its value alone in the making frame.
  EXPECT_EQ(v, 1.0f);
  e.advance(0.02f);
  EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(done, 1);
}

TEST(Tween, ASequenceRunsItsIntervalThenItsTweensThenItsCompletion) {
  TweenEngine e;
  float a = 0.0f, b = 0.0f;
  std::vector<std::string> log;
  SequenceHandle s = e.sequence();
  // Counted from the frame after the making one, the interval lasts until 1 s, a runs until 2 s
  // and b until 2.5 s.
  s.appendInterval(1.0)
      .append(e.to(a, 1.0f, 1.0f).setEase(Ease::Linear).onComplete([&] { log.push_back("a"); }))
      .append(e.to(b, 2.0f, 0.5f).setEase(Ease::Linear).onComplete([&] { log.push_back("b"); }));
  s.onComplete([&] { log.push_back("sequence"); });
  EXPECT_EQ(e.activeTweens(), 1u);  // the appended tweens no longer run by themselves
  e.advance(0.5f);                  // making frame
  frames(e, 2, 0.5f);               // the interval
  EXPECT_EQ(a, 0.0f);
  e.advance(0.5f);
  EXPECT_FLOAT_EQ(a, 0.5f);
  e.advance(0.75f);  // a ends with 0.25 left over for b
  EXPECT_FLOAT_EQ(a, 1.0f);
  // The 0.25 s left over is half of b's 0.5 s, so b is halfway to 2.
  EXPECT_FLOAT_EQ(b, 1.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"a"}));
  e.advance(0.25f);
  EXPECT_FLOAT_EQ(b, 2.0f);
  // The last tween's completion and the sequence's own fall into the same advance, the tween's
  // first.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "sequence"}));
  EXPECT_FALSE(s.isActive());
}

TEST(Tween, KillByTargetEndsItsTweensBeforeTheirCompletionCall) {
  TweenEngine e;
  float target = 0.0f, other = 0.0f;
  int completions = 0;
  TweenHandle grow = e.to(target, 1.0f, 0.5f).onComplete([&] { ++completions; });
  TweenHandle shrink = e.to(target, 0.0f, 0.5f).setDelay(2.0).onComplete([&] { ++completions; });
  TweenHandle kept = e.to(other, 1.0f, 0.5f).onComplete([&] { ++completions; });
  e.advance(0.1f);
  e.advance(0.1f);
  const float reached = target;
  // The tween still in its delay counts as well as the running one.
  EXPECT_EQ(e.kill(&target), 2);
  EXPECT_FALSE(grow.isActive());
  EXPECT_FALSE(shrink.isActive());
  EXPECT_TRUE(kept.isActive());
  // Three seconds go past the end of the delayed tween at 2.5 s, so the single completion can only
  // be that of the tween on the other value.
  frames(e, 30, 0.1f);
  EXPECT_EQ(target, reached);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(other, 1.0f);
}

TEST(Tween, KillByTargetReachesIntoSequences) {
  TweenEngine e;
  float v = 5.0f;
  bool done = false;
  SequenceHandle s = e.sequence();
  s.appendInterval(1.0).append(e.to(v, 0.0f, 1.0f));
  s.onComplete([&] { done = true; });
  // The tween is killed during the interval, before it has begun. The 4 s that follow are twice
  // the length of the sequence, yet neither the value changes nor the completion is called.
  EXPECT_EQ(e.kill(&v), 1);
  frames(e, 40, 0.1f);
  EXPECT_EQ(v, 5.0f);
  EXPECT_FALSE(done);
}

TEST(Tween, KillWithCompleteJumpsToTheEndAndCallsEveryCompletion) {
  TweenEngine e;
  float a = 0.0f, b = 0.0f;
  std::vector<std::string> log;
  SequenceHandle s = e.sequence();
  s.append(e.to(a, 1.0f, 1.0f).onComplete([&] { log.push_back("a"); }))
      .appendInterval(3.0)
      .append(e.to(b, 2.0f, 1.0f).onComplete([&] { log.push_back("b"); }));
  s.onComplete([&] { log.push_back("sequence"); });
  // Nothing has been advanced yet: the kill itself sets both end values, skips the interval and
  // calls the completions in sequence order, the sequence's own last.
  s.kill(true);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 2.0f);
  EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "sequence"}));
  EXPECT_FALSE(s.isActive());
}

TEST(Tween, ATweenWhoseTargetIsGoneEndsWithoutItsCompletion) {
  TweenEngine e;
  float v = 0.0f;
  bool alive = true;
  bool done = false;
  // The target is an address paired with a function that tells whether it still lives; reading and
  // writing go through the two functions after it.
  e.to<float>({&v, [&] { return alive; }}, [&] { return v; }, [&](const float& x) { v = x; }, 1.0f, 1.0f)
      .onComplete([&] { done = true; });
  e.advance(0.1f);
  e.advance(0.1f);
  alive = false;
  const float last = v;
  frames(e, 20, 0.1f);
  // Once the target reports itself gone, the setter is no longer called, so the value stays
  // exactly where it was.
  EXPECT_EQ(v, last);
  EXPECT_FALSE(done);
  EXPECT_EQ(e.activeTweens(), 0u);
}

TEST(Tween, ACompletionCallMayStartAndKillTweens) {
  TweenEngine e;
  float a = 0.0f, b = 0.0f, c = 0.0f;
  // Ten seconds is far longer than the test runs, so only the kill in the callback can end this
  // tween.
  TweenHandle cTween = e.to(c, 1.0f, 10.0f);
  e.to(a, 1.0f, 0.1f).onComplete([&] {
    // This runs inside advance, so the set of tweens grows and shrinks while the engine is working
    // on it.
    e.to(b, 1.0f, 0.1f).setEase(Ease::Linear);
    e.kill(&c);
  });
  e.advance(0.1f);
  e.advance(0.1f);
  EXPECT_EQ(a, 1.0f);
  EXPECT_EQ(b, 0.0f);  // made in this frame's phase: first advanced in the next one
  EXPECT_FALSE(cTween.isActive());
  e.advance(0.05f);
  // A tween made inside advance spends no extra making frame: 0.05 s of 0.1 s puts it at one half.
  EXPECT_FLOAT_EQ(b, 0.5f);
}

TEST(Tween, Vec3ValuesOvershootWithAnOvershootingEase) {
  TweenEngine e;
  Vec3 scale = Vec3::one();
  e.to<Vec3>({&scale, {}}, [&] { return scale; }, [&](const Vec3& s) { scale = s; }, Vec3(3, 3, 3), 1.0f)
      .setEase(Ease::OutBack);
  e.advance(0.0f);
  e.advance(0.5f);
  // OutBack is about 1.0877 at the halfway point, so the scale is 1 + 2 · 1.0877, about 3.18. The
  // blend must not clamp progress to 1.
  EXPECT_GT(scale.x, 3.0f);
  e.advance(0.5f);
  EXPECT_EQ(scale, Vec3(3, 3, 3));
}
