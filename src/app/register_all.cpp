#include "app/register_all.h"

#include "game/game_components.h"
#include "platform/register_components.h"

namespace app {

void registerAllComponents() {
  platform::registerPlatformComponents();
  game::registerGameComponents();
  // The fracture library's and the game's register functions are called here once they exist.
}

}  // namespace app
