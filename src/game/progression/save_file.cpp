#include "game/progression/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <system_error>

#include "platform/io/atomic_file.h"

namespace DefaultNamespace::save_file {

namespace fs = std::filesystem;

fs::path pathIn(const fs::path& folder) { return folder / kSaveFileName; }

bool write(const fs::path& folder, const SaveData& data, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot create the save folder " + folder.string() + ": " + ec.message();
    return false;
  }
  return platform::io::writeFileAtomic(pathIn(folder), saveDataToText(data), &error);
}

SaveReadResult read(const fs::path& folder, const DefinitionLookup& lookup) {
  std::string text;
  std::string error;
  if (!platform::io::readWholeFile(pathIn(folder), text, &error)) {
    SaveReadResult result;
    result.error = error;
    return result;
  }
  return saveDataFromText(text, lookup);
}

std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
  for (int n = 1; n < 10000; ++n) {
    fs::path target = file;
    target += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    if (fs::exists(fs::symlink_status(target, ec))) continue;
    // link + unlink would refuse an existing target too, but rename is enough here: the free name
    // was just checked, and only this game writes in the folder.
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
