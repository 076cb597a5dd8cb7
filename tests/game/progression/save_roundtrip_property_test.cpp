// A save written and read again, over and over with random progress, loses nothing.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <random>

#include "game/game_components.h"
#include "game/progression/save_document.h"
#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "game/progression/world_definitions.h"
#include "platform/core/world.h"
#include "progress_equality.h"

using namespace DefaultNamespace;

namespace {

// Builds SaveData from a seeded generator, so a seed fixes the whole series of documents. The two
// definition lists are held by reference and must outlive this object.
class RandomProgress {
 public:
  RandomProgress(std::uint32_t seed, const std::vector<std::shared_ptr<SO::EyeLaser>>& lasers,
                 const std::vector<std::shared_ptr<SO::Body>>& bodies)
      : rng_(seed), lasers_(lasers), bodies_(bodies) {}

  SaveData make() {
    SaveData d;
    // Braced initialisers are evaluated left to right, so the four draws keep a fixed order.
    d.gameSettings = {flag(), flag(), flag(), flag()};
    d.coin = anyInt();
    d.playerEquipment.leftEyeLaser = laser();
    d.playerEquipment.rightEyeLaser = laser();
    d.playerEquipment.body = body();
    // count() is called once, before the loop, and gives 0 to 2, so empty inventories occur too.
    for (int n = count(); n > 0; --n) d.allEyeLasersInInventory.push_back(laser());
    for (int n = count(); n > 0; --n) d.allBodiesInInventory.push_back(body());
    d.totalScore = anyFloat();
    return d;
  }

 private:
  bool flag() { return rng_() & 1u; }
  int count() { return static_cast<int>(rng_() % 3u); }
  std::int32_t anyInt() { return static_cast<std::int32_t>(rng_()); }
  // Two draws in three give a level from 0 to 11; the rest can be any 32-bit value, negative ones
  // included.
  std::int32_t level() { return rng_() % 3u ? static_cast<std::int32_t>(rng_() % 12u) : anyInt(); }

  // Plain game-like values most of the time, any finite bit pattern otherwise.
  float anyFloat() {
    // Cases 2 and 3 share the default, so about half the draws are raw bit patterns. Case 1 gives
    // steps of a half, from 0 to 999 * 0.5 = 499.5.
    switch (rng_() % 4u) {
      case 0: return std::uniform_real_distribution<float>(0.0f, 200.0f)(rng_);
      case 1: return static_cast<float>(rng_() % 1000u) * 0.5f;
      default: {
        float f;
        // Patterns with all eight exponent bits set, 1 in 256, are infinity or NaN. They are drawn
        // again because JSON has no number for them.
        do f = std::bit_cast<float>(static_cast<std::uint32_t>(rng_()));
        while (!std::isfinite(f));
        return f;
      }
    }
  }

  template <class Def>
  platform::DefRef<Def> pick(const std::vector<std::shared_ptr<Def>>& defs) {
    // One index past the end stands for "none": with three definitions i is 0 to 3, and 3 gives an
    // empty reference. The added one also keeps the modulus from being zero for an empty list.
    std::size_t i = rng_() % (defs.size() + 1);
    return i < defs.size() ? platform::DefRef<Def>(defs[i]) : platform::DefRef<Def>();  // sometimes none
  }

  // Each call makes a new object, so the two eyes and the inventory never share one.
  std::shared_ptr<EyeLaserInfo> laser() {
    auto l = std::make_shared<EyeLaserInfo>();
    l->laserSo = pick(lasers_);
    // The comma operator draws the level before its value. The two are independent, so a level
    // need not fit the value beside it.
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
  const std::vector<std::shared_ptr<SO::EyeLaser>>& lasers_;
  const std::vector<std::shared_ptr<SO::Body>>& bodies_;
};

}  // namespace

TEST(SaveRoundTripProperty, TenThousandRandomDocumentsComeBackWholeAndByteIdentical) {
  game::registerGameComponents();
  platform::World world;
  std::vector<std::shared_ptr<SO::EyeLaser>> lasers;
  std::vector<std::shared_ptr<SO::Body>> bodies;
  for (int i = 0; i < 3; ++i) {
    lasers.push_back(std::make_shared<SO::EyeLaser>());
    // The lookup below is made from this same world, so references in the text can lead back to
    // these very objects.
    world.definitions().add("test/L" + std::to_string(i), lasers.back());
  }
  for (int i = 0; i < 2; ++i) {
    bodies.push_back(std::make_shared<SO::Body>());
    world.definitions().add("test/B" + std::to_string(i), bodies.back());
  }
  DefinitionLookup lookup = definitionsOf(&world);

  // The seed is fixed, so a round number in a failure message leads to the same document on the
  // next run.
  RandomProgress progress(20240611u, lasers, bodies);
  for (int round = 0; round < 10000; ++round) {
    SaveData original = progress.make();
    std::string text = saveDataToText(original);
    SaveReadResult read = saveDataFromText(text, lookup);
    ASSERT_TRUE(read.data) << "round " << round << ": " << read.error;
    ASSERT_EQ(DefaultNamespace::test_support::firstDifference(original, *read.data), "") << "round " << round;
    // Writing the copy again must give the same bytes, which checks the text form as well as the
    // fields compared above.
    ASSERT_EQ(saveDataToText(*read.data), text) << "round " << round;
  }
}
