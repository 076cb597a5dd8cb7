/*
 * Plays a list of entries against one clock. begin() turns delays and waits into start times, one
 * run per entry at the same index, and startDue() starts, updates and finishes whatever the clock
 * has reached. The first pass happens inside begin(); later ones come from advance(), called by
 * the effects service while the player is registered there. An entry may stop its own player, so
 * startDue() tests playing_ after each call into one.
 */
#include "platform/fx/feedback_player.h"

#include <cmath>
#include <string>

#include "platform/async/timed_wait.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/world.h"
#include "platform/fx/effects_service.h"
#include "platform/fx/feedback_entry_actions.h"

namespace platform {

namespace {

// One bit per sort of problem, so a player with two badly timed entries logs only the first.
enum Problem : uint32_t {
  kNoEntries = 1u << 0,
  kInactive = 1u << 1,
  kBadIntensity = 1u << 2,
  kBadTiming = 1u << 3,
  kUnknownType = 1u << 4,
};

}  // namespace

// Copies the settings only; the copy does not take over a play in progress or the problems already
// logged.
FeedbackPlayer::FeedbackPlayer(const FeedbackPlayer& other)
    : ComponentOf(other), entries(other.entries), intensityForFull(other.intensityForFull),
      playOnStart(other.playOnStart), loop(other.loop) {}

void FeedbackPlayer::declareFields(FieldVisitor& v) {
  v.field("entries", entries);
  v.field("intensityForFull", intensityForFull);
  v.field("playOnStart", playOnStart);
  v.field("loop", loop);
}

void FeedbackPlayer::onStart() {
  if (playOnStart) play();
}

void FeedbackPlayer::onDisable() { stop(); }

void FeedbackPlayer::onDestroy() { stop(); }

void FeedbackPlayer::reportOnce(const std::string& text, uint32_t bit) {
  if (reported_ & bit) return;
  reported_ |= bit;
  log::error("FeedbackPlayer: " + text, this);
}

FeedbackEntry* FeedbackPlayer::firstEntry(FeedbackKind kind) {
  for (FeedbackEntry& e : entries)
    if (e.kind() == kind) return &e;
  return nullptr;
}

FloatingTextSettings* FeedbackPlayer::floatingText() {
  FeedbackEntry* e = firstEntry(FeedbackKind::FloatingText);
  return e ? &e->floatingText : nullptr;
}

// Passing the full intensity makes the factor 1, so amounts play at their configured size.
void FeedbackPlayer::play() { begin(transform().position(), intensityForFull > 0.0f ? intensityForFull : 1.0f); }

void FeedbackPlayer::playAt(Vec3 position, float intensity) {
  if (!std::isfinite(intensity) || intensity < 0.0f) {
    reportOnce("intensity " + std::to_string(intensity) + " is not a strength; played as 0", kBadIntensity);
    // The play still goes ahead: waits keep their timing while scaled amounts shrink to nothing.
    intensity = 0.0f;
  }
  if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
    reportOnce("play position is not a point; played at the player's own position", kBadIntensity);
    position = transform().position();
  }
  begin(position, intensity);
}

