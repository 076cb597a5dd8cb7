/*
 * Wraps file system calls so that ordinary failures come back as a false or empty result, by using
 * the error_code overloads. Removing and creating functions judge success by looking at the path
 * afterwards, not by the call's own result. writeAtomic() is the one function here that logs.
 */
#include "platform/io/files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "platform/core/log.h"

namespace platform::files {
namespace fs = std::filesystem;

bool exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool anyEntryAt(const std::string& path) {
  std::error_code ec;
  // symlink_status() looks at the link itself and not its target, so a dangling link counts as an
  // entry.
  return fs::exists(fs::symlink_status(path, ec));
}

bool isDirectory(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::optional<std::string> readText(const std::string& path) {
  std::error_code ec;
  // Folders, pipes and devices give nothing, while an empty regular file gives an empty string.
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  if (in.bad()) return std::nullopt;
  return out.str();
}

std::string parentPath(const std::string& path) { return fs::path(path).parent_path().string(); }

bool writeAtomic(const std::string& path, const std::string& text) {
  std::string folder = parentPath(path);
  // A bare file name has an empty parent, meaning the current folder, and skips this check.
  if (!folder.empty() && !isDirectory(folder)) {
    log::error("cannot write " + path + ": the folder does not exist");
    return false;
  }
  // Per thread: files are also written by background workers.
  thread_local std::mt19937 engine{std::random_device{}()};
  // The random suffix keeps simultaneous writers of one path on separate temporary files, in the
  // folder where rename() can replace the target.
  std::string temp = path + ".tmp" + std::to_string(engine());
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    log::error("cannot write " + path + ": " + std::strerror(errno));
    return false;
  }
  const char* data = text.data();
  size_t left = text.size();
  bool ok = true;
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      ok = false;
      break;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  // close() stands on the left so that it runs even after a failed write; the other way round, &&
  // would skip it and leak the descriptor.
  ok = ::close(fd) == 0 && ok;
  if (ok && ::rename(temp.c_str(), path.c_str()) != 0) ok = false;
  if (!ok) {
    log::error("cannot write " + path + ": " + std::strerror(errno));
    ::unlink(temp.c_str());
  }
  return ok;
}

bool createDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // create_directories() also returns false when the folder already exists, so the outcome is
  // checked directly.
  return isDirectory(path);
}

bool removeFile(const std::string& path) {
  std::error_code ec;
  // fs::remove() would delete an empty folder too, so folders are refused first. A path with
  // nothing at it counts as success.
  if (fs::is_directory(path, ec)) return false;
  fs::remove(path, ec);
  return !exists(path);
}

bool removeAll(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  return !exists(path);
}

std::vector<std::string> listFiles(const std::string& folder) {
  std::vector<std::string> out;
  std::error_code ec;
  // A missing or unreadable folder sets ec and ends the loop, giving an empty list.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
    if (it->is_regular_file(ec)) out.push_back(it->path().filename().string());
  // Directory order is unspecified; sorting makes the result repeatable, by character value, so
  // "B" comes before "a".
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace platform::files
