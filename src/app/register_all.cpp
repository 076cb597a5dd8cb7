#include "app/register_all.h"

#include "platform/register_components.h"

namespace app {

void registerAllComponents() {
  platform::registerPlatformComponents();
  // The fracture library's and the game's register functions are called here once they exist.
}

}  // namespace app
