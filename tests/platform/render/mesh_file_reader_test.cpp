// The quick mesh-file reader against the general JSON reader: the same floats and indices for
// what meshToJson writes, and nothing for any text outside that layout.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <limits>
#include <random>

#include "platform/render/mesh_assets.h"
#include "platform/render/mesh_file_reader.h"

namespace platform {
namespace {

// Each round writes a mesh, then compares the quick reader with the JSON library and the mesh read
// back with the one written. The fixed seed repeats the same values on every run.
TEST(MeshFileReader, WrittenMeshesReadBackAsTheGeneralReaderReadsThem) {
  std::mt19937 random(7);
  std::uniform_real_distribution<float> unit(-1.0f, 1.0f);
  std::uniform_int_distribution<int> exponent(-40, 38);
  for (int round = 0; round < 50; ++round) {
    // The sizes run 1, 4, 7 and so on up to 148, so one vertex is left over after the last full
    // triangle.
    std::vector<Vertex> vertices(1 + round * 3);
    for (Vertex& v : vertices) {
      float f[8];
      // Integer division turns the exponents -40 to 38 into -10 to 9, so the ordinary values stay
      // within 512 in magnitude.
      for (float& x : f) x = unit(random) * std::ldexp(1.0f, exponent(random) / 4);
      // Round 1 adds the hard cases for text: negative zero, the smallest denormal and the largest
      // finite float.
      if (round == 1) f[0] = -0.0f, f[1] = std::numeric_limits<float>::denorm_min(), f[2] = std::numeric_limits<float>::max();
      v = {{f[0], f[1], f[2]}, {f[3], f[4], f[5]}, {f[6], f[7]}};
    }
    Mesh mesh;
    mesh.name = "piece " + std::to_string(round);
    mesh.setVertices(vertices);
    std::vector<uint32_t> a, b;
    // Triangles starting at an odd index go to a, the others to b. With 7 vertices, b gets 0, 1, 2
    // and a gets 3, 4, 5; with 1 vertex both stay empty, which tests empty sub-meshes.
    for (uint32_t i = 0; i + 2 < vertices.size(); i += 3) (i % 2 ? a : b).insert((i % 2 ? a : b).end(), {i, i + 1, i + 2});
    mesh.setSubMeshes({a, b});
    const std::string text = meshToJson(mesh);

    const std::optional<MeshFileData> quick = readMeshFileQuickly(text);
    ASSERT_TRUE(quick) << text.substr(0, 200);
    const nlohmann::json j = nlohmann::json::parse(text);
    EXPECT_EQ(quick->name, j["name"].get<std::string>());
    ASSERT_EQ(quick->vertices.size(), j["vertices"].size());
    for (size_t i = 0; i < quick->vertices.size(); ++i) {
      const float general = j["vertices"][i].get<float>();
      // Negative and positive zero compare equal, so the sign bit needs a check of its own.
      EXPECT_EQ(std::signbit(quick->vertices[i]), std::signbit(general));
      EXPECT_EQ(quick->vertices[i], general) << i;
    }
    EXPECT_EQ(quick->subMeshes, (std::vector<std::vector<uint32_t>>{a, b}));
    const MeshPtr back = meshFromJson(text, "test");
    ASSERT_TRUE(back);
    EXPECT_EQ(back->vertices(), mesh.vertices());
  }
}

TEST(MeshFileReader, TextsOutsideTheWrittenLayoutAreLeftToTheGeneralReader) {
  const char* texts[] = {
      R"({"name":"a","vertices":[nan,0,0,0,0,0,0,0],"subMeshes":[]})",
      R"({"name":"a","vertices":[inf,0,0,0,0,0,0,0],"subMeshes":[]})",
      R"({"name":"a\"b","vertices":[],"subMeshes":[]})",
      R"({"vertices":[],"name":"a","subMeshes":[]})",
      R"({"name":"a","vertices":[],"subMeshes":[[-1]]})",
      R"({"name":"a","vertices":[],"subMeshes":[[1.5]]})",
      R"({"name":"a","vertices":[],"subMeshes":[[4294967296]]})",
      R"({"name":"a","vertices":[1e39],"subMeshes":[]})",
      R"({"name":"a","vertices":[],"subMeshes":[]} x)",
      R"({"name":"a","vertices":[1,],"subMeshes":[]})",
      R"({"name":"a","vertices":[],"subMeshes":[])",
      "",
  };
  // An empty result leaves the text to the general reader. Among the numbers, 4294967296 is one
  // more than a uint32_t holds, and 1e39 lies beyond the largest float, about 3.4e38.
  for (const char* text : texts) EXPECT_FALSE(readMeshFileQuickly(text)) << text;
  // The general reader still reads a valid file in another key order.
  const MeshPtr reordered =
      meshFromJson(R"({"subMeshes":[[0,1,2]],"vertices":[0,0,0,0,1,0,0,0, 1,0,0,0,1,0,1,0, 0,0,1,0,1,0,0,1],"name":"r"})", "test");
  ASSERT_TRUE(reordered);
  // The 24 numbers make 3 vertices, at 8 floats each: position, normal and texture coordinates.
  EXPECT_EQ(reordered->vertexCount(), 3);
  EXPECT_EQ(reordered->name, "r");
}

}  // namespace
}  // namespace platform
