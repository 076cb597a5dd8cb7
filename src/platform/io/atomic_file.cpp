/*
 * Replaces and reads whole files, reporting failures through an optional error string. A write
 * goes to a uniquely named neighbour, is flushed and closed, and only then renamed over the
 * target. Each failure path after creation removes the temporary file, so the target stays as it
 * was unless the rename succeeds.
 */
#include "platform/io/atomic_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

namespace platform::io {
namespace {

bool failWith(std::string* error, const std::string& what) {
  // Reads errno, so callers must build the message before close() or unlink() can overwrite it.
  if (error) *error = what + ": " + std::strerror(errno);
  return false;
}

// A name no other writer of this process or another one uses at the same moment.
std::filesystem::path temporaryBeside(const std::filesystem::path& path) {
  // The process id separates processes and the counter separates calls within one: "save.json" may
  // become "save.json.tmp-4211-0". Appending to the full path keeps the file in the target's
  // folder, as rename() cannot cross file systems.
  static std::atomic<unsigned> counter{0};
  std::filesystem::path tmp = path;
  tmp += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(counter.fetch_add(1));
  return tmp;
}

void syncFolder(const std::filesystem::path& folder) {
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;  // best effort: the rename itself is already atomic
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

bool writeFileAtomic(const std::filesystem::path& path, std::string_view text, std::string* error) {
  const std::filesystem::path tmp = temporaryBeside(path);
  // O_EXCL makes creation fail if the name is already taken, instead of writing into another file.
  int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return failWith(error, "cannot create " + tmp.string());
  const char* data = text.data();
  std::size_t left = text.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      bool r = failWith(error, "cannot write " + tmp.string());
      ::close(fd);
      ::unlink(tmp.c_str());
      return r;
    }
    // write() may accept only part: of 10 bytes, a result of 4 leaves 6 for the next round.
    data += n;
    left -= static_cast<std::size_t>(n);
  }
  // The data must reach the disk before the rename, or a crash could leave the new name on
  // incomplete content.
  if (::fsync(fd) != 0) {
    bool r = failWith(error, "cannot flush " + tmp.string());
    ::close(fd);
    ::unlink(tmp.c_str());
    return r;
  }
  if (::close(fd) != 0) {
    bool r = failWith(error, "cannot close " + tmp.string());
    ::unlink(tmp.c_str());
    return r;
  }
  if (::rename(tmp.c_str(), path.c_str()) != 0) {
    bool r = failWith(error, "cannot replace " + path.string());
    ::unlink(tmp.c_str());
    return r;
  }
  syncFolder(path.parent_path());
  return true;
}

bool readWholeFile(const std::filesystem::path& path, std::string& out, std::string* error) {
  std::error_code ec;
  if (std::filesystem::is_directory(path, ec)) {
    if (error) *error = "cannot read " + path.string() + ": it is a folder";
    return false;
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return failWith(error, "cannot open " + path.string());
  std::ostringstream buffer;
  buffer << in.rdbuf();
  if (in.bad()) return failWith(error, "cannot read " + path.string());
  // Assigned only after the read, so out keeps its old content on failure.
  out = std::move(buffer).str();
  return true;
}

}  // namespace platform::io
