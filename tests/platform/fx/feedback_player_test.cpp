/*
 * Drives FeedbackPlayer frame by frame and checks what a play leaves on the objects, the screen
 * overlay, the UI input block and the log. The usual path is to build entries, copy them into a
 * player, run one frame, call play() or playAt(), then step time with frames(). A frame lasts 0.02
 * s, so the expected times are frame counts times that. Effects due at once happen inside play(),
 * which is why some checks follow it with no frame between.
 */
#include <cmath>

#include "fx_fixture.h"
#include "platform/core/ui_input_block.h"
#include "platform/fx/effects_service.h"
#include "platform/fx/feedback_player.h"
#include "platform/fx/floating_text_spawner.h"
#include "platform/fx/particle_effect.h"

namespace platform::testing {
namespace {

class FeedbackPlayerTest : public FxTest {};

FeedbackEntry entry(const char* type, float delay = 0.0f) {
  FeedbackEntry e;
  e.type = type;
  e.delay = delay;
  return e;
}

// An entry's delay counts from the end of the waits before it. The wait ends at 0.1 s, so the move
// at index 3 runs from 0.1 to 0.2 s, while the punch at index 2 adds its own 0.1 s and runs from
// 0.2 to 0.4 s. The later entry therefore starts first.
TEST_F(FeedbackPlayerTest, EntriesFromSceneDataStartInOrderAfterTheirDelaysAndWaits) {
  LogCapture log;
  ASSERT_TRUE(world.loadSceneText(R"({ "objects": [
    { "id": 1, "name": "Spawner", "components": [ { "type": "FloatingTextSpawner" } ] },
    { "id": 2, "name": "Player", "components": [ { "type": "FeedbackPlayer", "fields": { "entries": [
        { "type": "FloatingText", "label": "text", "text": "12", "spawner": { "object": 1 } },
        { "type": "Wait", "duration": 0.1 },
        { "type": "ScalePunch", "label": "late punch", "delay": 0.1, "duration": 0.2 },
        { "type": "Move", "label": "after the wait", "offset": [0, 1, 0], "duration": 0.1 }
    ] } } ] } ] })", "feedback order"));
  EXPECT_EQ(log.count(log::Level::Error), 0u);
  auto* player = world.find("Player")->getComponent<FeedbackPlayer>();
  ASSERT_EQ(player->entries.size(), 4u);
  EXPECT_EQ(player->floatingText()->text, "12");
  frames(1);
  player->play();
  // Entries with no delay before the first wait start inside play().
  EXPECT_TRUE(player->entryStarted(0));
  EXPECT_TRUE(player->entryStarted(1));
  EXPECT_FALSE(player->entryStarted(3));
  EXPECT_EQ(world.find("Spawner")->getComponent<FloatingTextSpawner>()->texts().size(), 1u);
  frames(4);  // 0.08 s
  EXPECT_FALSE(player->entryStarted(3));
  frames(1);  // 0.1 s: the wait is over
  EXPECT_TRUE(player->entryStarted(3));
  EXPECT_FALSE(player->entryStarted(2));
  frames(5);  // 0.2 s
  EXPECT_TRUE(player->entryStarted(2));
  EXPECT_TRUE(player->isPlaying());
  frames(10);  // 0.4 s: the punch (0.2 .. 0.4) is over
  EXPECT_FALSE(player->isPlaying());
  // A finished punch must leave the scale exactly as it was, while a finished move keeps its
  // offset.
  EXPECT_EQ(player->object().transform().localScale(), Vec3::one());
  EXPECT_NEAR(player->object().transform().position().y, 1.0f, 1e-5f);
}

TEST_F(FeedbackPlayerTest, PlayAtPassesThePositionAndTheIntensityToItsEntries) {
  auto& spawner = make<FloatingTextSpawner>("Spawner");
  // Equal minimum and maximum leave no spread, so the scale follows from the intensity alone: 1 at
  // none, 3 at full.
  spawner.scaleMinAtZeroIntensity = spawner.scaleMaxAtZeroIntensity = 1.0f;
  spawner.scaleMinAtFullIntensity = spawner.scaleMaxAtFullIntensity = 3.0f;
  auto& effect = make<ParticleEffect>("Sparks");
  auto& player = make<FeedbackPlayer>("Player");
  player.intensityForFull = 10.0f;
  FeedbackEntry text = entry("FloatingText");
  text.floatingText.spawner = &spawner;
  text.floatingText.text = "hit";
  FeedbackEntry sparks = entry("Particles");
  sparks.particles.effect = &effect;
  // The list takes copies, so later edits to the local entries don't reach the player; the second
  // play changes its text through floatingText().
  player.entries = {text, sparks};
  frames(1);

  player.playAt({4, 5, 6}, 5.0f);
  EXPECT_EQ(player.playPosition(), Vec3(4, 5, 6));
  EXPECT_EQ(player.playIntensity(), 5.0f);
  EXPECT_FLOAT_EQ(player.intensityFactor(), 0.5f);
  ASSERT_EQ(spawner.texts().size(), 1u);
  EXPECT_EQ(spawner.texts()[0].text, "hit");
  EXPECT_EQ(spawner.texts()[0].origin, Vec3(4, 5, 6));
  EXPECT_FLOAT_EQ(spawner.texts()[0].scale, 2.0f);  // halfway between 1 and 3
  EXPECT_EQ(effect.transform().position(), Vec3(4, 5, 6));
  EXPECT_TRUE(effect.isPlaying());

  // The entry's text set right before each play is the one shown.
  player.floatingText()->text = "again";
  // 50 out of 10 is limited to full intensity, giving scale 3; without the limit the factor 5
  // would give 1 + 2 * 5 = 11.
  player.playAt({0, 0, 0}, 50.0f);
  ASSERT_EQ(spawner.texts().size(), 2u);
  EXPECT_EQ(spawner.texts()[1].text, "again");
  EXPECT_FLOAT_EQ(spawner.texts()[1].scale, 3.0f);
}

// Stands for a UI button wired to a handler that pays and starts a scene switch: it does nothing
// while UI input is blocked, as the UI's pointer routing does.
class PayAndSwitch : public ComponentOf<PayAndSwitch> {
 public:
  Ref<FeedbackPlayer> switchFeedback;
  int paid = 0;
  void press() {
    // The check must come before the payment: play() raises the block at once, so a further press
    // returns here with nothing paid.
    if (uiInputBlocked(world())) return;
    ++paid;
    switchFeedback->play();
  }
};

TEST_F(FeedbackPlayerTest, SceneSwitchLoadsAtTheEndOfItsFadeAndBlocksASecondPress) {
  auto& player = make<FeedbackPlayer>("SwitchFeedback");
  FeedbackEntry sw = entry("SceneSwitch");
  sw.sceneSwitch.scene = "fx_target";
  // 0.5 s is 25 frames, which the test spends as 10, 14 and 1 to look just before and just at the
  // end.
  sw.sceneSwitch.fadeDuration = 0.5f;
  player.entries = {sw};
  auto& button = make<PayAndSwitch>("GachaButton");
  button.switchFeedback = &player;
  frames(1);

  button.press();
  EXPECT_EQ(button.paid, 1);
  EXPECT_TRUE(uiInputBlocked(world));
  frames(10);
  button.press();  // during the fade
  EXPECT_EQ(button.paid, 1);
  EXPECT_EQ(world.find("TargetMarker"), nullptr);
  EXPECT_GT(world.service<EffectsService>().overlay().fadeAlpha(), 0.3f);
  frames(14);  // 0.48 s
  EXPECT_EQ(world.find("TargetMarker"), nullptr);
  frames(1);  // 0.5 s: the fade is over, the scene loads at the end of this frame
  EXPECT_NE(world.find("TargetMarker"), nullptr);
  // The old scene's objects are gone, so button and player must not be used from here on.
  EXPECT_EQ(world.find("GachaButton"), nullptr);
  EXPECT_FALSE(uiInputBlocked(world));
  frames(30);
  EXPECT_EQ(world.service<EffectsService>().overlay().fadeAlpha(), 0.0f);
}

TEST_F(FeedbackPlayerTest, ASwitchToAMissingSceneIsRefusedAndLeavesInputFree) {
  struct Case {
    const char* scene;
  };
  // The bare name fx_target loads in the test above; put behind a parent path it must be refused
  // like an unknown name.
  for (const Case& c : {Case{"no_such_scene"}, Case{"../scenes/fx_target"}, Case{""}}) {
    SCOPED_TRACE(c.scene);
    auto& player = make<FeedbackPlayer>("Switch");
    FeedbackEntry sw = entry("SceneSwitch");
    sw.label = "to nowhere";
    sw.sceneSwitch.scene = c.scene;
    player.entries = {sw};
    frames(1);
    LogCapture log;
    player.play();
    EXPECT_EQ(log.count(log::Level::Error, "to nowhere"), 1u);
    EXPECT_EQ(log.entries().back().context, "Switch");
    EXPECT_FALSE(uiInputBlocked(world));
    frames(40);
    EXPECT_NE(world.find("Switch"), nullptr);
    EXPECT_EQ(world.service<EffectsService>().overlay().fadeAlpha(), 0.0f);
    // Removes this round's player so that the next round's lookup of the same name can't find it.
    world.destroy(player.object());
  }
}

TEST_F(FeedbackPlayerTest, AStoppedSwitchReleasesInputAndLoadsNothing) {
  auto& player = make<FeedbackPlayer>("Switch");
  FeedbackEntry sw = entry("SceneSwitch");
  sw.sceneSwitch.scene = "fx_target";
  player.entries = {sw};
  frames(1);
  player.play();
  EXPECT_TRUE(uiInputBlocked(world));
  frames(5);
  // Destroying the player in mid-fade must cancel the pending load and give up the block on UI
  // input. The default fade has to outlast the 0.1 s before this line for the switch to be still
  // running.
  world.destroy(player.object());
  frames(1);
  EXPECT_FALSE(uiInputBlocked(world));
  frames(40);
  EXPECT_EQ(world.find("TargetMarker"), nullptr);
}

TEST_F(FeedbackPlayerTest, BadInputIsLoggedWithTheObjectAndEntryAndPlaysSafely) {
  auto& empty = make<FeedbackPlayer>("Empty");
  auto& odd = make<FeedbackPlayer>("Odd");
  FeedbackEntry negative = entry("ScalePunch", -1.0f);
  negative.label = "bad delay";
  FeedbackEntry nan = entry("Wait");
  nan.label = "bad wait";
  // An ordered comparison with NaN is false, so a wait that simply compared the time against it
  // might not end; the player being idle after the 20 frames below rules that out.
  nan.wait.duration = std::nanf("");
  FeedbackEntry unknown = entry("Teleport");
  FeedbackEntry noSpawner = entry("FloatingText");
  noSpawner.label = "lost text";
  FeedbackEntry noEffect = entry("Particles");
  noEffect.label = "lost sparks";
  odd.entries = {negative, nan, unknown, noSpawner, noEffect};
  frames(1);

  LogCapture log;
  empty.play();
  EXPECT_FALSE(empty.isPlaying());
  EXPECT_EQ(log.count(log::Level::Error, "no entries"), 1u);
  empty.play();
  EXPECT_EQ(log.count(log::Level::Error, "no entries"), 1u);  // once per player

  odd.playAt({0, 0, 0}, std::nanf(""));
  EXPECT_EQ(odd.playIntensity(), 0.0f);
  EXPECT_EQ(log.count(log::Level::Error, "intensity"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "'bad delay'"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "Teleport"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "'lost text'"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "'lost sparks'"), 1u);
  // A negative intensity counts as 0, as NaN did. The error counts are taken before this second
  // play, so they cover the first one alone.
  odd.playAt({0, 0, 0}, -3.0f);
  EXPECT_EQ(odd.playIntensity(), 0.0f);
  frames(20);
  EXPECT_FALSE(odd.isPlaying());
  EXPECT_EQ(odd.transform().localScale(), Vec3::one());
}

TEST_F(FeedbackPlayerTest, StopEndsThePlayAndPutsAPunchedScaleBack) {
  auto& player = make<FeedbackPlayer>("Punch");
  // A scale other than one tells restoring the starting scale apart from resetting it to one.
  player.transform().setLocalScale({2, 2, 2});
  FeedbackEntry punch = entry("ScalePunch");
  punch.scalePunch.duration = 1.0f;
  player.entries = {punch};
  frames(1);
  player.play();
  frames(7);
  EXPECT_NE(player.transform().localScale(), Vec3(2, 2, 2));
  // stop() puts the scale back itself, with no frame run before the checks.
  player.stop();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.transform().localScale(), Vec3(2, 2, 2));
  // Deactivating the object stops a play too.
  player.play();
  frames(10);
  player.object().setActive(false);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_EQ(player.transform().localScale(), Vec3(2, 2, 2));
}

