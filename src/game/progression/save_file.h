// The save file in a given folder: write atomically, read, and set a bad file aside.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/progression/save_document.h"

namespace DefaultNamespace::save_file {

std::string pathIn(const std::string& folder);

// Makes the folder (with its parents) when missing, then replaces the file whole through a
// temporary file. False, with the error logged, when either step fails.
bool write(const std::string& folder, const SaveData& data);

// Reads and parses the file; error says why there is no data (unreadable or not our document).
SaveReadResult read(const std::string& folder, const DefinitionLookup& lookup);

// Renames a bad save file to the first free "<name>.corrupt-N" beside it, so that it is kept and a
// new save cannot overwrite it. Returns the new path, or empty with a reason in error.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error);

}  // namespace DefaultNamespace::save_file
