/*
 * Turns off collisions in the physics world for each listed pair of layer names, once, at
 * creation.
 */
#include "game/run/layer_collision_settings.h"

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"
#include "platform/physics/physics_world.h"

namespace DefaultNamespace {

void LayerCollisionSettings::onCreate() {
  auto& physics = world().service<platform::PhysicsWorld>();
  for (const LayerPair& pair : ignoredPairs) {
    const int a = platform::layers::byName(pair.layerA);
    const int b = platform::layers::byName(pair.layerB);
    if (a < 0 || b < 0) {
      // When both names are unknown, only layerA is reported; the loop then goes on with the next
      // pair.
      platform::log::error("LayerCollisionSettings: no layer named '" + (a < 0 ? pair.layerA : pair.layerB) + "'", this);
      continue;
    }
    physics.setLayersCollide(a, b, false);
  }
}

}  // namespace DefaultNamespace
