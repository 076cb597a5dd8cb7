// A feedback player: an ordered list of entries from scene data (feedback_entry.h) played as one
// sequence. Entries start in list order: each one `delay` seconds after the end of the last Wait
// before it (or after the play began), so entries between two waits run side by side. Entries
// with no delay before any wait start inside play(), which matters when code changes an entry
// (the floating text) right before each play.
//
//   player.playAt(hitPoint, damage);   // entries read the position and the intensity
//   player.play();                     // at the player's own position, full intensity
//
// Playing again while playing restarts from the first entry. A player whose object is
// deactivated or destroyed stops (its moved, spun or punched targets keep their last pose, a
// punched scale is restored). Time is the scaled game time, advanced in the Effects phase.
#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/ui_input_block.h"
#include "platform/fx/feedback_entry.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"

namespace platform {

// The state of one entry during a play (not copied with the component).
struct FeedbackEntryRun {
  double start = 0.0;      // seconds after the play began
  double duration = 0.0;   // checked duration (bad values replaced by 0)
  bool started = false;
  bool done = false;
  Transform* target = nullptr;    // resolved at start
  Ref<SceneObject> targetRef;
  Vec3 basePosition, baseScale, moveOffset;
  Quat baseRotation;
  double lastProgress = 0.0;     // a move's eased share or a spin's angle so far
  UiInputBlock::Hold inputHold;   // a scene switch blocks UI input while it runs
};

class FeedbackPlayer : public ComponentOf<FeedbackPlayer> {
 public:
  std::vector<FeedbackEntry> entries;
  // Intensities at and above `intensityForFull` play entries at their full amounts; below it
  // they scale down linearly to nothing at 0.
  float intensityForFull = 1.0f;
  bool playOnStart = false;
  // Plays again from the start each time a play ends by itself (demo loops, idle effects).
  bool loop = false;

  FeedbackPlayer() = default;
  // A copy (a template's) gets the settings, not a play in progress.
  FeedbackPlayer(const FeedbackPlayer& other);

  void declareFields(FieldVisitor& v) override;
  void onStart() override;
  void onDisable() override;
  void onDestroy() override;

  // At the object's own position with full intensity.
  void play();
  // A negative or not-a-number intensity is logged and played as 0.
  void playAt(Vec3 position, float intensity);
  bool isPlaying() const { return playing_; }
  // Ends the play: remaining entries do not start, running ones end where they are (a punched
  // scale goes back, input blocked by a scene switch is released).
  void stop();

  // The first entry of that kind, or nullptr.
  FeedbackEntry* firstEntry(FeedbackKind kind);
  // The settings of the first floating-text entry (whose text code sets), or nullptr.
  FloatingTextSettings* floatingText();

  // Where and how hard the current (or last) play was.
  Vec3 playPosition() const { return position_; }
  float playIntensity() const { return intensity_; }
  // 0..1: the intensity against intensityForFull.
  float intensityFactor() const { return factor_; }
  // Seconds since the current play began (advanced in the frames after play()).
  double elapsed() const { return elapsed_; }
  // Per entry: whether it has started in the current play.
  bool entryStarted(size_t index) const { return index < runs_.size() && runs_[index].started; }

  // Called by the effects service once per frame while playing.
  void advance(int64_t frame, float deltaTime);

 private:
  void begin(Vec3 position, float intensity);
  void startDue();
  void startEntry(size_t index);
  void updateEntry(size_t index, double localTime);
  void finishEntry(size_t index, bool interrupted);
  void reportOnce(const std::string& text, uint32_t bit);

  std::vector<FeedbackEntryRun> runs_;
  bool playing_ = false;
  Vec3 position_;
  float intensity_ = 1.0f;
  float factor_ = 1.0f;
  double elapsed_ = 0.0;
  int64_t playFrame_ = 0;
  uint32_t reported_ = 0;  // one bit per kind of problem already logged
};

}  // namespace platform
