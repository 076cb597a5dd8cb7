// A pool held by a component. Pools are made at creation or start; a copy of the component (from
// a template) starts without one and makes its own.
#pragma once

#include <memory>

#include "game/utils/object_pool.h"

namespace DefaultNamespace {

template <class T>
struct OwnedPool {
  std::unique_ptr<Utils::ObjectPool<T>> pool;
  OwnedPool() = default;
  OwnedPool(const OwnedPool&) {}
  OwnedPool& operator=(const OwnedPool&) = delete;
  Utils::ObjectPool<T>* operator->() const { return pool.get(); }
  explicit operator bool() const { return pool != nullptr; }
};

}  // namespace DefaultNamespace
