// The stable counting sort by a caller-assigned bin, and the serpentine numbering of
// a square grid of bins.
#pragma once

#include <algorithm>
#include <concepts>
#include <span>
#include <stdexcept>
#include <type_traits>
#include <vector>

// The IBinSortable interface: a record with a read/write integer `bin`. Sort accepts records of such
// a type or pointers to them (pointers keep "the new array refers to the same element objects").
template <class T>
concept IBinSortable = requires(T& t) {
  { t.bin } -> std::convertible_to<int>;
};

class BinSort {
 public:
  BinSort() = default;

  // Bin of cell (row i, column j) of an n x n grid: left to right on even rows, right to left on
  // odd ones, so consecutive bins are neighbouring cells.
  static int GetBinNumber(int i, int j, int n) { return (i % 2 == 0) ? i * n + j : (i + 1) * n - j - 1; }

  // Stable counting sort of the first min(size, lastIndex) elements by bin; the others keep their
  // positions. With binCount below 2 the input span itself comes back (no copy); otherwise the
  // sorted copy is written to `storage` and a span over it is returned. A bin outside
  // [0, binCount) among the sorted elements is the caller's fault and throws std::out_of_range.
  template <class T>
  static std::span<T> Sort(std::span<T> input, int lastIndex, int binCount, std::vector<std::remove_const_t<T>>& storage) {
    if (binCount < 2) return input;
    const size_t m = lastIndex < 0 ? 0 : std::min(input.size(), static_cast<size_t>(lastIndex));
    std::vector<int> count(static_cast<size_t>(binCount), 0);
    for (size_t i = 0; i < m; ++i) {
      const int b = BinOf(input[i]);
      if (b < 0 || b >= binCount) throw std::out_of_range("BinSort.Sort: bin out of range");
      ++count[static_cast<size_t>(b)];
    }
    for (int b = 1; b < binCount; ++b) count[static_cast<size_t>(b)] += count[static_cast<size_t>(b - 1)];
    storage.assign(input.begin(), input.end());
    for (size_t i = m; i-- > 0;) {
      const int b = BinOf(input[i]);
      storage[static_cast<size_t>(--count[static_cast<size_t>(b)])] = input[i];
    }
    return std::span<T>(storage.data(), storage.size());
  }

 private:
  template <class T>
  static int BinOf(const T& e) {
    if constexpr (std::is_pointer_v<T>) {
      return e->bin;
    } else {
      return e.bin;
    }
  }
};
