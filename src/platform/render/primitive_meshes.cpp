/*
 * Builds the built-in shapes and hands them out new or shared. All but the cube, which comes from
 * makeBoxMesh, go through a Builder that turns surface functions into grids, adds discs and
 * orients the triangles by their vertex normals. A scene name passes from builtinMesh through
 * primitiveFromName to sharedPrimitiveMesh, which builds a shape on its first request and keeps
 * it.
 */
#include "platform/render/primitive_meshes.h"

#include <array>
#include <cmath>
#include <functional>
#include <mutex>

#include "platform/render/mesh_assets.h"

namespace platform {

namespace {
constexpr float kPi = 3.14159265358979f;
constexpr int kSegments = 24;  // around the y axis
constexpr int kRings = 16;     // pole to pole on a sphere

// Parts can be added one after another into a single sub-mesh, since their indices start from the
// vertices already there. finish moves the vertices out, so it must be the last call.
struct Builder {
  std::vector<Vertex> vertices;
  std::vector<uint32_t> indices;

  // A grid of (columns + 1) x (rows + 1) vertices from a surface function of (u, v) in [0, 1].
  void grid(int columns, int rows, const std::function<Vertex(float, float)>& surface) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int r = 0; r <= rows; ++r)
      for (int c = 0; c <= columns; ++c)
        vertices.push_back(surface(static_cast<float>(c) / static_cast<float>(columns),
                                   static_cast<float>(r) / static_cast<float>(rows)));
    const auto stride = static_cast<uint32_t>(columns + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rows); ++r)
      for (uint32_t c = 0; c < static_cast<uint32_t>(columns); ++c) {
        // The cell's corners: a and b on this row, d and e on the next. With 24 columns the stride
        // is 25, so row 1, column 2 of a first grid gives a = 27, b = 28, d = 52, e = 53.
        const uint32_t a = base + r * stride + c, b = a + 1, d = a + stride, e = d + 1;
        triangle(a, d, e);
        triangle(a, e, b);
      }
  }

  // Keeps the winding every mesh here uses: cross(b - a, c - a) along the outward normal.
  // Triangles with no area (at a pole) are dropped.
  void triangle(uint32_t a, uint32_t b, uint32_t c) {
    const Vec3 pa = vertices[a].position, pb = vertices[b].position, pc = vertices[c].position;
    const Vec3 face = Vec3::cross(pb - pa, pc - pa);
    if (face.sqrMagnitude() < 1e-12f) return;
    // Only the sign of the dot product matters, so the sum needs no normalising. Callers may pass
    // corners in either order, but the vertex normals must already point outward.
    const Vec3 n = vertices[a].normal + vertices[b].normal + vertices[c].normal;
    if (Vec3::dot(face, n) < 0.0f) std::swap(b, c);
    indices.insert(indices.end(), {a, b, c});
  }

  // A flat disc at height y facing up (+1) or down (-1).
  void disc(float y, float facing) {
    const auto centre = static_cast<uint32_t>(vertices.size());
    vertices.push_back({{0, y, 0}, {0, facing, 0}, {0.5f, 0.5f}});
    // The rim's first point is repeated at the end, giving 25 rim vertices, so the last triangle's
    // centre + 2 + s still names a vertex of this disc.
    for (int s = 0; s <= kSegments; ++s) {
      const float a = 2.0f * kPi * static_cast<float>(s) / kSegments;
      const float x = std::cos(a) * 0.5f, z = std::sin(a) * 0.5f;
      vertices.push_back({{x, y, z}, {0, facing, 0}, {x + 0.5f, z + 0.5f}});
    }
    for (uint32_t s = 0; s < static_cast<uint32_t>(kSegments); ++s) triangle(centre, centre + 1 + s, centre + 2 + s);
  }

  MeshPtr finish(PrimitiveType type) {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = std::string(kBuiltinMeshPrefix) + primitiveName(type);
    mesh->setVertices(std::move(vertices));
    mesh->setSubMeshes({indices});
    return mesh;
  }
};

Vertex ringVertex(float u, float y, Vec3 normal, float v) {
  const float a = 2.0f * kPi * u;
  return {{std::cos(a) * 0.5f, y, std::sin(a) * 0.5f}, normal, {u, v}};
}

