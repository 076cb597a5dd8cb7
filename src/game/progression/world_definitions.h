// Finding the definitions a save file names among the ones the game ships.
#pragma once

#include "game/progression/save_document.h"

namespace platform {
class World;
}

namespace DefaultNamespace {

// Looks keys up among every definition of the world (all read first). A key is only compared,
// never turned into a file path, so a key from an untrusted file cannot reach outside the assets.
DefinitionLookup definitionsOf(platform::World* world);

}  // namespace DefaultNamespace
