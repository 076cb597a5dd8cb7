// What each kind of feedback entry does when it starts, while it runs and when it ends. Used by
// FeedbackPlayer only.
#pragma once

#include <cstddef>

#include "platform/fx/feedback_entry.h"

namespace platform {

class FeedbackPlayer;
struct FeedbackEntryRun;

struct FeedbackEntryContext {
  FeedbackPlayer& player;
  FeedbackEntry& entry;
  FeedbackEntryRun& run;
  size_t index;
};

namespace feedback_actions {

// False when the entry cannot run (the reason is logged) or is over at once.
bool start(FeedbackEntryContext& ctx);
void update(FeedbackEntryContext& ctx, double localTime);
// At the end of the entry's duration, or early (interrupted) when the player stops.
void finish(FeedbackEntryContext& ctx, bool interrupted);

// By kind, in their own files.
bool startTransform(FeedbackEntryContext& ctx);
void updateTransform(FeedbackEntryContext& ctx, double localTime);
void finishTransform(FeedbackEntryContext& ctx, bool interrupted);
bool startSceneSwitch(FeedbackEntryContext& ctx);
void finishSceneSwitch(FeedbackEntryContext& ctx, bool interrupted);

// "object 'Coin' FeedbackPlayer entry 'pop': " for error texts.
std::string where(const FeedbackEntryContext& ctx);

}  // namespace feedback_actions
}  // namespace platform
