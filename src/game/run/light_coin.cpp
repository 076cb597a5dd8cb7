/*
 * Hands the coin's sphere reference to the field visitor, nothing more.
 */
#include "game/run/light_coin.h"

#include "platform/physics/sphere_collider.h"

namespace Player {

void LightCoin::declareFields(platform::FieldVisitor& v) { v.field("coinSphere", coinSphere); }

}  // namespace Player
