// A save written and read again, over and over with random progress, loses nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "game/progression/save_document.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "progress_equality.h"

using namespace DefaultNamespace;

namespace {

class RandomProgress {
 public:
  RandomProgress(std::uint32_t seed, const std::vector<SO::EyeLaser>& lasers, const std::vector<SO::Body>& bodies)
      : rng_(seed), lasers_(lasers), bodies_(bodies) {}

  SaveData make() {
    SaveData d;
    d.gameSettings = {flag(), flag(), flag(), flag()};
    d.coin = anyInt();
    d.playerEquipment.leftEyeLaser = laser();
    d.playerEquipment.rightEyeLaser = laser();
    d.playerEquipment.body = body();
    for (int n = count(); n > 0; --n) d.allEyeLasersInInventory.push_back(laser());
    for (int n = count(); n > 0; --n) d.allBodiesInInventory.push_back(body());
    d.totalScore = anyFloat();
    return d;
  }

 private:
  bool flag() { return rng_() & 1u; }
  int count() { return static_cast<int>(rng_() % 3u); }
  std::int32_t anyInt() { return static_cast<std::int32_t>(rng_()); }
  std::int32_t level() { return rng_() % 3u ? static_cast<std::int32_t>(rng_() % 12u) : anyInt() & 0x7fffffff; }

  // Plain game-like values most of the time, any finite bit pattern otherwise.
  float anyFloat() {
    switch (rng_() % 4u) {
      case 0: return std::uniform_real_distribution<float>(0.0f, 200.0f)(rng_);
      case 1: return static_cast<float>(rng_() % 1000u) * 0.5f;
      default: {
        float f;
        do f = std::bit_cast<float>(static_cast<std::uint32_t>(rng_()));
        while (!std::isfinite(f));
        return f;
      }
    }
  }

  template <class Def>
  const Def* pick(const std::vector<Def>& defs) {
    std::size_t i = rng_() % (defs.size() + 1);
    return i < defs.size() ? &defs[i] : nullptr;  // sometimes no definition
  }

  std::shared_ptr<EyeLaserInfo> laser() {
    auto l = std::make_shared<EyeLaserInfo>();
    l->laserSo = pick(lasers_);
    l->rotateSpeedLevel = level(), l->rotateSpeed = anyFloat();
    l->damageLevel = level(), l->damage = {anyFloat(), anyFloat()};
    l->burnProbabilityLevel = level(), l->burnProbability = anyFloat();
    l->burnDamageLevel = level(), l->burnDamage = anyFloat();
    l->burnRadiusLevel = level(), l->burnRadius = anyFloat();
    l->lengthLimitLevel = level(), l->lengthLimit = anyFloat();
    return l;
  }

  BodyInfo body() {
    BodyInfo b;
    b.bodySo = pick(bodies_);
    b.impactDamageLevel = level(), b.impactDamage = anyFloat();
    b.healthLevel = level(), b.health = anyFloat();
    b.damageToHealthRatioLevel = level(), b.damageToHealthRatio = anyFloat();
    b.naturalBloodLossSpeedLevel = level(), b.naturalBloodLossSpeed = anyFloat();
    b.lightCoinAbsorbRadiusLevel = level(), b.lightCoinAbsorbRadius = anyFloat();
    b.speedLevel = level(), b.speed = anyFloat();
    b.accelerationLevel = level(), b.acceleration = anyFloat();
    return b;
  }

  std::mt19937 rng_;
  const std::vector<SO::EyeLaser>& lasers_;
  const std::vector<SO::Body>& bodies_;
};

}  // namespace

TEST(SaveRoundTripProperty, TenThousandRandomDocumentsComeBackWholeAndByteIdentical) {
  std::vector<SO::EyeLaser> lasers(3);
  std::vector<SO::Body> bodies(2);
  for (std::size_t i = 0; i < lasers.size(); ++i) lasers[i].definitionKey = "lasers/L" + std::to_string(i);
  for (std::size_t i = 0; i < bodies.size(); ++i) bodies[i].definitionKey = "bodies/B" + std::to_string(i);
  DefinitionLookup lookup{[&](const std::string& key) -> EyeLaserRef {
                            for (const auto& l : lasers)
                              if (l.key() == key) return &l;
                            return nullptr;
                          },
                          [&](const std::string& key) -> BodyRef {
                            for (const auto& b : bodies)
                              if (b.key() == key) return &b;
                            return nullptr;
                          }};

  RandomProgress progress(20240611u, lasers, bodies);
  for (int round = 0; round < 10000; ++round) {
    SaveData original = progress.make();
    std::string text = saveDataToText(original);
    SaveReadResult read = saveDataFromText(text, lookup);
    ASSERT_TRUE(read.data) << "round " << round << ": " << read.error;
    ASSERT_EQ(DefaultNamespace::test_support::firstDifference(original, *read.data), "") << "round " << round;
    ASSERT_EQ(saveDataToText(*read.data), text) << "round " << round;
  }
}
