// Command-line options of the game's executable.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace app {

struct Options {
  std::string scene = "boot";
  int64_t frames = 1000;
  float deltaTime = 1.0f / 60.0f;
  uint32_t seed = 1;
  bool framesGiven = false;  // a windowed run without --frames runs until the window closes
  bool seedGiven = false;    // a window run without --seed seeds from the clock
  bool autoplay = false;     // the automatic player plays the loop, then the run stops
  bool headless = false;
  bool passTimes = false;  // a window run times its drawing passes (waiting for each)
  std::string screenshotPath;  // a PNG of the last frame drawn (windowed runs)
  std::string inputPath;       // a scripted input (JSON) played from the first frame
  bool help = false;
  std::string assetsRoot;  // empty: the build's assets folder
  // The authoring command: load with editing on, check settings, call handlers, write back.
  bool edit = false;
  std::vector<std::string> invoke;  // "Object:Component:Method"
  std::string templateName;         // with edit: a template instead of the scene
  std::string writePath;
};

// False with `problem` set on a bad argument.
bool parseOptions(int argc, char** argv, Options& options, std::string& problem);
const char* usage();

}  // namespace app
