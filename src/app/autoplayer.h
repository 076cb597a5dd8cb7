// The automatic player: plays the whole loop (menu, gacha, a run to game over, back to the menu)
// through the same input a person uses: named clicks on buttons and the two joysticks' values.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/core/object.h"

namespace platform {
class World;
}
namespace DefaultNamespace {
class SceneCollidable;
}

namespace app {

class AutoPlayer {
 public:
  // Called before each frame; feeds this frame's input.
  void beforeFrame(platform::World& world);
  // Called after each frame with its time in seconds and, when measured, the processor time the
  // frame took on the calling thread (work handed to background threads is not the frame's).
  void afterFrame(platform::World& world, double seconds, double cpuSeconds = -1.0);
  bool finished() const { return finished_; }
  // One summary line; false when the loop did not come back to the menu after a run.
  bool printSummary(const platform::World& world) const;

  std::int32_t coinsCredited() const { return coinsCredited_; }
  float scoreCredited() const { return scoreCredited_; }
  int objectsDestroyed() const { return destroyed_; }
  // The balance when the run began, after what the menu and the gacha took.
  std::int32_t coinAtRunStart() const { return coinAtRunStart_; }
  float scoreAtRunStart() const { return scoreAtRunStart_; }
  // The scenes in the order they were entered.
  const std::vector<std::string>& scenes() const { return scenes_; }

 private:
  void playMenu(platform::World& world);
  void playGacha(platform::World& world);
  void playRun(platform::World& world);
  void countDestroyed(platform::World& world);

  std::string scene_;
  int64_t sceneFrame_ = 0;
  bool leaving_ = false;  // a click in this scene started a switch away from it
  bool upgraded_ = false, gachaBought_ = false, runStarted_ = false, runOver_ = false, finished_ = false;
  std::int32_t coinsCredited_ = 0, coinAtRunStart_ = 0;
  float scoreAtRunStart_ = 0.0f;
  std::vector<std::string> scenes_;
  float scoreCredited_ = 0.0f;
  int destroyed_ = 0;
  // Every destructible object seen in the run, with whether it was destroyed when last looked at:
  // an object that hides itself at destruction (switching to its copy) is no longer found.
  struct Seen {
    platform::Ref<DefaultNamespace::SceneCollidable> ref;
    bool destroyed = false;
  };
  std::map<const DefaultNamespace::SceneCollidable*, Seen> wasDestroyed_;
  std::vector<double> frameSeconds_, runFrameSeconds_, cpuSeconds_;
};

}  // namespace app