// A sphere of radius 0.5 cut at its equator, the upper half raised and the lower half lowered
// by `stretch`, with a straight band between them when stretched (a capsule).
MeshPtr roundShape(PrimitiveType type, float stretch) {
  Builder b;
  // The polar angle starts at the bottom pole, where n.y is -1. So half 0 is the lower half, moved
  // down, and half 0.5 the upper one, moved up. With a stretch of 0.5 the poles land at y = -1 and
  // y = 1.
  for (float half : {0.0f, 0.5f}) {
    const float lift = half > 0.0f ? stretch : -stretch;
    b.grid(kSegments, kRings / 2, [half, lift](float u, float v) {
      const float polar = kPi * (half + v * 0.5f), a = 2.0f * kPi * u;
      const Vec3 n{std::sin(polar) * std::cos(a), -std::cos(polar), std::sin(polar) * std::sin(a)};
      return Vertex{n * 0.5f + Vec3{0, lift, 0}, n, {u, half + v * 0.5f}};
    });
  }
  // Without stretch the two halves already meet at the equator and the band would have no height.
  if (stretch > 0.0f)
    b.grid(kSegments, 1, [stretch](float u, float v) {
      const float a = 2.0f * kPi * u;
      return ringVertex(u, -stretch + 2.0f * stretch * v, {std::cos(a), 0, std::sin(a)}, v);
    });
  return b.finish(type);
}
}  // namespace

const char* primitiveName(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return "sphere";
    case PrimitiveType::Capsule: return "capsule";
    case PrimitiveType::Cylinder: return "cylinder";
    case PrimitiveType::Cube: return "cube";
    case PrimitiveType::Plane: return "plane";
    case PrimitiveType::Quad: return "quad";
  }
  // Reached only by a value outside the enum.
  return "cube";
}

std::optional<PrimitiveType> primitiveFromName(std::string_view shapeName) {
  // Compares against primitiveName, so both directions use the same spelling. The match is exact,
  // case included.
  for (PrimitiveType t : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder, PrimitiveType::Cube,
                          PrimitiveType::Plane, PrimitiveType::Quad})
    if (shapeName == primitiveName(t)) return t;
  return std::nullopt;
}

MeshPtr makePrimitiveMesh(PrimitiveType type) {
  switch (type) {
    case PrimitiveType::Sphere: return roundShape(type, 0.0f);
    case PrimitiveType::Capsule: return roundShape(type, 0.5f);
    case PrimitiveType::Cylinder: {
      Builder b;
      b.grid(kSegments, 1, [](float u, float v) {
        const float a = 2.0f * kPi * u;
        return ringVertex(u, -1.0f + 2.0f * v, {std::cos(a), 0, std::sin(a)}, v);
      });
      // The caps have rim vertices of their own, apart from the side's, so the normals change
      // sharply at the edge instead of blending.
      b.disc(1.0f, 1.0f);
      b.disc(-1.0f, -1.0f);
      return b.finish(type);
    }
    case PrimitiveType::Plane: {
      Builder b;
      // Ten cells a side make 121 vertices one unit apart, from -5 to 5.
      b.grid(10, 10, [](float u, float v) { return Vertex{{(u - 0.5f) * 10.0f, 0, (v - 0.5f) * 10.0f}, {0, 1, 0}, {u, v}}; });
      return b.finish(type);
    }
    case PrimitiveType::Quad: {
      Builder b;
      b.grid(1, 1, [](float u, float v) { return Vertex{{u - 0.5f, v - 0.5f, 0}, {0, 0, -1}, {u, v}}; });
      return b.finish(type);
    }
    case PrimitiveType::Cube: break;
  }
  auto cube = makeBoxMesh({1, 1, 1});
  cube->name = std::string(kBuiltinMeshPrefix) + primitiveName(PrimitiveType::Cube);
  return cube;
}

MeshPtr sharedPrimitiveMesh(PrimitiveType type) {
  // Indexed by the enum's value, so it must grow along with PrimitiveType.
  static std::array<MeshPtr, 6> shared;
  static std::mutex guard;
  // Held while the mesh is built, so two threads asking for a new shape at once get the same mesh.
  std::lock_guard lock(guard);
  MeshPtr& slot = shared[static_cast<size_t>(type)];
  if (!slot) slot = makePrimitiveMesh(type);
  return slot;
}

MeshPtr builtinMesh(std::string_view assetName) {
  const std::string_view prefix = kBuiltinMeshPrefix;
  // A name shorter than the prefix gives a shorter piece here and simply fails to match.
  // "builtin/cube" leaves "cube" for the lookup below.
  if (assetName.substr(0, prefix.size()) != prefix) return nullptr;
  auto type = primitiveFromName(assetName.substr(prefix.size()));
  return type ? sharedPrimitiveMesh(*type) : nullptr;
}

}  // namespace platform
