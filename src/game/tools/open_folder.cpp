#include "game/tools/open_folder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "platform/core/log.h"

extern char** environ;

namespace DefaultNamespace {

namespace {

bool HasDisplay() {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x && *x) || (wayland && *wayland);
}

}  // namespace

bool OpenFolderOnDesktop(const std::string& folder, const std::string& opener) {
  if (!HasDisplay()) {
    platform::log::warning("The folder " + folder + " was not opened: there is no display");
    return false;
  }
  // The path is one argument of the vector: no shell ever reads it.
  std::vector<char*> argv{const_cast<char*>(opener.c_str()), const_cast<char*>(folder.c_str()), nullptr};
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, opener.c_str(), nullptr, nullptr, argv.data(), environ);
  if (error != 0) {
    platform::log::warning("The folder " + folder + " was not opened: " + opener + " cannot be started (" +
                           std::strerror(error) + ")");
    return false;
  }
  // Reaped in the background so that no finished opener lingers; the game does not wait for it.
  std::thread([pid] {
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace DefaultNamespace