TEST_F(FeedbackPlayerTest, ALightCoinPopsUpSpinsAndFallsOnEveryPlay) {
  auto& coin = make<FeedbackPlayer>("Coin");
  FeedbackEntry up = entry("Move");
  up.move.offset = {0, 2, 0};
  up.move.duration = 0.2f;
  up.scaleWithIntensity = false;
  FeedbackEntry spin = entry("Spin");
  spin.spin.degreesPerSecond = 180.0f;
  spin.spin.duration = 1.0f;
  FeedbackEntry wait = entry("Wait");
  wait.wait.duration = 0.2f;
  FeedbackEntry fall = entry("Move");
  fall.move.offset = {0, -5, 0};
  fall.move.duration = 0.5f;
  fall.move.ease = Ease::InQuad;
  // The rise runs from 0 to 0.2 s and the spin from 0 to 1 s, side by side; the wait holds back
  // the fall alone, which runs from 0.2 to 0.7 s. Moves add up: 0 + 2 - 5 = -3, and 180 degrees a
  // second for 1 s is half a turn.
  coin.entries = {up, spin, wait, fall};
  frames(1);
  // The second round shows that a play carries nothing over from the one before: after the pose is
  // reset, the same heights and angle must come out.
  for (int round = 0; round < 2; ++round) {
    coin.transform().setPositionAndRotation({1, 0, 1}, Quat::identity());
    coin.play();
    frames(10);  // 0.2 s: at the top
    EXPECT_NEAR(coin.transform().position().y, 2.0f, 1e-4f);
    frames(40);  // 1.0 s: fallen and spun half a turn
    EXPECT_NEAR(coin.transform().position().y, -3.0f, 1e-4f);
    EXPECT_NEAR(Quat::angle(coin.transform().rotation(), Quat::identity()), 180.0f, 0.1f);
    EXPECT_FALSE(coin.isPlaying());
  }
}

