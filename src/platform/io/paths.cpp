/*
 * Works out the game's folders anew on each call, so a later setter or environment change takes
 * effect at once. A path given to a setter wins, then the environment, then a built-in default;
 * setting an empty path restores the fallback.
 */
#include "platform/io/paths.h"

#include <cstdlib>

#ifndef GAME_ASSETS_DIR
#define GAME_ASSETS_DIR "assets"
#endif

namespace platform::paths {
namespace {
std::string gPersistent;
std::string gApplication;
std::string gAssets;

// An unset variable and an empty one look the same to callers.
std::string env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}
}  // namespace

std::string join(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  bool aSlash = a.back() == '/', bSlash = b.front() == '/';
  // Leaves exactly one slash at the seam: "a/" with "/b" gives "a/b", as does "a" with "b".
  if (aSlash && bSlash) return a + b.substr(1);
  if (aSlash || bSlash) return a + b;
  return a + "/" + b;
}

// A check on the text alone: any ".." is refused, even inside a name such as "save..1".
bool staysInside(std::string_view name) {
  return !name.empty() && name.front() != '/' && name.find("..") == std::string_view::npos;
}

std::string persistentDataPath() {
  // Used as given, without kGameFolder appended.
  if (!gPersistent.empty()) return gPersistent;
  std::string base = env("XDG_DATA_HOME");
  if (base.empty()) {
    std::string home = env("HOME");
    base = join(home.empty() ? std::string("/tmp") : home, ".local/share");
  }
  return join(base, kGameFolder);
}
void setPersistentDataPath(const std::string& path) { gPersistent = path; }

std::string applicationDataPath() { return gApplication.empty() ? assetsRoot() : gApplication; }
void setApplicationDataPath(const std::string& path) { gApplication = path; }

std::string assetsRoot() {
  if (!gAssets.empty()) return gAssets;
  // The quoted name is the environment variable; the macro of the same name is not expanded inside
  // quotes and serves as the fallback below.
  std::string fromEnv = env("GAME_ASSETS_DIR");
  return fromEnv.empty() ? std::string(GAME_ASSETS_DIR) : fromEnv;
}
void setAssetsRoot(const std::string& path) { gAssets = path; }

}  // namespace platform::paths
