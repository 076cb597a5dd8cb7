// Score, combo and score log of the run manager.
#include <algorithm>
#include <cstdint>

#include "game/run/gameplay_manager.h"
#include "game/utils/text_utils.h"
#include "platform/async/routine_service.h"
#include "platform/core/number_text.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace DefaultNamespace {

using Utils::TextUtils;

// The static empty string gives a missing key something to refer to. A found line is a reference
// into the log, so copy it if it must outlive the line's removal in UpdateScore.
const std::string& GameplayManager::scoreLogLine(double key) const {
  static const std::string kNone;
  auto it = _scoreIncreaseDict.find(key);
  return it == _scoreIncreaseDict.end() ? kNone : it->second;
}

void GameplayManager::AddScore(float scoreToAdd, std::string source) {
  std::string line;
  if (!HasComboTable()) {
    // Without a combo table (reported at creation) the points count as they are.
    line = "摧毁" + source + " +" + platform::text::general(scoreToAdd);
  } else {
    const std::int32_t n = static_cast<std::int32_t>(comboAddScoreRule.comboLevels.size());
    const ComboLevel& current = Combo(_comboLevel);
    line = TextUtils::GetColoredText("摧毁" + source + " +" + platform::text::general(scoreToAdd) + " * " +
                                         platform::text::general(current.scoreMultiplier),
                                     current.textColor);
    // The multiplier is that of the level held before this call, and a level's bonus is added
    // after it, unmultiplied. At level 1 with multiplier 2, 10 points become 20; reaching a level
    // with addition 50 makes 70.
    if (_comboLevel >= 1) scoreToAdd = scoreToAdd * current.scoreMultiplier;
    // The threshold is tested against the combo score from before this call's points.
    if (current.maxScoreToNextLevel < _comboScore && _comboLevel < n - 1) {
      _comboLevel = _comboLevel + 1;
      const ComboLevel& reached = Combo(_comboLevel);
      scoreToAdd = scoreToAdd + reached.scoreAddition;
      line = line + "\n" + TextUtils::GetColoredText(reached.name, reached.textColor) + " +" +
             platform::text::general(reached.scoreAddition);
    }
  }

  // One line per frame: the first score of a frame is logged, later ones only count.
  const double key = static_cast<double>(world().time().time);
  if (_scoreIncreaseDict.find(key) == _scoreIncreaseDict.end()) {
    // The dictionary and the key list must hold the same keys: the list gives the order, the
    // dictionary the text. Change them together, as here and in UpdateScore.
    _scoreIncreaseDict.emplace(key, std::move(line));
    _scoreIncreaseDictKeys.push_back(key);
  }

  _comboScore = _comboScore + scoreToAdd;
  score = score + scoreToAdd;

  if (HasComboTable()) {
    // The earlier jump is stopped first, so that two routines never set the bar's scale in the
    // same frame.
    _progressBarJumpAnimationRoutine.stop();
    _progressBarJumpAnimationRoutine = world().service<platform::RoutineService>().start(*this, ProgressBarJumpAnimation());
  }
}

