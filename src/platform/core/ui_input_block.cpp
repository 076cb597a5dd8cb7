/*
 * Each hold adds an id and reason to a list shared with the service and takes that entry out on
 * release; input is blocked while the list has entries. Holds point to the list weakly, so release
 * does nothing to it once the service is gone.
 */
#include "platform/core/ui_input_block.h"

#include <algorithm>

#include "platform/core/world.h"

namespace platform {

UiInputBlock::Hold::Hold(Hold&& other) noexcept : reasons_(std::move(other.reasons_)), id_(other.id_) {
  // Leaves the source inactive, so its destructor removes nothing.
  other.id_ = 0;
}

UiInputBlock::Hold& UiInputBlock::Hold::operator=(Hold&& other) noexcept {
  if (this != &other) {
    // Otherwise the old entry would stay listed and keep blocking.
    release();
    reasons_ = std::move(other.reasons_);
    id_ = other.id_;
    other.id_ = 0;
  }
  return *this;
}

void UiInputBlock::Hold::release() {
  if (auto list = reasons_.lock()) {
    auto it = std::find_if(list->begin(), list->end(), [&](const auto& r) { return r.first == id_; });
    if (it != list->end()) list->erase(it);
  }
  reasons_.reset();
  id_ = 0;
}

UiInputBlock::Hold UiInputBlock::hold(std::string reason) {
  Hold h;
  h.id_ = nextId_++;
  // Id 0 means no hold, so a wrapped counter skips it.
  if (nextId_ == 0) nextId_ = 1;
  reasons_->emplace_back(h.id_, std::move(reason));
  h.reasons_ = reasons_;
  return h;
}

std::vector<std::string> UiInputBlock::reasons() const {
  std::vector<std::string> out;
  for (const auto& r : *reasons_) out.push_back(r.second);
  return out;
}

bool uiInputBlocked(const World& world) {
  const UiInputBlock* block = world.findService<UiInputBlock>();
  return block && block->blocked();
}

}  // namespace platform
