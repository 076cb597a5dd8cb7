// Per-world services (physics, routines, tweens, input, drawing) plugged into the frame loop.
#pragma once

namespace platform {

class World;

// The frame's service phases, in the order they run.
enum class FramePhase {
  FrameStart,  // before anything else in the frame (input sampling)
  Routines,    // after every onUpdate: routines and task continuations
  Tweens,
  Draw,
};

// A service is made by World::service<S>() on first use, one per world, and lives as long as the
// world. It may take a World& in its constructor.
class WorldService {
 public:
  virtual ~WorldService() = default;
  // Once per physics step, after every component's onFixedUpdate.
  virtual void fixedStep(float /*fixedDeltaTime*/) {}
  virtual void phase(FramePhase /*phase*/, float /*deltaTime*/) {}
  // After the old scene's objects are gone, before the new scene is read.
  virtual void onSceneUnloaded() {}
};

}  // namespace platform
