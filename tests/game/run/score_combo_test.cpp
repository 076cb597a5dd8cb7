// Score, combo levels, the combo bar and the score log, driven by the frame loop.
#include <gtest/gtest.h>

#include "platform/core/log.h"
#include "run_scene_fixture.h"

namespace DefaultNamespace::test_support {
namespace {

// Checks how points passed to AddScore become score, combo level, combo bar and log lines. The
// fixture builds a scene without a player and leaves activation to the tests, so a test can change
// the combo table or the curves before activate() and then step time with frames(). AddScore
// changes score, level and log at once, while the texts, the decay and the bar's value are read
// after a further frame. The order of AddScore and frames calls decides the result, since a level
// can be gained per call but a log line only per frame.
class ScoreCombo : public RunSceneTest {
 protected:
  void SetUp() override {
    RunSceneTest::SetUp();
    build({.withPlayer = false});
    GameFlowManager::Instance->gameTime = 1000.0;
  }
  W::Slider& bar() { return *manager->comboProgressBar; }
};

TEST_F(ScoreCombo, TheLineShowsThePointsAsPassedAndLevelZerosMultiplierInItsColour) {
  // The multiplier of level 0 is for display only: the line reads "+100 * 1.5" while the score
  // grows by 100, not 150.
  manager->comboAddScoreRule.comboLevels[0].scoreMultiplier = 1.5f;
  activate();
  frames(1);
  manager->AddScore(100.0f, "Object");
  ASSERT_EQ(manager->scoreLogKeys().size(), 1u);
  EXPECT_EQ(manager->scoreLogLine(manager->scoreLogKeys()[0]), "<color=#FF0000>摧毁Object +100 * 1.5</color>");
  EXPECT_EQ(manager->score, 100.0f) << "level 0 does not multiply";
  frames(1);
  EXPECT_EQ(manager->scoreText->text, "100");
}

TEST_F(ScoreCombo, TwoScoresInOneFrameBothCountAndOnlyTheFirstIsLogged) {
  activate();
  frames(1);
  manager->AddScore(30.0f, "Car");
  manager->AddScore(40.0f, "Tree");
  EXPECT_EQ(manager->score, 70.0f);
  ASSERT_EQ(manager->scoreLogKeys().size(), 1u);
  EXPECT_NE(manager->scoreLogLine(manager->scoreLogKeys()[0]).find("摧毁Car +30"), std::string::npos);
  frames(1);
  // A frame has to pass before a second line can be logged; without it this hit would raise the
  // score but leave one key.
  manager->AddScore(5.0f, "Tree");
  EXPECT_EQ(manager->scoreLogKeys().size(), 2u);
}

TEST_F(ScoreCombo, TheHitPastTheThresholdDoesNotRaiseTheLevelTheNextHitDoesWithItsBonus) {
  activate();
  frames(1);
  manager->AddScore(150.0f, "A");  // combo 150 > T[0] = 100, level still 0
  EXPECT_EQ(manager->comboLevel(), 0);
  frames(1);
  // The level is checked against the combo from before this hit, 150 > 100, so the 10 points given
  // here play no part in the rise.
  manager->AddScore(10.0f, "B");
  EXPECT_EQ(manager->comboLevel(), 1);
  // Level 0 does not multiply; the bonus of level 1 (10) is added after.
  EXPECT_EQ(manager->score, 150.0f + 10.0f + 10.0f);
  const std::string& line = manager->scoreLogLine(manager->scoreLogKeys().back());
  EXPECT_EQ(line, "<color=#FF0000>摧毁B +10 * 1</color>\n<color=#FF0000>Combo1</color> +10");
  frames(1);
  manager->AddScore(10.0f, "C");  // level 1 multiplies by 1.5
  EXPECT_EQ(manager->score, 170.0f + 15.0f);
  EXPECT_EQ(manager->comboLevel(), 1) << "one level per call at most, and 185 is below T[1] = 200";
}

TEST_F(ScoreCombo, TheBarShowsProgressWithinTheLevelInTheLevelsColourAndHidesAtLevelZero) {
  manager->comboAddScoreRule.comboLevels[1].textColor = platform::Color(0, 1, 0);
  activate();
  frames(1);
  EXPECT_FALSE(bar().object().activeSelf());
  manager->AddScore(110.0f, "A");
  frames(1);
  manager->AddScore(20.0f, "B");  // level 1: combo 110 + 20 + 10 = 140
  frames(1);
  EXPECT_TRUE(bar().object().activeSelf());
  // The bar spans the threshold below the level to the level's own, so a combo of 140 between 100
  // and 200 fills 0.4 of it.
  EXPECT_FLOAT_EQ(bar().value(), (140.0f - 100.0f) / (200.0f - 100.0f));
  EXPECT_EQ(bar().fillImage->color, platform::Color(0, 1, 0));
}

TEST_F(ScoreCombo, AtTheTopLevelNoFurtherLevelIsGainedAndTheBarShowsFull) {
  // Two thresholds give levels 0 and 1. The combo goes far past T[1] = 200, but there is no level
  // 2 to gain, and the bar's value stops at 1 instead of growing with the combo.
  manager->comboAddScoreRule = comboTable({100, 200});
  activate();
  frames(1);
  for (int i = 0; i < 6; ++i) {
    manager->AddScore(500.0f, "A");
    frames(1);
  }
  EXPECT_EQ(manager->comboLevel(), 1);
  EXPECT_EQ(bar().value(), 1.0f);
}

TEST_F(ScoreCombo, WithAOneLevelTableTheBarNeverShowsAndPointsAreNeverMultiplied) {
  // Level 0 is both the first and the top level here, so the multiplier of 3 has no effect: five
  // hits of 500 give 2500, not 7500.
  manager->comboAddScoreRule = comboTable({100});
  manager->comboAddScoreRule.comboLevels[0].scoreMultiplier = 3.0f;
  activate();
  for (int i = 0; i < 5; ++i) {
    frames(1);
    manager->AddScore(500.0f, "A");
  }
  frames(1);
  EXPECT_EQ(manager->score, 2500.0f);
  EXPECT_FALSE(bar().object().activeSelf());
}

TEST_F(ScoreCombo, ADropFromLevelOneLeavesHalfTheFirstThresholdAndHidesTheBar) {
  // At 0.02 s a frame this takes 5000 * 0.02 = 100 points per frame, enough to bring 160 down to
  // 60, below T[0] = 100. The combo is then set to 100 * 0.5 = 50 rather than kept at 60.
  for (auto& level : manager->comboAddScoreRule.comboLevels) level.fallOffSpeed = 5000.0;
  activate();
  frames(1);
  manager->AddScore(150.0f, "A");
  manager->AddScore(0.0f, "B");  // level 1, combo 160
  ASSERT_EQ(manager->comboLevel(), 1);
  frames(1);  // 160 - 100 < 100: drop
  EXPECT_EQ(manager->comboLevel(), 0);
  EXPECT_EQ(manager->comboScore(), 50.0f);
  EXPECT_FALSE(bar().object().activeSelf());
  frames(3);
  EXPECT_EQ(manager->comboScore(), 50.0f) << "level 0 does not decay";
}

TEST_F(ScoreCombo, ADropFromLevelThreeSetsFiftyAndPassesThroughTwoAndOneToZero) {
  // Only level 3 needs the huge fall-off. The drop leaves a combo of 50, which is already under
  // the floor of level 2 (T[1] = 200) and of level 1 (T[0] = 100), so the next two frames drop one
  // level each.
  manager->comboAddScoreRule.comboLevels[3].fallOffSpeed = 1e6;
  activate();
  frames(1);
  // Climb one level per call: each call after passing the threshold gains a level.
  for (float points : {150.0f, 100.0f, 100.0f, 0.0f}) manager->AddScore(points, "A");
  ASSERT_EQ(manager->comboLevel(), 3);
  frames(1);
  EXPECT_EQ(manager->comboLevel(), 2);
  EXPECT_EQ(manager->comboScore(), 50.0f) << "(T[2] - T[1]) * 0.5, not their mean";
  frames(1);
  EXPECT_EQ(manager->comboLevel(), 1);
  EXPECT_EQ(manager->comboScore(), 50.0f);
  frames(1);
  EXPECT_EQ(manager->comboLevel(), 0);
  EXPECT_EQ(manager->comboScore(), 50.0f);
}

TEST_F(ScoreCombo, TheDecayIsFormedIn64BitsThenSubtractedAsAFloat) {
  manager->comboAddScoreRule.comboLevels[1].fallOffSpeed = 0.1;
  activate();
  frames(1);
  manager->AddScore(150.0f, "A");
  manager->AddScore(0.0f, "B");
  // The combo is 150 + 10 = 160 here. The comparison below is exact, so a product formed in float
  // or a subtraction done in double could round differently and fail.
  const float before = manager->comboScore();
  frames(1);
  EXPECT_EQ(manager->comboScore(), before - static_cast<float>(0.1 * static_cast<double>(kDt)));
}

TEST_F(ScoreCombo, TheLogShowsFiveNewestLinesNewestFirstAndLinesLeaveAfterTwoSeconds) {
  activate();
  frames(1);
  // The frame after each hit gives each line its own key and time. The points add up to 21, below
  // T[0] = 100, so no combo line gets into the text.
  for (int i = 1; i <= 6; ++i) {
    manager->AddScore(static_cast<float>(i), "L");
    frames(1);
  }
  ASSERT_EQ(manager->scoreLogKeys().size(), 6u);
  const std::string& shown = manager->scoreRecordText->text;
  EXPECT_EQ(shown.find("+1 *"), std::string::npos) << "the sixth-newest line is hidden";
  for (int i = 2; i <= 6; ++i) EXPECT_NE(shown.find("+" + std::to_string(i) + " *"), std::string::npos) << i;
  EXPECT_LT(shown.find("+6 *"), shown.find("+2 *")) << "newest first";
  EXPECT_EQ(shown.substr(0, 6), "<size=");
  EXPECT_EQ(shown.back(), '\n');

  // The first line was written at t = 0.02; it goes in the first frame after t = 2.02.
  frames(94);  // t = 2.02 after the 101st frame
  EXPECT_EQ(manager->scoreLogKeys().size(), 6u);
  frames(1);
  EXPECT_EQ(manager->scoreLogKeys().size(), 5u);
  // The last line was written at t = 0.12 and goes after t = 2.12; ten more frames reach t = 2.24.
  frames(10);
  EXPECT_TRUE(manager->scoreLogKeys().empty());
  EXPECT_EQ(manager->scoreRecordText->text, "");
}

TEST_F(ScoreCombo, LinesAreSizedByTheCurveAtTheirAgeTimesTheFontSize) {
  // The curve falls from 1 to 0 over a line's life, so at age 0.01 it gives 0.99 and the size is
  // 0.99 * 40 = 39.6.
  manager->scoreTextSizeCurve = platform::Curve::linear(0.0f, 1.0f, 1.0f, 0.0f);
  manager->scoreRecordText->fontSize = 40.0f;
  activate();
  frames(1);
  manager->AddScore(1.0f, "L");
  frames(1);  // t advanced by 0.02 (age 0.01 of a 2 s life)
  EXPECT_EQ(manager->scoreRecordText->text.substr(0, 12), "<size=39.6><");
}

TEST_F(ScoreCombo, TheBarBouncesFromScaleOneOnEveryScore) {
  manager->scoreTextSizeCurve = platform::Curve::constant(1.0f);
  activate();
  frames(1);
  manager->AddScore(1.0f, "A");
  EXPECT_FLOAT_EQ(bar().transform().localScale().x, 1.3f);
  // If the bounce started from the present scale, the 2 set here would carry into the next value;
  // reading 1.3 again shows that it does not.
  bar().transform().setLocalScale({2, 2, 2});
  manager->AddScore(1.0f, "B");
  EXPECT_FLOAT_EQ(bar().transform().localScale().x, 1.3f);
  frames(20);
  EXPECT_FLOAT_EQ(bar().transform().localScale().x, 1.3f) << "the last step's scale stays";
}

TEST_F(ScoreCombo, AnEmptyComboTableIsReportedOnceAndPointsCountUnmultiplied) {
  manager->comboAddScoreRule.comboLevels.clear();
  // The capture has to exist before activate(), where the error is logged. The final count of 1
  // shows that the three scores add no error of their own.
  platform::LogCapture log;
  activate();
  EXPECT_EQ(log.count(platform::log::Level::Error, "combo table is empty"), 1u);
  for (int i = 0; i < 3; ++i) {
    frames(1);
    manager->AddScore(100.0f, "Object");
  }
  frames(1);
  EXPECT_EQ(manager->score, 300.0f);
  EXPECT_EQ(manager->comboLevel(), 0);
  EXPECT_FALSE(bar().object().activeSelf());
  EXPECT_EQ(manager->scoreLogLine(manager->scoreLogKeys()[0]), "摧毁Object +100");
  EXPECT_EQ(log.count(platform::log::Level::Error), 1u);
}

}  // namespace
}  // namespace DefaultNamespace::test_support
