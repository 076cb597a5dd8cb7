/*
 * Prepares the output folder for one object's fragments, refusing to touch anything reached
 * through a link. The name is checked first, then the parent folders, then the folder itself, and
 * only after that are files deleted or folders made. A refusal at any step logs the reason and
 * returns nothing.
 */
#include "game/tools/prefracture_folder.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/log.h"

namespace DefaultNamespace::Tools {

namespace fs = std::filesystem;

bool IsSafeFolderName(std::string_view name) {
  // Two dots are refused anywhere in the name, so "a..b" fails as well.
  return !name.empty() && name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
         name.find("..") == std::string_view::npos;
}

namespace {

// Whether `path` (which exists) resolves to a place below `root`.
bool ResolvesInside(const fs::path& path, const fs::path& root) {
  // Resolves links and needs an existing path; failure to resolve counts as outside.
  std::error_code ec;
  const fs::path real = fs::canonical(path, ec);
  if (ec) return false;
  const fs::path realRoot = fs::canonical(root, ec);
  if (ec) return false;
  // Compares whole path components, not characters: /data/assets2 is not inside /data/assets,
  // though the text begins the same.
  auto [rootEnd, at] = std::mismatch(realRoot.begin(), realRoot.end(), real.begin(), real.end());
  return rootEnd == realRoot.end();
}

}  // namespace

std::optional<std::string> PreparePreFractureFolder(const std::string& assetsRoot, std::string_view objectName) {
  const std::string name(objectName);
  if (!IsSafeFolderName(objectName)) {
    platform::log::error("SetUpPreFracture: the object name '" + name +
                         "' cannot name a folder (empty, or holding '/', '\\' or '..'); nothing was done");
    return std::nullopt;
  }
  const fs::path root(assetsRoot);
  const fs::path folder = root / "Prefabs" / "PreFracture" / name;
  std::error_code ec;
  // A link on the way could carry the folder (and the deletions) out of the assets folder.
  for (const fs::path& step : {root / "Prefabs", root / "Prefabs" / "PreFracture"}) {
    // A step that does not exist yet is not a link and passes; create_directories makes it later.
    if (fs::is_symlink(fs::symlink_status(step, ec))) {
      platform::log::error("SetUpPreFracture: " + step.string() + " is a link; nothing was done");
      return std::nullopt;
    }
  }
  const fs::file_status status = fs::symlink_status(folder, ec);
  if (fs::is_symlink(status)) {
    platform::log::error("SetUpPreFracture: " + folder.string() + " is a link; it is left alone");
    return std::nullopt;
  }
  if (fs::exists(status)) {
    if (!fs::is_directory(status) || !ResolvesInside(folder, root)) {
      platform::log::error("SetUpPreFracture: " + folder.string() + " is not a folder inside the assets folder");
      return std::nullopt;
    }
    // Files are collected before the first deletion, so the directory does not change while it is
    // being read and a failed listing deletes nothing.
    std::vector<fs::path> files;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
      // symlink_status: a link is never followed, nor removed.
      if (fs::is_regular_file(it->symlink_status(ec))) files.push_back(it->path());
    }
    if (ec) {
      platform::log::error("SetUpPreFracture: cannot list " + folder.string() + ": " + ec.message());
      return std::nullopt;
    }
    for (const fs::path& file : files) {
      // A file that has vanished since the listing makes remove return false without an error
      // code, and also counts as a failure. Files deleted before that stay deleted.
      if (!fs::remove(file, ec) || ec) {
        platform::log::error("SetUpPreFracture: cannot delete " + file.string());
        return std::nullopt;
      }
    }
  } else {
    fs::create_directories(folder, ec);
    // The location is checked after creation because only an existing path can be resolved.
    if (ec || !ResolvesInside(folder, root)) {
      platform::log::error("SetUpPreFracture: cannot make the folder " + folder.string() + " inside the assets folder");
      return std::nullopt;
    }
  }
  return folder.string() + "/";
}

}  // namespace DefaultNamespace::Tools
