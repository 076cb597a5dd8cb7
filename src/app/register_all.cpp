/*
 * Runs the platform, fracture and game registrations in turn; main calls it before any scene is
 * loaded.
 */
#include "app/register_all.h"

#include "fracture/register_fracture_components.h"
#include "game/game_components.h"
#include "platform/register_components.h"

namespace app {

void registerAllComponents() {
  platform::registerPlatformComponents();
  fracture::registerFractureComponents();
  game::registerGameComponents();
}

}  // namespace app
