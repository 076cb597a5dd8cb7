// The 32-byte vertex of every mesh the fracture library builds. Its memory image is
// the platform's vertex stream format (platform::Vertex), so vertex lists go into meshes in block
// copies, unconverted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/core/mesh.h"

struct MeshVertex {
  platform::Vec3 position;  // local space of the source object
  platform::Vec3 normal;
  platform::Vec2 uv;        // first texture channel

  MeshVertex() = default;
  MeshVertex(platform::Vec3 position_, platform::Vec3 normal_, platform::Vec2 uv_)
      : position(position_), normal(normal_), uv(uv_) {}
  explicit MeshVertex(platform::Vec3 position_) : position(position_) {}
  explicit MeshVertex(const platform::Vertex& v) : position(v.position), normal(v.normal), uv(v.uv) {}
  explicit operator platform::Vertex() const { return platform::Vertex{position, normal, uv}; }

  // Equal when the positions are equal component by component (exact float equality: NaN never
  // equals, +0 equals -0); normal and uv take no part.
  bool Equals(const MeshVertex& other) const {
    return position.x == other.position.x && position.y == other.position.y && position.z == other.position.z;
  }
  template <class T>
    requires(!std::is_convertible_v<const T&, const MeshVertex&>)
  bool Equals(const T&) const {
    return false;
  }
  friend bool operator==(const MeshVertex& a, const MeshVertex& b) { return a.Equals(b); }
  friend bool operator!=(const MeshVertex& a, const MeshVertex& b) { return !a.Equals(b); }

  // h(x) ^ (h(y) << 2) ^ (h(z) >> 2, arithmetic), h = the float's bits as a signed 32-bit integer,
  // both zeros giving 0 and every NaN the bits of +infinity.
  int GetHashCode() const;

  // "Position = {0}, Normal = {1}, UV = {2}", vectors as "(x, y[, z])" with two decimals.
  std::string ToString() const;
};

static_assert(sizeof(MeshVertex) == 32 && sizeof(MeshVertex) == sizeof(platform::Vertex));
static_assert(offsetof(MeshVertex, position) == 0 && offsetof(MeshVertex, normal) == 12 && offsetof(MeshVertex, uv) == 24);
static_assert(offsetof(platform::Vertex, position) == 0 && offsetof(platform::Vertex, normal) == 12 &&
              offsetof(platform::Vertex, uv) == 24);
static_assert(std::is_trivially_copyable_v<MeshVertex> && std::is_trivially_copyable_v<platform::Vertex>);

template <>
struct std::hash<MeshVertex> {
  size_t operator()(const MeshVertex& v) const noexcept { return static_cast<size_t>(static_cast<unsigned>(v.GetHashCode())); }
};

// The vertex layout of every library mesh (and MeshUtils.layout): one
// interleaved stream, position float32 x 3 at byte 0, normal float32 x 3 at byte 12, texture
// coordinate 0 float32 x 2 at byte 24. The platform mesh has exactly this stream; the description
// is kept for the record and for checks.
struct VertexAttributeDescriptor {
  enum class Attribute { Position, Normal, TexCoord0 };
  Attribute attribute;
  int dimension;  // float32 components
  int stream;
  int offset;     // bytes
};
