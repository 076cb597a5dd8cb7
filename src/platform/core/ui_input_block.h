// A world-wide "UI input blocked" switch: while any hold is alive, the UI's pointer routing and
// scripted clicks do nothing, so a button pressed again while a scene switch runs has no effect.
// Holds are counted; each one names why it blocks, for the log and for tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/world_service.h"

namespace platform {

class World;

class UiInputBlock : public WorldService {
 public:
  UiInputBlock() : WorldService(FramePhases{}) {}

  // Blocks while it lives (or until release()); safe to outlive the service.
  class Hold {
   public:
    Hold() = default;
    Hold(Hold&& other) noexcept;
    Hold& operator=(Hold&& other) noexcept;
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;
    ~Hold() { release(); }
    void release();
    bool active() const { return !reasons_.expired() && id_ != 0; }

   private:
    friend class UiInputBlock;
    std::weak_ptr<std::vector<std::pair<unsigned, std::string>>> reasons_;
    unsigned id_ = 0;
  };

  Hold hold(std::string reason);
  bool blocked() const { return !reasons_->empty(); }
  // The reasons of the live holds, oldest first.
  std::vector<std::string> reasons() const;

 private:
  std::shared_ptr<std::vector<std::pair<unsigned, std::string>>> reasons_ =
      std::make_shared<std::vector<std::pair<unsigned, std::string>>>();
  unsigned nextId_ = 1;
};

// Whether the world's UI input is blocked (false when nothing ever blocked it).
bool uiInputBlocked(const World& world);

}  // namespace platform
