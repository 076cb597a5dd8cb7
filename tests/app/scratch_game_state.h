// A whole game played inside a test: its progress goes to a folder of its own, and the run and
// game-flow singletons it leaves behind are cleared when the test ends, however it ends.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

#include "game/progression/game_flow_manager.h"
#include "game/run/gameplay_manager.h"
#include "platform/io/paths.h"

namespace app {

class ScratchGameState {
 public:
  explicit ScratchGameState(const std::string& name)
      : folder_(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(::getpid()))) {
    platform::paths::setPersistentDataPath(folder_.string());
  }
  ~ScratchGameState() {
    DefaultNamespace::GameplayManager::Instance.reset();
    DefaultNamespace::GameFlowManager::Instance.reset();
    platform::paths::setPersistentDataPath("");
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  ScratchGameState(const ScratchGameState&) = delete;
  ScratchGameState& operator=(const ScratchGameState&) = delete;

 private:
  std::filesystem::path folder_;
};

}  // namespace app
