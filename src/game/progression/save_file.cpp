#include "game/progression/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace DefaultNamespace::save_file {

namespace fs = std::filesystem;

std::string pathIn(const std::string& folder) { return platform::paths::join(folder, kSaveFileName); }

bool write(const std::string& folder, const SaveData& data) {
  if (!platform::files::createDirectories(folder)) {
    platform::log::error("Cannot create the save folder " + folder);
    return false;
  }
  return platform::files::writeAtomic(pathIn(folder), saveDataToText(data));
}

SaveReadResult read(const std::string& folder, const DefinitionLookup& lookup) {
  const std::string file = pathIn(folder);
  std::optional<std::string> text = platform::files::readText(file);
  if (!text) {
    SaveReadResult result;
    result.error = "cannot read " + file;
    return result;
  }
  return saveDataFromText(*text, lookup);
}

std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
  for (int n = 1; n < 10000; ++n) {
    fs::path target = file;
    target += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    // The free name was just checked, and only this game writes in the folder.
    if (std::rename(file.c_str(), target.c_str()) != 0) {
      error = "cannot move " + file.string() + " aside: " + std::strerror(errno);
      return std::nullopt;
    }
    return target;
  }
  error = "no free name to move " + file.string() + " aside";
  return std::nullopt;
}

}  // namespace DefaultNamespace::save_file
