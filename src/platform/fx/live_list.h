// A list of raw pointers to components that take themselves out when they stop (in onDisable),
// safe to change while it is being walked: removal leaves a hole that the next walk closes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace platform {

template <class T>
class LiveList {
 public:
  void add(T* item) {
    if (std::find(items_.begin(), items_.end(), item) == items_.end()) items_.push_back(item);
  }
  void remove(T* item) {
    auto it = std::find(items_.begin(), items_.end(), item);
    if (it != items_.end()) {
      *it = nullptr;
      holes_ = true;
    }
  }
  bool contains(const T* item) const { return std::find(items_.begin(), items_.end(), item) != items_.end(); }
  // Calls f on every item, also on those added during the walk; `f` may remove any item.
  template <class F>
  void forEach(F&& f) {
    for (size_t i = 0; i < items_.size(); ++i)
      if (T* item = items_[i]) f(*item);
    if (holes_) {
      items_.erase(std::remove(items_.begin(), items_.end(), nullptr), items_.end());
      holes_ = false;
    }
  }
  size_t size() const { return static_cast<size_t>(std::count_if(items_.begin(), items_.end(), [](T* p) { return p; })); }

 private:
  std::vector<T*> items_;
  bool holes_ = false;
};

}  // namespace platform
