/*
 * Registers the progression, run, menu and tools components in that order, once per process.
 */
#include "game/game_components.h"

#include <mutex>

#include "game/menu/register_menu_components.h"
#include "game/progression/register_progression_components.h"
#include "game/run/register_run_components.h"
#include "game/tools/register_tools_components.h"

namespace game {

void registerGameComponents() {
  static std::once_flag once;
  // A concurrent caller waits here until the registration has finished; if it throws, the next
  // call tries again.
  std::call_once(once, [] {
    // One line per part of the game.
    DefaultNamespace::registerProgressionComponents();
    DefaultNamespace::registerRunComponents();
    DefaultNamespace::registerMenuComponents();
    DefaultNamespace::registerToolsComponents();
  });
}

}  // namespace game
