/*
 * Finds an object's widget components by casting once, then returns the stored pointers while the
 * component list is unchanged. Each call first compares the list with the one seen at the last
 * lookup and checks that the parts found are still alive; if either differs, it rebuilds
 * everything.
 */
#include "platform/ui/ui_parts.h"

#include "platform/core/scene_object.h"
#include "platform/ui/image.h"
#include "platform/ui/label.h"
#include "platform/ui/pointer_widget.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"

namespace platform {

bool UiPartsCache::current(const SceneObject& object) const {
  if (!valid_) return false;
  const auto& components = object.components();
  if (components.size() != seen_.size()) return false;
  for (std::size_t i = 0; i < seen_.size(); ++i)
    if (components[i].get() != seen_[i]) return false;
  // A part destroyed since (its memory may be reused by a new component): look again.
  for (const Ref<Component>& r : found_)
    if (!r) return false;
  return true;
}

const UiParts& UiPartsCache::get(const SceneObject& object) {
  if (current(object)) return parts_;
  parts_ = {};
  seen_.clear();
  found_.clear();
  for (const auto& c : object.components()) {
    Component* k = c.get();
    seen_.push_back(k);
    bool used = false;
    // The slot's pointer type decides the cast. The first matching component in list order wins,
    // and one component may fill several slots.
    auto take = [&](auto*& slot) {
      using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
      if (slot) return;
      if (auto* typed = dynamic_cast<T*>(k)) {
        slot = typed;
        used = true;
      }
    };
    take(parts_.image);
    take(parts_.label);
    take(parts_.slider);
    take(parts_.bar);
    take(parts_.pointer);
    if (used) found_.emplace_back(k);
  }
  valid_ = true;
  return parts_;
}

}  // namespace platform
