// A spatial hash that finds coincident positions (the library's rule: squared distance, summed
// as (dx² + dy²) + dz² in 32-bit floats, below 9.9999994e-11) without comparing all pairs.
//
// It only narrows the search: every candidate it reports is tested with the exact rule by the
// caller, and every position that passes the rule against a query is among the candidates. So a
// search through the grid gives exactly the result of the all-pairs scans (the weld and the
// piece detection), in linear expected time.
//
// Why every coincident position is found: two positions that pass the rule differ by less than
// 1.0001e-5 on every axis (the float rounding of the differences and squares is far smaller),
// which is under kMargin. A query therefore visits its own cell and, on each axis where it lies
// within kMargin of a cell face, the neighbour across that face as well. With cells of 0.5 mm a
// query looks at about 1.2 cells on average. Cells are found by a 64-bit hash of their integer
// coordinates; two cells that share a hash share one list, which only adds candidates.
#pragma once

#include <cmath>
#include <cstdint>
#include <vector>

#include "platform/math/scalar.h"
#include "platform/math/vec3.h"

class CoincidenceGrid {
 public:
  static constexpr double kCellSize = 5e-4;
  static constexpr double kMargin = 1.5e-5;

  static bool Coincident(platform::Vec3 a, platform::Vec3 b) {
    return (a - b).sqrMagnitude() < platform::math::kCoincidentSqr;
  }

  explicit CoincidenceGrid(size_t expectedCount = 16) { Reset(expectedCount); }

  void Reset(size_t expectedCount) {
    size_t cap = 16;
    while (cap < expectedCount * 2) cap <<= 1;
    slots_.assign(cap, Slot{});
    mask_ = cap - 1;
    used_ = 0;
    entries_.clear();
    entries_.reserve(expectedCount);
  }

  // Adds a position under an id. Non-finite positions are not added: they coincide with nothing.
  void Insert(int id, platform::Vec3 p) {
    if (!p.isFinite()) return;
    const uint64_t key = Key(CellOf(p.x), CellOf(p.y), CellOf(p.z));
    if ((used_ + 1) * 2 > slots_.size()) Grow();
    Slot& s = FindOrAdd(key);
    entries_.push_back(Entry{id, s.head});
    s.head = static_cast<int32_t>(entries_.size() - 1);
  }

  // Calls f(id) for every added position that may coincide with p: a superset of those that do.
  // Nothing for a non-finite p.
  template <class F>
  void ForEachCandidate(platform::Vec3 p, F&& f) const {
    if (!p.isFinite()) return;
    int64_t lo[3], count[3];
    const float comp[3] = {p.x, p.y, p.z};
    for (int k = 0; k < 3; ++k) {
      const double u = static_cast<double>(comp[k]) / kCellSize;
      const double fl = std::floor(u);
      const int64_t c = Clamp(fl);
      const double into = (u - fl) * kCellSize;  // distance from the cell's lower face
      const bool below = into < kMargin && c > -kLimit;
      const bool above = kCellSize - into < kMargin && c < kLimit;
      lo[k] = below ? c - 1 : c;
      count[k] = 1 + (below ? 1 : 0) + (above ? 1 : 0);
    }
    for (int64_t dx = 0; dx < count[0]; ++dx)
      for (int64_t dy = 0; dy < count[1]; ++dy)
        for (int64_t dz = 0; dz < count[2]; ++dz) {
          const Slot* s = Find(Key(lo[0] + dx, lo[1] + dy, lo[2] + dz));
          if (!s) continue;
          for (int32_t e = s->head; e >= 0; e = entries_[static_cast<size_t>(e)].next) f(entries_[static_cast<size_t>(e)].id);
        }
  }

 private:
  struct Slot {
    uint64_t key = 0;
    int32_t head = -1;  // -1: the slot is free
    int32_t unused = 0;
  };
  struct Entry {
    int32_t id;
    int32_t next;
  };

  static constexpr int64_t kLimit = int64_t(1) << 40;

  static int64_t Clamp(double fl) {
    if (fl > static_cast<double>(kLimit)) return kLimit;
    if (fl < -static_cast<double>(kLimit)) return -kLimit;
    return static_cast<int64_t>(fl);
  }
  static int64_t CellOf(float v) { return Clamp(std::floor(static_cast<double>(v) / kCellSize)); }

  static uint64_t Key(int64_t x, int64_t y, int64_t z) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull;
    h ^= static_cast<uint64_t>(y) * 0xC2B2AE3D27D4EB4Full + (h >> 29);
    h ^= static_cast<uint64_t>(z) * 0x165667B19E3779F9ull + (h >> 31);
    h ^= h >> 32;
    h *= 0xD6E8FEB86659FD93ull;
    h ^= h >> 29;
    return h;
  }

  const Slot* Find(uint64_t key) const {
    for (size_t i = key & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.head < 0) return nullptr;
      if (s.key == key) return &s;
    }
  }

  Slot& FindOrAdd(uint64_t key) {
    for (size_t i = key & mask_;; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (s.head < 0) {
        s.key = key;
        ++used_;
        return s;  // head stays -1 until the caller links the entry
      }
      if (s.key == key) return s;
    }
  }

  void Grow() {
    std::vector<Slot> old;
    old.swap(slots_);
    slots_.assign(old.size() * 2, Slot{});
    mask_ = slots_.size() - 1;
    for (const Slot& s : old) {
      if (s.head < 0) continue;
      for (size_t i = s.key & mask_;; i = (i + 1) & mask_) {
        if (slots_[i].head < 0) {
          slots_[i] = s;
          break;
        }
      }
    }
  }

  std::vector<Slot> slots_;
  std::vector<Entry> entries_;
  size_t mask_ = 0;
  size_t used_ = 0;
};
