// A std::allocator that aligns its blocks to a cache line, so that fixed-size records of a
// power-of-two size never straddle two lines.
#pragma once

#include <cstddef>
#include <new>

template <class T, std::size_t Alignment = 64>
struct CacheAlignedAllocator {
  using value_type = T;
  CacheAlignedAllocator() = default;
  template <class U>
  CacheAlignedAllocator(const CacheAlignedAllocator<U, Alignment>&) noexcept {}
  template <class U>
  struct rebind {
    using other = CacheAlignedAllocator<U, Alignment>;
  };

  T* allocate(std::size_t n) { return static_cast<T*>(::operator new(n * sizeof(T), std::align_val_t(Alignment))); }
  void deallocate(T* p, std::size_t) noexcept { ::operator delete(p, std::align_val_t(Alignment)); }

  friend bool operator==(const CacheAlignedAllocator&, const CacheAlignedAllocator&) { return true; }
};
