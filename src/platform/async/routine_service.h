// The world's routines and task delays, resumed in the Routines phase of every frame.
//
// A routine belongs to a component. It is stopped for good, and its frame freed, at the first
// resumption that finds its owner destroyed or its owner's object inactive in the hierarchy;
// disabling the component alone does not stop it. Starting one on a component whose object is
// inactive is refused with a logged error. Task delays belong to no one: they run on across
// scene loads until their time is up (a continuation checks what it touches with Ref<>).
#pragma once

#include "platform/async/frame_scheduler.h"
#include "platform/async/routine.h"
#include "platform/async/task.h"
#include "platform/core/component.h"
#include "platform/core/world_service.h"

namespace platform {

class World;

class RoutineService : public WorldService {
 public:
  explicit RoutineService(World& world);

  // Runs the routine at once to its first wait; an empty handle when the owner cannot run it.
  RoutineHandle start(Component& owner, Routine routine);
  void stop(const RoutineHandle& handle) { handle.stop(); }
  void stopAll(Component& owner) { scheduler_.stopAll(&owner); }

  // For tasks: a delay in scaled seconds with a cancellation token, and a one-frame wait.
  TaskDelay delay(double seconds, CancellationToken token = {}) { return scheduler_.delay(seconds, std::move(token)); }
  TaskDelay nextFrame(CancellationToken token = {}) { return scheduler_.nextFrame(std::move(token)); }

  FrameScheduler& scheduler() { return scheduler_; }

  void phase(FramePhase phase, float deltaTime) override;

 private:
  FrameScheduler scheduler_;
};

}  // namespace platform
