// Counts live instances, so a test sees the locals of coroutine frames destroyed.
#pragma once

namespace platform::testing {

template <class Tag>
struct LiveCount {
  static inline long alive = 0;
  LiveCount() { ++alive; }
  LiveCount(const LiveCount&) { ++alive; }
  ~LiveCount() { --alive; }
};

}  // namespace platform::testing
