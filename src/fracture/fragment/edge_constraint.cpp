/*
 * Hashes an edge without regard to its direction, in step with Equals, and formats it as text.
 */
#include "fracture/fragment/edge_constraint.h"

#include <cstdint>
#include <cstdio>

namespace {
uint32_t PairHash(int a, int b) {
  uint32_t h = static_cast<uint32_t>(a) * 0x9E3779B1u;
  h ^= static_cast<uint32_t>(b) + 0x7F4A7C15u + (h << 6) + (h >> 2);
  return h * 0x85EBCA6Bu;
}
}  // namespace

int EdgeConstraint::GetHashCode() const {
  // Unsigned addition commutes and wraps, so (3, 7) and (7, 3) give one value.
  return static_cast<int>(PairHash(v1, v2) + PairHash(v2, v1));
}

std::string EdgeConstraint::ToString() const {
  char buf[96];
  std::snprintf(buf, sizeof buf, "Edge: T%d->T%d (V%d->V%d)", t1, t2, v1, v2);
  return buf;
}
