/*
 * Hashes a vertex by position alone, in step with its equality, and formats all three vectors as
 * text.
 */
#include "fracture/fragment/mesh_vertex.h"

#include <bit>
#include <cmath>
#include <cstdio>

namespace {
int32_t FloatHash(float f) {
  // -0.0f equals 0.0f but has its sign bit set, so without this line equal positions could hash
  // differently.
  if (f == 0.0f) return 0;
  if (std::isnan(f)) return std::bit_cast<int32_t>(INFINITY);
  return std::bit_cast<int32_t>(f);
}

std::string Text(platform::Vec3 v) {
  char buf[96];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                static_cast<double>(v.z));
  return buf;
}
std::string Text(platform::Vec2 v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "(%.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y));
  return buf;
}
}  // namespace

int MeshVertex::GetHashCode() const {
  const int32_t hx = FloatHash(position.x), hy = FloatHash(position.y), hz = FloatHash(position.z);
  // Shifted as unsigned, so high bits simply drop out whatever the sign of hy.
  const int32_t hyShifted = static_cast<int32_t>(static_cast<uint32_t>(hy) << 2);
  return hx ^ hyShifted ^ (hz >> 2);
}

std::string MeshVertex::ToString() const {
  return "Position = " + Text(position) + ", Normal = " + Text(normal) + ", UV = " + Text(uv);
}
