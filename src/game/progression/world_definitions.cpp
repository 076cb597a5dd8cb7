#include "game/progression/world_definitions.h"

#include <memory>
#include <string>

#include "game/progression/so/body.h"
#include "game/progression/so/eye_laser.h"
#include "platform/core/world.h"

namespace DefaultNamespace {
namespace {

template <class T>
platform::DefRef<T> findAmong(platform::World* world, const std::string& key) {
  if (!world) return {};
  for (const std::shared_ptr<platform::Definition>& d : world->definitions().all())
    if (d && d->key() == key)
      if (auto typed = std::dynamic_pointer_cast<T>(d)) return platform::DefRef<T>(typed);
  return {};
}

}  // namespace

DefinitionLookup definitionsOf(platform::World* world) {
  if (world) world->definitions().loadAll();
  return {[world](const std::string& key) { return findAmong<SO::EyeLaser>(world, key); },
          [world](const std::string& key) { return findAmong<SO::Body>(world, key); }};
}

}  // namespace DefaultNamespace
