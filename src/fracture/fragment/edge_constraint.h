// A directed edge between two points of a cut face, equal to its reverse.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <type_traits>

class EdgeConstraint {
 public:
  int v1;      // point where the edge starts
  int v2;      // point where the edge ends
  int t1;      // row of the triangle holding the edge v1 -> v2; -1 when unset
  int t2;      // row of the triangle across the edge; -1 when unset
  int t1Edge;  // neighbour column (3, 4, 5) of row t1 that holds the edge; 0 when unset

  EdgeConstraint(int v1_, int v2_) : v1(v1_), v2(v2_), t1(-1), t2(-1), t1Edge(0) {}
  EdgeConstraint(int v1_, int v2_, int triangle1, int triangle2, int edge1)
      : v1(v1_), v2(v2_), t1(triangle1), t2(triangle2), t1Edge(edge1) {}

  // Equal when both join the same two points, in either direction; rows take no part.
  bool Equals(const EdgeConstraint& other) const {
    return (v1 == other.v1 && v2 == other.v2) || (v1 == other.v2 && v2 == other.v1);
  }
  // A missing record equals nothing.
  bool Equals(const EdgeConstraint* other) const { return other != nullptr && Equals(*other); }
  // Nor does a value of another kind.
  template <class T>
    requires(!std::is_convertible_v<const T&, const EdgeConstraint&> && !std::is_pointer_v<T>)
  bool Equals(const T&) const {
    return false;
  }

  friend bool operator==(const EdgeConstraint& a, const EdgeConstraint& b) { return a.Equals(b); }
  friend bool operator!=(const EdgeConstraint& a, const EdgeConstraint& b) { return !a.Equals(b); }

  // The sum of the hashes of the ordered pairs (v1, v2) and (v2, v1): depends only on the
  // unordered pair.
  int GetHashCode() const;

  // "Edge: T{t1}->T{t2} (V{v1}->V{v2})"
  std::string ToString() const;
};

template <>
struct std::hash<EdgeConstraint> {
  size_t operator()(const EdgeConstraint& e) const noexcept { return static_cast<size_t>(static_cast<unsigned>(e.GetHashCode())); }
};
