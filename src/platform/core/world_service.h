// Per-world services (physics, routines, tweens, input, effects, drawing) plugged into the frame.
#pragma once

#include <cstdint>
#include <initializer_list>

namespace platform {

class World;

// The frame's service phases, in the order they run. A frame: FrameStart, the pending onStart
// calls, the physics steps (each: every onFixedUpdate, then FixedStep), every onUpdate, every
// onLateUpdate, then Late, Routines, Tweens, Effects, Draw3D and DrawUI, then deferred
// destruction and a pending scene switch.
enum class FramePhase : uint8_t {
  FrameStart,  // before anything else in the frame (input sampling)
  FixedStep,   // once per physics step, after every component's onFixedUpdate
  Late,  // after every onLateUpdate: sees the frame's final poses
  Routines,    // routines and task continuations
  Tweens,
  Effects,
  Draw3D,
  DrawUI,
};
inline constexpr int kFramePhaseCount = 8;

const char* framePhaseName(FramePhase phase);

// A set of phases: what a service runs in.
class FramePhases {
 public:
  constexpr FramePhases() = default;
  constexpr FramePhases(std::initializer_list<FramePhase> phases) {
    for (FramePhase p : phases) bits_ |= bit(p);
  }
  static constexpr FramePhases all() {
    FramePhases s;
    s.bits_ = (1u << kFramePhaseCount) - 1u;
    return s;
  }
  constexpr bool has(FramePhase p) const { return (bits_ & bit(p)) != 0; }

 private:
  static constexpr uint32_t bit(FramePhase p) { return 1u << static_cast<uint32_t>(p); }
  uint32_t bits_ = 0;
};

// Where a service stands among the services of its phases: input samples First, before anything
// reads it; the cover of a fade is drawn Last, over the UI.
enum class PhaseOrder : int8_t { First = -1, Normal = 0, Last = 1 };

// A service is made by World::service<S>() on first use, one per world, and lives as long as the
// world. It may take a World& in its constructor. It declares the phases it runs in and its order
// within them; the world calls it in those phases only, phase by phase in the order above, and
// within a phase by PhaseOrder (services of the same order in the order they were made).
class WorldService {
 public:
  explicit WorldService(FramePhases phases, PhaseOrder order = PhaseOrder::Normal) : phases_(phases), order_(order) {}
  virtual ~WorldService() = default;
  WorldService(const WorldService&) = delete;
  WorldService& operator=(const WorldService&) = delete;

  FramePhases phases() const { return phases_; }
  PhaseOrder order() const { return order_; }
  // Once per physics step (FixedStep).
  virtual void fixedStep(float /*fixedDeltaTime*/) {}
  // Every other declared phase, once a frame.
  virtual void phase(FramePhase /*phase*/, float /*deltaTime*/) {}
  // After the old scene's objects are gone, before the new scene is read (every service).
  virtual void onSceneUnloaded() {}

 private:
  FramePhases phases_;
  PhaseOrder order_;
};

}  // namespace platform
