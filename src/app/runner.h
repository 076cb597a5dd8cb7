// The headless run: one world, one scene, a bounded number of fixed frames.
#pragma once

#include "app/options.h"

namespace platform {
class World;
}

namespace app {

// Prepares a world for the options (seed, assets root, flags).
void configureWorld(platform::World& world, const Options& options);
// Loads the options' scene and prints what it holds; false (and a message) when it cannot.
bool loadAndReport(platform::World& world, const Options& options);
// After a frame: when the last scene load failed (a missing or malformed file, already logged
// with its name), loads the menu instead. False when the menu itself cannot be loaded.
bool fallBackToMenu(platform::World& world);
// Prints the frames run, the game time and the scene at the end.
void reportEnd(const platform::World& world);
// Loads the scene, runs the frames, prints a summary. The exit code: 0, or 1 when the scene
// could not be loaded.
int runHeadless(const Options& options);
// The automatic player on a loaded world, headless: plays until it is back in the menu after a
// run (or the frame cap), prints a summary with the frame times; 0 when the loop came round.
int runAutoplay(platform::World& world, const Options& options);
// The authoring command (options.edit): 0, or 1 when the scene could not be loaded or written or
// a handler could not be called.
int runEdit(const Options& options);

}  // namespace app