TEST_F(FeedbackPlayerTest, ATargetDestroyedSinceIsLoggedAndTheOwnObjectStaysPut) {
  auto& player = make<FeedbackPlayer>("Mover");
  SceneObject& gone = world.createObject("Gone");
  FeedbackEntry move = entry("Move");
  move.label = "lift";
  // A move with no target shifts the player's own object, as in the scene-data test. A target that
  // was set and then destroyed must not be taken for none.
  move.move.target = &gone;
  FeedbackEntry shake = entry("CameraShake");
  shake.label = "shake";
  shake.cameraShake.target = &gone;
  player.entries = {move, shake};
  world.destroy(gone);
  frames(1);
  LogCapture log;
  player.play();
  frames(40);
  EXPECT_EQ(log.count(log::Level::Error, "'lift'"), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "'shake'"), 1u);
  EXPECT_EQ(player.transform().position(), Vec3::zero());
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(FeedbackPlayerTest, EntriesChangedByCodeDuringAPlayAreSafe) {
  auto& player = make<FeedbackPlayer>("Changing");
  FeedbackEntry wait = entry("Wait");
  wait.wait.duration = 0.1f;
  player.entries = {wait, entry("ScalePunch"), entry("Spin")};
  frames(1);
  player.play();
  // Drops two entries that are still held back by the wait, so the player must not reach for them
  // by their old index when it ends.
  player.entries.resize(1);
  frames(20);
  EXPECT_FALSE(player.isPlaying());
  player.entries.clear();
  player.play();
  EXPECT_FALSE(player.isPlaying());
}

TEST_F(FeedbackPlayerTest, ACopyOfAPlayingPlayerStartsIdle) {
  auto& player = make<FeedbackPlayer>("Original");
  FeedbackEntry wait = entry("Wait");
  player.entries = {wait};
  frames(1);
  player.play();
  // The copy is taken in mid-play: it gets the entries but none of the running state.
  FeedbackPlayer& copy = world.instantiate(player);
  EXPECT_TRUE(player.isPlaying());
  EXPECT_FALSE(copy.isPlaying());
  EXPECT_EQ(copy.entries.size(), 1u);
}

}  // namespace
}  // namespace platform::testing
