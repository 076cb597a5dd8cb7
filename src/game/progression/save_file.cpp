/*
 * Chooses where a save is written, checks a file before parsing it, and renames bad files out of
 * the way. The two directions meet in one process-wide set of refused paths: refuse() adds to it,
 * and writeText() consults it at every save to choose the usual file, the fallback or neither.
 * Reading does not consult the set; it judges the file itself by kind and size before loading its
 * text.
 */
#include "game/progression/save_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <set>
#include <system_error>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace DefaultNamespace::save_file {

namespace fs = std::filesystem;

namespace {

constexpr const char* kFallbackFileName = "CurrentSaveData.fallback.json";

// Guarded by the mutex because saves run on the save worker while other threads may call in. Paths
// are compared as text, so refuse() needs the same spelling that pathIn() or fallbackPathIn()
// gives.
struct RefusedFiles {
  std::mutex mutex;
  std::set<std::string> paths;
};

RefusedFiles& refusedFiles() {
  static RefusedFiles files;
  return files;
}

SaveReadResult failure(std::string error) {
  SaveReadResult result;
  result.error = std::move(error);
  return result;
}

// The reason a file cannot be a save file before a byte of it is read, or empty.
std::string refusalBeforeReading(const std::string& file) {
  std::error_code ec;
  // Looks at the entry itself without following a link, while status() below follows it; the pair
  // tells a missing file from a link that leads nowhere.
  const fs::file_status link = fs::symlink_status(file, ec);
  if (!fs::exists(link)) return "cannot read " + file + ": there is no such file";
  const fs::file_status target = fs::status(file, ec);
  if (fs::is_symlink(link) && !fs::exists(target))
    return "cannot read " + file + ": it is a link that leads to no file (dangling, or a loop)";
  if (!fs::is_regular_file(target)) return "cannot read " + file + ": it is not a regular file";
  const std::uintmax_t size = fs::file_size(file, ec);
  if (ec) return "cannot read " + file + ": " + ec.message();
  // The limit is inclusive: 67108864 bytes (64 << 20) pass and one more is refused. The shift by
  // 20 turns the limit back into 64 for the message.
  if (size > kMaxBytes)
    return "the file holds " + std::to_string(size) + " bytes, more than the " + std::to_string(kMaxBytes >> 20) +
           " MB a save file may hold";
  return {};
}

}  // namespace

std::string pathIn(const std::string& folder) { return platform::paths::join(folder, kSaveFileName); }

std::string fallbackPathIn(const std::string& folder) { return platform::paths::join(folder, kFallbackFileName); }

void refuse(const std::string& file) {
  RefusedFiles& refused = refusedFiles();
  std::lock_guard lock(refused.mutex);
  refused.paths.insert(file);
}

// Asking can change the set: an entry whose file has gone is dropped, so a file placed there later
// counts as refused only after another refuse().
bool isRefused(const std::string& file) {
  RefusedFiles& refused = refusedFiles();
  std::lock_guard lock(refused.mutex);
  auto it = refused.paths.find(file);
  if (it == refused.paths.end()) return false;
  if (platform::files::anyEntryAt(file)) return true;
  refused.paths.erase(it);  // removed from outside: the place is free again
  return false;
}

bool write(const std::string& folder, const SaveData& data) { return writeText(folder, saveDataToText(data)); }

bool writeText(const std::string& folder, const std::string& text) {
  if (!platform::files::createDirectories(folder)) {
    platform::log::error("Cannot create the save folder " + folder);
    return false;
  }
  std::string file = pathIn(folder);
  // Decided afresh at each save, so writing returns to the usual file once the refused one is
  // gone.
  if (isRefused(file)) {
    const std::string fallback = fallbackPathIn(folder);
    if (isRefused(fallback)) {
      platform::log::error("Not saved: " + file + " and " + fallback +
                           " hold refused save files that could not be set aside, and are kept as they are");
      return false;
    }
    platform::log::warning("Saving to " + fallback + ": " + file + " holds a refused save file, kept as it is");
    file = fallback;
  }
  return platform::files::writeAtomic(file, text);
}

SaveReadResult read(const std::string& folder, const DefinitionLookup& lookup) {
  return readFile(pathIn(folder), lookup);
}

SaveReadResult readFile(const std::string& file, const DefinitionLookup& lookup) {
  if (std::string refusal = refusalBeforeReading(file); !refusal.empty()) return failure(std::move(refusal));
  std::optional<std::string> text = platform::files::readText(file);
  // The file can still vanish or become unreadable after the checks, so the read has its own
  // failure.
  if (!text) return failure("cannot read " + file);
  return saveDataFromText(*text, lookup);
}

std::optional<fs::path> moveAside(const fs::path& file, std::string& error) {
  // With .corrupt-1 and .corrupt-2 taken, the file becomes .corrupt-3; the last number tried is
  // 9999.
  for (int n = 1; n < 10000; ++n) {
    fs::path target = file;
    target += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    // A dangling link counts as taken too. The name must be free because a POSIX rename silently
    // replaces an existing file.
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