void GameplayManager::UpdateScore() {
  if (RunWidgets::TextLabel* label = scoreText.get()) {
    // The score changes only on a hit: its text is formed again only then.
    if (!_scoreShown || *_scoreShown != score) {
      _scoreShown = score;
      _scoreShownText = platform::text::general(score);
    }
    RunWidgets::SetText(*label, _scoreShownText);
  }

  RunWidgets::Slider* bar = comboProgressBar.get();
  // At level 0 nothing decays: the combo score keeps what it has gathered until it passes the
  // first threshold.
  if (!HasComboTable() || _comboLevel == 0) {
    if (bar) bar->object().setActive(false);
  } else {
    const std::int32_t before = _comboLevel;
    const double decay = Combo(before).fallOffSpeed * static_cast<double>(world().time().deltaTime);
    _comboScore = _comboScore - static_cast<float>(decay);
    // Level 0 was handled above, so before - 1 is a valid index. The threshold that led into this
    // level is also the one that drops out of it.
    const float below = Combo(before - 1).maxScoreToNextLevel;
    if (_comboScore < below) {
      _comboLevel = before - 1;
      // Falling from level 1 leaves half of the first threshold: with 100 there, a score of 99
      // becomes 50 at level 0.
      _comboScore = before == 1 ? Combo(0).maxScoreToNextLevel * 0.5f
                                : (below - Combo(before - 2).maxScoreToNextLevel) * 0.5f;
    }
    if (bar) {
      if (_comboLevel == 0) {
        bar->object().setActive(false);
      } else {
        bar->object().setActive(true);
        const float low = Combo(_comboLevel - 1).maxScoreToNextLevel;
        const float high = Combo(_comboLevel).maxScoreToNextLevel;
        // The bar shows the way from this level's lower threshold to its upper one: with 100 and
        // 300, a combo score of 150 fills 0.25.
        RunWidgets::SetSliderValue(*bar, (_comboScore - low) / (high - low));
        if (RunWidgets::Image* fill = _comboProgressBarFill.get())
          RunWidgets::SetImageColor(*fill, Combo(_comboLevel).textColor);
      }
    }
  }

  // Lines older than their life leave the log, oldest first. Keys rise along the list, so the
  // first line still alive ends the expired run.
  const double now = static_cast<double>(world().time().time);
  std::size_t expired = 0;
  // With a life of 2 at time 10, a line from 7.9 goes and one from 8.0 stays.
  while (expired < _scoreIncreaseDictKeys.size() && now - scoreTextCurveTime > _scoreIncreaseDictKeys[expired])
    _scoreIncreaseDict.erase(_scoreIncreaseDictKeys[expired++]);
  _scoreIncreaseDictKeys.erase(_scoreIncreaseDictKeys.begin(),
                               _scoreIncreaseDictKeys.begin() + static_cast<std::ptrdiff_t>(expired));

  // Runs after the expiry, so the lines it draws are all still within their life.
  UpdateScoreText();
}

// Rebuilds the whole text on each call because every line's size depends on its age.
void GameplayManager::UpdateScoreText() {
  _scoreText.clear();
  RunWidgets::TextLabel* label = scoreRecordText.get();
  const float fontSize = label ? RunWidgets::FontSize(*label) : 0.0f;
  const double now = static_cast<double>(world().time().time);
  // The limit plus one newest lines; formed in 64 bits so that no limit overflows.
  const std::int64_t shown = std::clamp<std::int64_t>(static_cast<std::int64_t>(scoreTextLineLimit) + 1, 0,
                                                      static_cast<std::int64_t>(_scoreIncreaseDictKeys.size()));
  for (std::int64_t k = 0; k < shown; ++k) {
    // Counts back from the end of the list, so the newest line comes first.
    const double key = _scoreIncreaseDictKeys[_scoreIncreaseDictKeys.size() - 1 - static_cast<std::size_t>(k)];
    // The age is a fraction of the line's life: 0 when just logged, 1 when about to expire. The
    // curve turns it into a share of the label's font size.
    const float age = static_cast<float>((now - key) / scoreTextCurveTime);
    const float size = scoreTextSizeCurve.evaluate(age) * fontSize;
    _scoreText += TextUtils::GetSizedText(_scoreIncreaseDict[key], size);
    _scoreText += '\n';
  }
  if (label) RunWidgets::SetText(*label, _scoreText);
}

platform::Routine GameplayManager::ProgressBarJumpAnimation() {
  float timer = 0.0f;
  platform::Ref<RunWidgets::Slider> bar = comboProgressBar;
  // A stopped jump may have left the bar enlarged, so each one starts from the plain scale.
  if (RunWidgets::Slider* b = bar.get()) b->transform().setLocalScale(platform::Vec3::one());
  const float bounce = 1.3f - 1.0f;
  while (static_cast<double>(timer) < 0.2) {
    timer = timer + world().time().deltaTime;
    // Looked up again each frame, as the bar may be destroyed between frames. A curve value of 0.5
    // gives a scale of 1.15.
    if (RunWidgets::Slider* b = bar.get())
      b->transform().setLocalScale(platform::Vec3::one() * (1.0f + bounce * scoreTextSizeCurve.evaluate(timer)));
    co_await platform::nextFrame();
  }
}

}  // namespace DefaultNamespace
