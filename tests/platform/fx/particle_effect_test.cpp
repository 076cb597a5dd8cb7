/*
 * Runs ParticleEffect in frames of 0.02 s and checks when it plays, how many particles live and
 * what reaches the drawing service. play() emits what is due at time 0 within the call; frames()
 * then emits, moves and ages the rest and refreshes the billboard lists, which are kept apart by
 * blend mode. An effect whose duration runs out lets its particles finish, while stop() and
 * deactivation clear them at once.
 */
#include <cmath>

#include "fx_fixture.h"
#include "platform/fx/particle_effect.h"
#include "platform/render/effects_drawing.h"

namespace platform::testing {
namespace {

class ParticleEffectTest : public FxTest {
 protected:
  // Ranges with equal ends give the particles one speed, size and lifetime, and at rate 0 the
  // count comes from the burst alone.
  ParticleEffect& explosion(const std::string& name) {
    auto& e = make<ParticleEffect>(name);
    e.duration = 1.0f;
    e.rate = 0.0f;
    e.bursts = {ParticleBurst{0.0f, 200}};
    e.lifetimeMin = e.lifetimeMax = 0.5f;
    e.startSpeedMin = e.startSpeedMax = 2.0f;
    e.startSizeMin = e.startSizeMax = 0.5f;
    e.shapeRadius = 1.0f;
    return e;
  }
};

TEST_F(ParticleEffectTest, ADurationOfOneIsPlayingAtPointNineAndStoppedAfterOne) {
  auto& e = explosion("Boom");
  e.rate = 100.0f;
  frames(1);
  e.play();
  EXPECT_TRUE(e.isPlaying());
  EXPECT_EQ(e.aliveCount(), 200u);  // the burst at 0 comes out at once
  frames(45);
  EXPECT_NEAR(e.elapsed(), 0.9, 1e-5);
  EXPECT_TRUE(e.isPlaying());
  frames(5);
  EXPECT_FALSE(e.isPlaying());
  EXPECT_GT(e.aliveCount(), 0u);  // the last ones finish their lives
  frames(30);
  EXPECT_EQ(e.aliveCount(), 0u);
  EXPECT_TRUE(world.service<EffectsDrawing>().frame().additive.empty());
}

TEST_F(ParticleEffectTest, AnEffectScaledByItsObjectIsThatMuchLarger) {
  auto& small = explosion("Small");
  auto& big = explosion("Big");
  big.transform().setLocalScale({3, 3, 3});
  world.random().setSeed(7);
  frames(1);
  world.random().setSeed(7);
  small.play();
  // The burst is made inside play(), so seeding just before each call gives both effects the same
  // random numbers.
  world.random().setSeed(7);
  big.play();
  frames(10);
  const auto& drawn = world.service<EffectsDrawing>().frame().additive;
  // All 400 are alive at 0.2 s; the loop below needs this count to index the big effect's half
  // from 200.
  ASSERT_EQ(drawn.size(), 400u);
  // Same random draws: every particle of the big one is the small one's, three times as far.
  for (size_t i = 0; i < 200; ++i) {
    EXPECT_NEAR(drawn[200 + i].size, 3.0f * drawn[i].size, 1e-4f);
    EXPECT_NEAR(drawn[200 + i].position.magnitude(), 3.0f * drawn[i].position.magnitude(), 1e-3f);
  }
  // Stopped and scaled back, it plays at its own size again.
  big.stop();
  EXPECT_EQ(big.aliveCount(), 0u);
  big.transform().setLocalScale({1, 1, 1});
  big.play();
  frames(1);
  for (const BillboardInstance& b : world.service<EffectsDrawing>().frame().additive) EXPECT_NEAR(b.size, 0.5f, 1e-5f);
}

// With no start speed, gravity alone moves the particles: about 9.81 * 1 * 1 / 2 = 4.9 down after
// a second. A life lasts 10 s, so none dies and 50 emitted means 50 alive.
TEST_F(ParticleEffectTest, GravityRateSizeAndColourOverLifeShapeTheParticles) {
  auto& e = make<ParticleEffect>("Fountain");
  e.duration = 2.0f;
  e.rate = 50.0f;
  e.lifetimeMin = e.lifetimeMax = 10.0f;
  e.startSpeedMin = e.startSpeedMax = 0.0f;
  e.gravityModifier = 1.0f;
  e.sizeOverLife = Curve::linear(0, 1, 1, 0);
  e.startColorA = e.startColorB = Color::red();
  e.blend = BillboardBlend::Alpha;
  frames(1);
  e.play();
  frames(50);  // one second at 50 a second
  EXPECT_EQ(e.aliveCount(), 50u);
  const auto& drawn = world.service<EffectsDrawing>().frame().alpha;
  ASSERT_EQ(drawn.size(), 50u);
  float lowest = 0.0f, faintest = 1.0f;
  for (const BillboardInstance& b : drawn) {
    lowest = std::fmin(lowest, b.position.y);
    faintest = std::fmin(faintest, b.color.a);
    EXPECT_LE(b.size, e.startSizeMax);
    EXPECT_EQ(b.color.g, 0.0f);
  }
  EXPECT_LT(lowest, -4.0f);  // the oldest fell for about a second
  EXPECT_NEAR(faintest, 0.9f, 0.01f);  // and has a tenth of its life behind it
}

TEST_F(ParticleEffectTest, AskingForMillionsIsCappedAndBadSettingsAreLoggedOnce) {
  // The capture starts before the effect exists, so an error logged during its setup would be
  // counted too.
  LogCapture log;
  auto& e = make<ParticleEffect>("Huge");
  e.maxParticles = 5000000;
  e.bursts = {ParticleBurst{0.0f, 5000000}};
  e.duration = std::nanf("");
  e.rate = -3.0f;
  e.lifetimeMin = e.lifetimeMax = -1.0f;
  frames(1);
  e.play();
  EXPECT_EQ(e.aliveCount(), static_cast<size_t>(ParticleEffect::kMaxParticlesCap));
  frames(3);
  EXPECT_EQ(log.count(log::Level::Error, "capped"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "duration"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "lifetime"), 1u);
  EXPECT_FALSE(e.isPlaying());
  frames(10);
  EXPECT_EQ(e.aliveCount(), 0u);
}

TEST_F(ParticleEffectTest, ALoopingEffectKeepsPlayingAndDeactivationStopsIt) {
  auto& e = explosion("Loop");
  e.looping = true;
  e.duration = 0.2f;
  // The only burst comes halfway through the 0.2 s cycle, which is why play() itself emits
  // nothing.
  e.bursts = {ParticleBurst{0.1f, 5}};
  frames(1);
  e.play();
  EXPECT_EQ(e.aliveCount(), 0u);
  frames(30);  // 0.6 s: three cycles, bursts at 0.1, 0.3 and 0.5
  EXPECT_TRUE(e.isPlaying());
  // At 0.6 s the first burst is just at the end of its 0.5 s life, so the check asks for one
  // burst's worth, not an exact count.
  EXPECT_GE(e.aliveCount(), 5u);
  e.object().setActive(false);
  EXPECT_FALSE(e.isPlaying());
  EXPECT_EQ(e.aliveCount(), 0u);
}

}  // namespace
}  // namespace platform::testing
