/*
 * Ties a FrameScheduler to a world: frame numbers come from the world's frame count, and the
 * Routines phase drives advance(). start() gives each routine its owner's address as the key that
 * stopAll() matches.
 */
#include "platform/async/routine_service.h"

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"

namespace platform {

RoutineService::RoutineService(World& world)
    : WorldService({FramePhase::Routines}), scheduler_([&world] { return static_cast<std::uint64_t>(world.time().frameCount); }) {}

RoutineHandle RoutineService::start(Component& owner, Routine routine) {
  if (!owner.alive() || !owner.object().activeInHierarchy()) {
    log::error("A routine cannot start on " + owner.typeName() + ": its object '" + owner.object().name +
                   "' is inactive or destroyed",
               &owner);
    return {};
  }
  Component* ownerPtr = &owner;
  std::shared_ptr<Lifetime> life = owner.lifetime();
  // The captured life keeps the Lifetime record readable after the component is gone, and testing
  // it first keeps ownerPtr from being followed then.
  return scheduler_.start(std::move(routine),
                          {ownerPtr, [ownerPtr, life] { return life->alive && ownerPtr->object().activeInHierarchy(); }});
}

void RoutineService::phase(FramePhase phase, float deltaTime) {
  if (phase == FramePhase::Routines) scheduler_.advance(deltaTime);
}

}  // namespace platform
