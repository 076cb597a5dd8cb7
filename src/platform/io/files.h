// File and folder access. No function throws; failures return false (and log an error where said).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform::files {

bool exists(const std::string& path);
// True when anything is at the path, even a link that leads nowhere (dangling or a loop), which
// exists() reports as absent.
bool anyEntryAt(const std::string& path);
bool isDirectory(const std::string& path);
// The whole file, or nothing when it cannot be read.
std::optional<std::string> readText(const std::string& path);
// Writes through a temporary file in the same folder, flushed, then renamed over `path`, so a
// reader sees the old or the new content, never a part. Logs an error on failure.
bool writeAtomic(const std::string& path, const std::string& text);
// Creates the folder and its parents; true when it exists afterwards.
bool createDirectories(const std::string& path);
// Removes a file; true when it is gone afterwards.
bool removeFile(const std::string& path);
// Removes a folder and everything in it; true when it is gone afterwards.
bool removeAll(const std::string& path);
// The regular files directly in a folder (names only, sorted).
std::vector<std::string> listFiles(const std::string& folder);
std::string parentPath(const std::string& path);

}  // namespace platform::files
