/*
 * Checks the texts that a FloatingTextSpawner makes for a FeedbackPlayer: their scale, rise, fade,
 * lifetime and number. The fixture wires one player entry to one spawner. For a hit, damageText
 * rewrites the spawner's ranges and then calls playAt, which spawns the text inside the call, so
 * the ranges must be set first. frames() then ages the texts and hands them to the drawing
 * service.
 */
#include <cmath>

#include "fx_fixture.h"
#include "platform/fx/feedback_player.h"
#include "platform/fx/floating_text_spawner.h"
#include "platform/math/scalar.h"
#include "platform/render/effects_drawing.h"

namespace platform::testing {
namespace {

class FloatingTextSpawnerTest : public FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    spawner = &make<FloatingTextSpawner>("Spawner");
    player = &make<FeedbackPlayer>("DamageTexts");
    FeedbackEntry text;
    text.type = "FloatingText";
    text.floatingText.spawner = spawner;
    // The spawn offset carries the hit position itself. If the play position were added as well, a
    // hit at (1, 2, 3) would show at (2, 4, 6).
    text.floatingText.relativeToPlayPosition = false;
    player->entries = {text};
    frames(1);
  }
  // What the run does for each damage text: the spawn offset at the hit, the full-intensity
  // scale at the intensity limited to 40..100, the rise from the object's height.
  void damageText(Vec3 at, const char* text, float intensity, float height) {
    player->floatingText()->text = text;
    spawner->spawnOffsetMin = spawner->spawnOffsetMax = at;
    spawner->scaleMinAtFullIntensity = spawner->scaleMaxAtFullIntensity = math::clamp(intensity, 40.0f, 100.0f);
    spawner->verticalMoveMinAtFullIntensity = 0.2f * height;
    spawner->verticalMoveMaxAtFullIntensity = 0.5f * height;
    player->playAt(at, intensity);
  }
  FloatingTextSpawner* spawner = nullptr;
  FeedbackPlayer* player = nullptr;
};

TEST_F(FloatingTextSpawnerTest, TheScaleAtFullIntensityFollowsTheDamageWithinItsLimits) {
  struct Case {
    float intensity, scale;
  };
  // Clamping to 40..100 turns 20 into 40, leaves 64 and cuts 250 to 100; the height 2 gives a rise
  // of 0.4 to 1.
  for (const Case& c : {Case{20, 40}, Case{64, 64}, Case{250, 100}}) {
    damageText({1, 2, 3}, "x", c.intensity, 2.0f);
    const FloatingText& t = spawner->texts().back();
    EXPECT_FLOAT_EQ(t.scale, c.scale) << c.intensity;
    EXPECT_EQ(t.origin, Vec3(1, 2, 3));
    EXPECT_GE(t.rise, 0.4f);
    EXPECT_LE(t.rise, 1.0f);
  }
}

TEST_F(FloatingTextSpawnerTest, TextsRiseFadeAndAreGoneAfterTheirLife) {
  spawner->lifetimeMin = spawner->lifetimeMax = 1.0f;
  // The fade takes the second half of the 1 s life. The loop below ends at 0.9 s, where a straight
  // fade would stand at (1 - 0.9) / 0.5 = 0.2.
  spawner->fadeFraction = 0.5f;
  damageText({0, 1, 0}, "12", 30.0f, 1.0f);
  damageText({5, 1, 0}, "13", 30.0f, 1.0f);
  ASSERT_EQ(spawner->texts().size(), 2u);
  EXPECT_EQ(spawner->texts()[0].text, "12");
  EXPECT_EQ(spawner->texts()[1].text, "13");
  const float rise = spawner->texts()[0].rise;
  float lastY = 1.0f;
  for (int i = 0; i < 45; ++i) {
    frames(1);
    ASSERT_EQ(spawner->texts().size(), 2u);
    const FloatingText& t = spawner->texts()[0];
    EXPECT_GE(t.position.y, lastY);
    lastY = t.position.y;
    if (i < 20) {
      EXPECT_EQ(t.alpha, 1.0f);
    }
  }
  EXPECT_NEAR(lastY, 1.0f + rise, 0.02f * rise + 1e-4f);
  EXPECT_LT(spawner->texts()[0].alpha, 0.25f);
  // The drawing sees them as world texts.
  EXPECT_EQ(world.service<EffectsDrawing>().frame().texts.size(), 2u);
  frames(5);  // one second
  EXPECT_TRUE(spawner->texts().empty());
  frames(1);
  EXPECT_TRUE(world.service<EffectsDrawing>().frame().texts.empty());
}

TEST_F(FloatingTextSpawnerTest, TheOldestTextMakesRoomAndBadSettingsFallBack) {
  spawner->maxTexts = 3;
  for (int i = 0; i < 5; ++i) damageText({0, 0, 0}, std::to_string(i).c_str(), 50.0f, 1.0f);
  ASSERT_EQ(spawner->texts().size(), 3u);
  EXPECT_EQ(spawner->texts().front().text, "2");
  LogCapture log;
  spawner->maxTexts = 2000000;
  spawner->lifetimeMin = std::nanf("");
  spawner->lifetimeMax = -1.0f;
  spawner->scaleMinAtFullIntensity = std::nanf("");
  // Called directly, since damageText would overwrite the NaN scale set above.
  player->playAt({0, 0, 0}, 50.0f);
  EXPECT_EQ(log.count(log::Level::Error, "maxTexts"), 1u);
  EXPECT_TRUE(std::isfinite(spawner->texts().back().scale));
  frames(1);
  // The raised limit pushes no text out, so the three older ones remain.
  EXPECT_EQ(spawner->texts().size(), 3u);  // the bad-lifetime text is gone at once
}

}  // namespace
}  // namespace platform::testing
