// Car traffic: cars from the pool put at crossroads of the active chunks, facing the player,
// parked or driving and then backing off for good, taken off the road when far, and sent back
// to the pool after a delay once destroyed.
#include <algorithm>
#include <cmath>

#include "game/run/stage_controller.h"
#include "platform/async/routine_service.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/world.h"

namespace DefaultNamespace {

using platform::Vec3;

// Works in two passes: it first gathers the live points beyond the radius, and only if there are
// none does it search for the nearest. With points at 10, 30 and 50 and a radius of 20, the pick
// is between 30 and 50; with a radius of 60 it is the one at 10. A point exactly on the radius
// counts as too near.
platform::Transform* ChooseSpawnPoint(const std::vector<platform::TransformRef>& points, Vec3 playerPos,
                                      float noSpawnRadius, platform::Random& random) {
  std::vector<platform::Transform*> candidates;
  candidates.reserve(points.size());
  for (const platform::TransformRef& ref : points)
    if (platform::Transform* t = ref.get(); t && Vec3::distance(t->position(), playerPos) > noSpawnRadius)
      candidates.push_back(t);
  if (candidates.empty()) {
    platform::Transform* nearest = nullptr;
    float best = 0.0f;
    for (const platform::TransformRef& ref : points) {
      platform::Transform* t = ref.get();
      if (!t) continue;
      const float d = Vec3::distance(t->position(), playerPos);
      // The first live point has to be accepted without comparing, as no distance is below the
      // initial best of 0.
      if (!nearest || d < best) {
        nearest = t;
        best = d;
      }
    }
    if (!nearest) return nullptr;
    candidates.push_back(nearest);
  }
  return candidates[static_cast<std::size_t>(random.range(0, static_cast<int>(candidates.size())))];
}

// Tries the four axes in table order and keeps the one at the smallest angle. A player straight to
// the right gives forward 90, back 90, left 180 and right 0 degrees, so forward takes over first
// and right replaces it.
CarPlacement ChooseCarAxis(Vec3 towardPlayer, platform::Random& random) {
  struct Option {
    Vec3 axis;
    Vec3 side;  // the car's right-hand side along that axis
  };
  static constexpr Option kOptions[] = {{Vec3::forward(), Vec3::right()},
                                        {Vec3::back(), Vec3::left()},
                                        {Vec3::left(), Vec3::forward()},
                                        {Vec3::right(), Vec3::back()}};
  CarPlacement placement{Vec3::forward(), {}};
  // Larger than any angle between two directions, so the first axis takes over at once. If no
  // comparison holds, as with not-a-number, forward with no lane offset remains.
  float best = 360.0f;
  for (const Option& option : kOptions) {
    const float a = Vec3::angle(towardPlayer, option.axis);
    if (a < best) {
      best = a;
      placement.axis = option.axis;
      // The random call sits inside the branch, so the number of draws depends on the direction,
      // two in the example above; moving it would change the sequence for later users of the same
      // generator. The car ends up 1.5 to its right and up to 5 ahead or behind.
      placement.laneOffset = option.side * 1.5f + option.axis * random.range(-5.0f, 5.0f);
    }
  }
  return placement;
}

// Spawns due cars first, then moves each car or removes it, so a new car is already handled in the
// frame it appears.
void StageController::CarControl() {
  platform::Vec3 playerPos;
  if (!PlayerPosition(playerPos)) return;
  const float dt = world().time().deltaTime;
  // Keeps falling while the road is full, so once the interval has run out, a freed place is
  // filled on the next pass without a further wait.
  _carSpawnTimer -= static_cast<double>(dt);
  while (static_cast<std::int32_t>(activeCars.size()) < maxCarCount && _carSpawnTimer <= 0.0) {
    // The interval is set, not added, so time overshot is dropped. An interval of 0 or below lets
    // the loop go on filling places within the same frame.
    _carSpawnTimer = static_cast<double>(carSpawnIntervalRange.GetRandomValue());
    // SpawnCar returns nothing; a changed count is how this loop learns that a car was added, and
    // it is also what prevents endless retries.
    const std::size_t before = activeCars.size();
    SpawnCar();
    // Nothing to spawn (no spawn point, an empty pool): try again in a later frame.
    if (activeCars.size() == before) break;
  }
  for (std::size_t i = 0; i < activeCars.size(); ++i) {
    SceneCollidable* car = activeCars[i].get();
    if (!car) {
      // Destroyed behind the stage's back: forget it.
      activeCars.erase(activeCars.begin() + static_cast<std::ptrdiff_t>(i));
      --i;
      continue;
    }
    platform::Transform& t = car->transform();
    // Measured before the car moves, and used for both the removal test and the nearness test of
    // this frame.
    const float d = Vec3::distance(playerPos, t.position());
    // With a spawnRadius of 100, cars farther than 150 from the player are taken off.
    if (d > 1.5f * spawnRadius) {
      TakeCarOffTheRoad(i);
      --i;
      continue;
    }
    // Cars without this flag are parked: they are not moved at all. SpawnCar fills all three maps
    // for a car, so these lookups find real entries.
    if (_willThisCarBackWhenPlayerIsNear[car]) {
      const float speed = _carSpeedDict[car];
      if (_isThisCarBacking[car]) {
        t.setPosition(t.position() - t.forward() * speed * carBackSpeedRate * dt);
      } else {
        // Takes effect in the next frame; in this one the car still drives forward. With a speed
        // of 10, a back rate of 0.5 and a frame of 0.02, it goes 0.2 forward per frame and later
        // 0.1 backward.
        if (d < carBackWhenPlayerIsNearDistance) _isThisCarBacking[car] = true;
        t.setPosition(t.position() + t.forward() * speed * dt);
      }
    }
    // This path returns the car to the pool at once, without the delay that OnCarActivation
    // applies.
    if (car->health <= 0.0f) {
      TakeCarOffTheRoad(i);
      --i;
    }
  }
}

// The maps are keyed by address and the pool hands the same cars out again, so entries left behind
// would be found under the car's next use.
void StageController::ForgetCar(const SceneCollidable* car) {
  _carSpeedDict.erase(car);
  _willThisCarBackWhenPlayerIsNear.erase(car);
  _isThisCarBacking.erase(car);
}

// The later entries move down by one, so a caller walking the list must step its index back.
void StageController::TakeCarOffTheRoad(std::size_t index) {
  SceneCollidable* car = activeCars[index].get();
  activeCars.erase(activeCars.begin() + static_cast<std::ptrdiff_t>(index));
  if (!car) return;
  ForgetCar(car);
  // SpawnCar adds a listener on each use, so it is removed before the car goes back to the pool.
  car->onActivation.removeAllListeners();  // the scene data's listeners stay
  if (carPool) carPool->ReturnToPool(car);
}

void StageController::SpawnCar() {
  platform::Vec3 p;
  if (!PlayerPosition(p) || !carPool) return;
  platform::Random& random = world().random();
  // The point is chosen before a car is requested, so no car leaves the pool without a place to
  // put it.
  platform::Transform* point = ChooseSpawnPoint(carSpawnPoints, p, noSpawnRadius, random);
  if (!point) return;
  SceneCollidable* car = carPool->Get();
  if (!car) return;
  car->RestoreForReuse();
  platform::Transform& t = car->transform();
  // Set before the direction is worked out, since that is measured from the crossroad; the lane
  // offset is added only after the axis is known.
  t.setPosition(point->position());
  car->onActivation.addListener(*this, &StageController::OnCarActivation);
  const Vec3 dir = (p - t.position()).normalized();
  const CarPlacement placement = ChooseCarAxis(dir, random);
  t.setRotation(platform::Quat::lookRotation(placement.axis, Vec3::up()));
  car->object().setActive(true);
  t.setPosition(t.position() + placement.laneOffset);
  const platform::Ref<SceneCollidable> ref = car;
  // If the pool hands out a car that is still listed, its old entries are cleared and it is not
  // listed twice, which would move it twice per frame.
  if (std::find(activeCars.begin(), activeCars.end(), ref) != activeCars.end()) ForgetCar(car);
  else activeCars.push_back(ref);
  _carSpeedDict[car] = random.range(carSpeed.min, carSpeed.max);
  // With a probability of 0.3, about three cars in ten drive and later back off; the others stay
  // parked.
  _willThisCarBackWhenPlayerIsNear[car] = random.range(0.0f, 1.0f) < carBackWhenPlayerIsNearProbability;
  _isThisCarBacking[car] = false;
}

// Takes the car off the list and out of the maps at once, so CarControl no longer moves it while
// it waits for its return.
void StageController::OnCarActivation(SceneCollidable* car) {
  if (!car) return;
  car->onActivation.removeAllListeners();  // the scene data's listeners stay
  std::erase(activeCars, platform::Ref<SceneCollidable>(car));
  ForgetCar(car);
  // A delay cannot be negative: such a value counts as 0 (reported once at start).
  const double delay = carDestroyDelay >= 0.0 ? carDestroyDelay : 0.0;
  ReturnCarAfterDelay(this, car, delay).forget();
}

// Both references are held by value, because the caller has long returned when the wait ends. The
// car must be live at the call, as its world is read before waiting.
platform::Task<> StageController::ReturnCarAfterDelay(platform::Ref<StageController> stage,
                                                      platform::Ref<SceneCollidable> car, double delay) {
  platform::World& w = car->world();
  co_await w.service<platform::RoutineService>().delay(delay);
  // The stage or the car may have been destroyed during the wait, so both are looked up again.
  StageController* s = stage.get();
  SceneCollidable* c = car.get();
  if (!s || !c || !s->carPool) co_return;
  s->carPool->ReturnToPool(c);
}

// Searches without inserting, so asking about an unknown car adds no entry. The pointer leads into
// the map and is valid only until the car is forgotten.
const float* StageController::carSpeedOf(const SceneCollidable* car) const {
  auto it = _carSpeedDict.find(car);
  return it == _carSpeedDict.end() ? nullptr : &it->second;
}
bool StageController::carBacksOff(const SceneCollidable* car) const {
  auto it = _willThisCarBackWhenPlayerIsNear.find(car);
  return it != _willThisCarBackWhenPlayerIsNear.end() && it->second;
}
bool StageController::carIsBacking(const SceneCollidable* car) const {
  auto it = _isThisCarBacking.find(car);
  return it != _isThisCarBacking.end() && it->second;
}

}  // namespace DefaultNamespace
