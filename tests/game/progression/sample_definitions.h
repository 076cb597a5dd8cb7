// A laser and a body definition with a different range for every value, for roll tests.
#pragma once

#include <memory>

#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"

namespace DefaultNamespace::test_support {

// Each call makes a new definition, so a test may change its ranges without affecting others. The
// two damage ranges do not overlap, so a roll from the unchanged sample has its low end below its
// high end.
inline std::shared_ptr<SO::EyeLaser> sampleLaser() {
  auto laser = std::make_shared<SO::EyeLaser>();
  laser->laserName = "Test laser";
  laser->rotateSpeed = {10, 20};
  laser->damageMin = {1, 2};
  laser->damageMax = {3, 4};
  laser->burnProbability = {0, 1};
  laser->burnDamage = {5, 6};
  laser->burnRadius = {1, 3};
  laser->lengthLimit = {20, 40};
  return laser;
}

// No two of these ranges overlap, so a value drawn from the wrong range cannot pass for the right
// one.
inline std::shared_ptr<SO::Body> sampleBody() {
  auto body = std::make_shared<SO::Body>();
  body->bodyName = "Test body";
  body->impactDamage = {1, 2};
  body->health = {100, 200};
  body->damageToHealthRatio = {0.1f, 0.2f};
  body->naturalBloodLossSpeed = {3, 4};
  body->lightCoinAbsorbRadius = {5, 6};
  body->moveSpeed = {7, 8};
  body->acceleration = {9, 10};
  return body;
}

}  // namespace DefaultNamespace::test_support