void FeedbackPlayer::begin(Vec3 position, float intensity) {
  if (!isActiveAndEnabled()) {
    reportOnce("played on an inactive object; ignored", kInactive);
    return;
  }
  // Ends the previous play first, while its runs still exist, so that its entries are finished as
  // interrupted.
  stop();
  if (entries.empty()) {
    reportOnce("has no entries; nothing plays", kNoEntries);
    return;
  }
  position_ = position;
  intensity_ = intensity;
  const float full = std::isfinite(intensityForFull) && intensityForFull > 0.0f ? intensityForFull : 1.0f;
  // With intensityForFull 10, an intensity of 5 gives 0.5 and 25 is capped at 1.
  factor_ = intensity >= full ? 1.0f : intensity / full;
  elapsed_ = 0.0;
  // advance() ignores this frame, so the clock stays at 0 until the next one.
  playFrame_ = world().time().frameCount;

  // Start times: each entry `delay` after the end of the last wait before it.
  runs_.clear();
  runs_.resize(entries.size());
  double cursor = 0.0;
  for (size_t i = 0; i < entries.size(); ++i) {
    const FeedbackEntry& e = entries[i];
    FeedbackEntryRun& r = runs_[i];
    auto checked = [&](float value, const char* what) {
      if (std::isfinite(value) && value >= 0.0f) return static_cast<double>(value);
      reportOnce("entry " + e.describe(i) + ": " + what + " " + std::to_string(value) +
                     " is not a length of time; using 0",
                 kBadTiming);
      return 0.0;
    };
    // Only waits move the cursor. A wait with delay 0.2 and duration 1 starts at 0.2 and ends at
    // 1.2, so a following entry with delay 0.1 starts at 1.3.
    r.start = cursor + checked(e.delay, "delay");
    r.duration = checked(e.configuredDuration(), "duration");
    if (!e.active) {
      // Marked as done so that startDue() passes over it. An inactive wait never reaches the
      // cursor step and so adds no time.
      r.started = r.done = true;
      continue;
    }
    if (e.kind() == FeedbackKind::Unknown) {
      reportOnce("entry " + e.describe(i) + ": unknown type '" + e.type + "'; skipped", kUnknownType);
      r.started = r.done = true;
      continue;
    }
    if (e.kind() == FeedbackKind::Wait) cursor = r.start + r.duration;
  }
  playing_ = true;
  // Entries due at 0 start within the call to play. If that completes the whole play, the player
  // is not registered for updates.
  startDue();
  if (playing_) world().service<EffectsService>().addPlaying(*this);
}

void FeedbackPlayer::startDue() {
  bool all = true;
  // Code may shorten the list while it plays: entries no longer there count as done.
  for (size_t i = 0; i < runs_.size() && playing_; ++i) {
    if (i >= entries.size()) {
      runs_[i].started = runs_[i].done = true;
      continue;
    }
    if (!runs_[i].started && TimedWait::reached(elapsed_, runs_[i].start)) startEntry(i);
    if (!playing_) return;  // an entry stopped the player (its object went away)
    FeedbackEntryRun& r = runs_[i];
    if (r.started && !r.done) {
      const double local = elapsed_ - r.start;
      // The update comes before the end check, so the last one can get a time beyond the duration
      // after a long frame.
      updateEntry(i, local);
      // stop() empties runs_, so r must not be touched once playing_ is false.
      if (!playing_) return;
      if (!r.done && TimedWait::reached(local, r.duration)) finishEntry(i, false);
      if (!playing_) return;
    }
    if (!r.done) all = false;
  }
  if (all) playing_ = false;
}

void FeedbackPlayer::advance(int64_t frame, float deltaTime) {
  if (!playing_ || frame <= playFrame_) return;
  elapsed_ += static_cast<double>(deltaTime);
  startDue();
  // A loop repeats the same position and intensity from 0; time beyond the end is not carried
  // over.
  if (!playing_ && loop) begin(position_, intensity_);
}

void FeedbackPlayer::startEntry(size_t index) {
  FeedbackEntryRun& r = runs_[index];
  r.started = true;
  FeedbackEntryContext ctx{*this, entries[index], r, index};
  const bool running = feedback_actions::start(ctx);
  // playing_ is tested first because a stop during the start has emptied runs_, leaving the index
  // invalid.
  if (playing_ && !running) runs_[index].done = true;
}

void FeedbackPlayer::updateEntry(size_t index, double localTime) {
  FeedbackEntryContext ctx{*this, entries[index], runs_[index], index};
  feedback_actions::update(ctx, localTime);
}

void FeedbackPlayer::finishEntry(size_t index, bool interrupted) {
  FeedbackEntryRun& r = runs_[index];
  FeedbackEntryContext ctx{*this, entries[index], r, index};
  // Set before the call, so a stop() made from inside it does not finish the entry a second time.
  r.done = true;
  feedback_actions::finish(ctx, interrupted);
}

void FeedbackPlayer::stop() {
  // A play that ended by itself still has its runs, which are cleared below.
  if (!playing_ && runs_.empty()) return;
  const bool was = playing_;
  playing_ = false;
  for (size_t i = 0; i < runs_.size() && i < entries.size(); ++i)
    if (runs_[i].started && !runs_[i].done) finishEntry(i, true);
  runs_.clear();
  if (was && hasOwner())
    if (EffectsService* s = world().findService<EffectsService>()) s->removePlaying(*this);
}

}  // namespace platform
