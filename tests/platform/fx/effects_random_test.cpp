// Cosmetic effects draw from their own stream: playing them never shifts the game's draws, and a
// fixed seed repeats both.
#include <vector>

#include "fx_fixture.h"
#include "platform/fx/feedback_player.h"
#include "platform/fx/floating_text_spawner.h"
#include "platform/fx/particle_effect.h"
#include "platform/render/effects_drawing.h"

namespace platform::testing {
namespace {

// Game code: draws from the world's source every frame, the way run logic rolls damage and drops.
class GameDice : public ComponentOf<GameDice> {
 public:
  std::vector<float> rolls;
  void onUpdate() override {
    Random& random = world().random();
    rolls.push_back(random.range(0.0f, 100.0f));
    rolls.push_back(static_cast<float>(random.range(0, 1000)));
    const Vec3 p = random.insideUnitSphere();
    rolls.insert(rolls.end(), {p.x, p.y, p.z});
  }
};

struct RunRecord {
  std::vector<float> gameRolls;
  std::vector<float> effectValues;  // particle sizes and positions, text offsets, coin positions
};

class EffectsRandomTest : public FxTest {
 protected:
  RunRecord run(uint32_t seed, bool withEffects) {
    world.random().setSeed(seed);
    auto& dice = make<GameDice>("Dice");
    auto& sparks = make<ParticleEffect>("Sparks");
    sparks.duration = 0.5f;
    sparks.rate = 40.0f;
    sparks.bursts = {ParticleBurst{0.0f, 30}};
    sparks.lifetimeMin = 0.2f;
    sparks.lifetimeMax = 2.0f;
    sparks.startSpeedMin = 1.0f;
    sparks.startSpeedMax = 4.0f;
    sparks.startSizeMin = 0.1f;
    sparks.startSizeMax = 0.6f;
    sparks.shapeRadius = 1.0f;
    auto& spawner = make<FloatingTextSpawner>("Texts");
    spawner.spawnOffsetMin = {-1, 0, -1};
    spawner.spawnOffsetMax = {1, 1, 1};
    spawner.scaleMinAtFullIntensity = 0.5f;
    spawner.scaleMaxAtFullIntensity = 2.0f;
    // A light coin: scattered by randomSpread on its Move entry, with a damage text.
    auto& coin = make<FeedbackPlayer>("Coin");
    FeedbackEntry scatter;
    scatter.type = "Move";
    scatter.move.offset = {0, 1, 0};
    scatter.move.duration = 0.1f;
    scatter.move.randomSpread = 2.0f;
    FeedbackEntry text;
    text.type = "FloatingText";
    text.floatingText.spawner = &spawner;
    text.floatingText.text = "12";
    coin.entries = {scatter, text};

    RunRecord record;
    for (int frame = 0; frame < 40; ++frame) {
      if (withEffects && frame % 7 == 1) {
        sparks.play();
        coin.transform().setPositionAndRotation(Vec3::zero(), Quat::identity());
        coin.play();
        spawner.spawn("crit", {0, 2, 0}, 1.0f, Color::white());
      }
      frames(1);
      if (!withEffects) continue;
      for (const BillboardInstance& b : world.service<EffectsDrawing>().frame().additive)
        record.effectValues.insert(record.effectValues.end(), {b.size, b.position.x, b.position.y, b.position.z});
      for (const FloatingText& t : spawner.texts()) record.effectValues.insert(record.effectValues.end(), {t.origin.x, t.scale});
      const Vec3 c = coin.transform().position();
      record.effectValues.insert(record.effectValues.end(), {c.x, c.z});
    }
    record.gameRolls = dice.rolls;
    for (SceneObject* o : {&dice.object(), &sparks.object(), &spawner.object(), &coin.object()}) world.destroy(*o);
    frames(1);
    return record;
  }
};

TEST_F(EffectsRandomTest, PlayingEffectsLeavesTheGamesDrawsAsTheyWereAndTheSeedRepeatsBoth) {
  const RunRecord quiet = run(1234, false);
  const RunRecord busy = run(1234, true);
  const RunRecord again = run(1234, true);
  const RunRecord otherSeed = run(99, true);
  ASSERT_EQ(quiet.gameRolls.size(), 40u * 5u);
  EXPECT_EQ(busy.gameRolls, quiet.gameRolls);  // bit for bit, frame by frame
  // The effects really drew: particles came out and the coin was scattered off its line.
  ASSERT_GT(busy.effectValues.size(), 40u * 2u);
  bool scattered = false;
  for (size_t i = busy.effectValues.size() - 2; i < busy.effectValues.size(); ++i)
    scattered = scattered || busy.effectValues[i] != 0.0f;
  EXPECT_TRUE(scattered);
  // Same seed, same picture; another seed, other game draws and another picture.
  EXPECT_EQ(again.effectValues, busy.effectValues);
  EXPECT_EQ(again.gameRolls, busy.gameRolls);
  EXPECT_NE(otherSeed.gameRolls, busy.gameRolls);
  EXPECT_NE(otherSeed.effectValues, busy.effectValues);
}

TEST_F(EffectsRandomTest, TheEffectsStreamFollowsEachNewSeedAndIsNotTheGamesSequence) {
  world.random().setSeed(5);
  const float first = world.effectsRandom().value();
  world.effectsRandom().value();
  world.random().setSeed(5);  // seeding the world's source restarts the effects' stream too
  EXPECT_EQ(world.effectsRandom().value(), first);
  std::vector<uint32_t> game, effects;
  for (int i = 0; i < 8; ++i) {
    game.push_back(world.random().nextBits());
    effects.push_back(world.effectsRandom().nextBits());
  }
  EXPECT_NE(game, effects);
}

}  // namespace
}  // namespace platform::testing
