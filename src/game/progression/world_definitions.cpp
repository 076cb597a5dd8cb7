/*
 * Loads a world's definitions once, then returns a lookup that scans them by key at each call.
 */
#include "game/progression/world_definitions.h"

#include <memory>
#include <string>

#include "platform/core/world.h"

namespace DefaultNamespace {

DefinitionLookup definitionsOf(platform::World* world) {
  if (world) world->definitions().loadAll();
  // Captures the bare pointer, so the world must outlive the lookup; a null world finds nothing.
  return [world](const std::string& key) -> std::shared_ptr<platform::Definition> {
    if (!world) return nullptr;
    for (const std::shared_ptr<platform::Definition>& d : world->definitions().all())
      if (d && d->key() == key) return d;
    return nullptr;
  };
}

}  // namespace DefaultNamespace
