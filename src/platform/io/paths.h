// Where the game keeps its files.
#pragma once

#include <string>
#include <string_view>

namespace platform::paths {

// The game's folder name under the per-user data folder.
inline constexpr const char* kGameFolder = "eyebeam-city";

// The per-user persistent data folder: $XDG_DATA_HOME (else ~/.local/share) + "/eyebeam-city",
// unless overridden. Not created here.
std::string persistentDataPath();
// Overrides it (tests); an empty path restores the default.
void setPersistentDataPath(const std::string& path);

// The application's data folder: the assets folder unless overridden.
std::string applicationDataPath();
void setApplicationDataPath(const std::string& path);

// The folder holding scenes/, templates/ and definitions/: $GAME_ASSETS_DIR, else the build's
// assets folder, unless overridden.
std::string assetsRoot();
void setAssetsRoot(const std::string& path);

// a + "/" + b without doubling the separator.
std::string join(const std::string& a, const std::string& b);

// Whether a name from data (a definition key, an asset name) may be joined below a folder: not
// empty, not absolute, and without "..", so it cannot reach outside that folder.
bool staysInside(std::string_view relativeName);

}  // namespace platform::paths
