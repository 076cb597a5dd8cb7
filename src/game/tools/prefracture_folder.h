// The folder that the pre-fracture authoring of a destructible object hands to the fracture
// library: Prefabs/PreFracture/<name>/ under the assets folder, emptied of earlier files or made.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace DefaultNamespace::Tools {

// Whether an object's name may become a folder name: not empty and without "/", "\" or "..".
bool IsSafeFolderName(std::string_view name);

// Empties (regular files directly inside only; links, subfolders and their contents stay) or
// creates the object's folder below `assetsRoot`, and returns its path ending in "/". Nothing
// (with a logged error) for an unsafe name, a folder that would lie outside the assets folder
// (through a link on the way), or a file operation that fails.
std::optional<std::string> PreparePreFractureFolder(const std::string& assetsRoot, std::string_view objectName);

}  // namespace DefaultNamespace::Tools
