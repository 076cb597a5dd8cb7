// The save file in a given folder: write atomically, read, and set a bad file aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "game/progression/save_document.h"

namespace DefaultNamespace::save_file {

// A save file this game writes stays far below this; a larger one is refused as corrupt.
inline constexpr std::uintmax_t kMaxBytes = std::uintmax_t{64} << 20;

std::string pathIn(const std::string& folder);
// Where progress goes while the file at pathIn(folder) is one that was refused and could not be
// set aside (see refuse()).
std::string fallbackPathIn(const std::string& folder);

// Makes the folder (with its parents) when missing, then replaces the file whole through a
// temporary file. The file written is pathIn(folder), unless a refused file still stands there:
// then fallbackPathIn(folder), unless that is refused too. False, with the error logged, when
// nothing could be written.
bool write(const std::string& folder, const SaveData& data);
// The same with the document already turned into text (saveDataToText).
bool writeText(const std::string& folder, const std::string& text);

// Reads and parses pathIn(folder); error says why there is no data (unreadable or not our document).
SaveReadResult read(const std::string& folder, const DefinitionLookup& lookup);
// The same for any one file. A link that leads nowhere, anything but a regular file, and a file
// above kMaxBytes are refused without being read.
SaveReadResult readFile(const std::string& file, const DefinitionLookup& lookup);

// Renames a bad save file to the first free "<name>.corrupt-N" beside it, so that it is kept and a
// new save cannot overwrite it. Returns the new path, or empty with a reason in error.
std::optional<std::filesystem::path> moveAside(const std::filesystem::path& file, std::string& error);

// Marks the file at this path as refused for the rest of the run: write() never replaces it while
// something stands at the path. Used when a bad file could not be moved aside.
void refuse(const std::string& file);
bool isRefused(const std::string& file);

}  // namespace DefaultNamespace::save_file
