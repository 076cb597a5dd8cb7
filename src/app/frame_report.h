// What a window run's frames cost, scene by scene: frames a second, the frame time from one
// frame's start to the next's, the processor time all the program's threads (the software
// driver's included) spent on it, which a busy machine changes less, and, when the drawing's
// passes are timed, where a frame's time went. Printed at the end of a window run.
#pragma once

#include <string>
#include <vector>

namespace app {

// Seconds of one frame's parts: the shadow map, the lit pass (sky, meshes, billboards), the
// resolve into the screen, the rest of the frame's work (the world's update, the UI) and the swap.
struct FrameParts {
  double shadow = 0, lit = 0, resolve = 0, rest = 0, swap = 0;
};

class FrameReport {
 public:
  void add(const std::string& scene, double frameSeconds, double cpuSeconds);
  void add(const std::string& scene, double frameSeconds, double cpuSeconds, const FrameParts& parts);
  // One line a scene in the order they were first entered, then one a scene with timed parts.
  std::vector<std::string> lines() const;

 private:
  struct Scene {
    std::string name;
    std::vector<double> frames;
    std::vector<double> cpu;
    std::vector<FrameParts> parts;
  };
  Scene& scene(const std::string& name);
  std::vector<Scene> scenes_;
};

}  // namespace app
