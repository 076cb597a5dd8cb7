/*
 * Writes small JSON material files and pictures into a temporary folder, loads them by name with
 * loadMaterial and compares the material and the number of logged errors with a table. In each
 * case a material must come back, even when its file is absent or broken, with defaults in place
 * of what could not be read. The process id in the folder name keeps test processes running side
 * by side apart. Files have to be written before the load that reads them, and the folder is
 * removed at the end.
 */
#include "platform/render/material_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/io/files.h"
#include "platform/render/png_file.h"

namespace platform {
namespace {

TEST(MaterialAssets, ColourComesFromTheFileAndBadFilesKeepWhite) {
  const std::string root = ::testing::TempDir() + "material_assets_" + std::to_string(::getpid());
  ASSERT_TRUE(files::createDirectories(root + "/materials"));
  const struct {
    const char* name;
    const char* text;  // nullptr: no file
    Color expected;
    size_t errors;
  } cases[] = {
      {"Hex", R"({ "color": "#FF8000" })", {1.0f, 128.0f / 255.0f, 0.0f, 1.0f}, 0},
      {"List", R"({ "color": [0.25, 0.5, 0.75, 0.5] })", {0.25f, 0.5f, 0.75f, 0.5f}, 0},
      {"Missing", nullptr, Color::white(), 0},
      {"NotJson", "{ colour", Color::white(), 1},
      {"NoColor", R"({ "shine": 1 })", Color::white(), 1},
      {"ShortList", R"({ "color": [1, 2] })", Color::white(), 1},
      {"BadHex", R"({ "color": "#12" })", Color::white(), 1},
  };
  for (const auto& c : cases) {
    // A null text writes no file, which sets up the missing case. That case expects white and no
    // error, unlike a file that exists but cannot be used.
    if (c.text) {
      ASSERT_TRUE(files::writeAtomic(root + "/materials/" + c.name + ".json", c.text));
    }
    // Each case gets its own capture, started after the file is written, so the count covers the
    // loading alone and begins at zero.
    LogCapture capture;
    const MaterialPtr m = loadMaterial(root, c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, c.name);
    EXPECT_EQ(m->color.r, c.expected.r) << c.name;
    // Green alone gets a tolerance because hex 80 is 128 and 128 / 255 has no exact float value.
    // The expected values of the other channels, such as 1, 0, 0.25 and 0.75, are exact.
    EXPECT_NEAR(m->color.g, c.expected.g, 1e-6f) << c.name;
    EXPECT_EQ(m->color.b, c.expected.b) << c.name;
    EXPECT_EQ(m->color.a, c.expected.a) << c.name;
    EXPECT_EQ(capture.count(log::Level::Error), c.errors) << c.name;
  }
  files::removeAll(root);
}

}  // namespace
}  // namespace platform

namespace platform {
namespace {

TEST(MaterialAssets, LookKeysTexturesAndParametersWithOneErrorABadFile) {
  const std::string root = ::testing::TempDir() + "material_look_" + std::to_string(::getpid());
  ASSERT_TRUE(files::createDirectories(root + "/materials"));
  ASSERT_TRUE(files::createDirectories(root + "/textures"));
  // A 2 x 1 picture: red on the left, blue on the right.
  ASSERT_TRUE(writePngBottomUp(root + "/textures/Stripes.png", 2, 1, {255, 0, 0, 0, 0, 255}));
  // This file exists but holds plain text, so the failure comes from decoding it. The name Nowhere
  // below covers a picture that is not there at all.
  ASSERT_TRUE(files::writeAtomic(root + "/textures/Broken.png", "not a picture"));
  // The error count is per file and not per mistake: Odd has three bad entries and Params two, yet
  // each expects a single error.
  const struct {
    const char* name;
    const char* text;
    size_t errors;
  } cases[] = {
      {"Beam", R"({ "color": "#FF2000", "unlit": true, "blend": "alpha" })", 0},
      {"Brick", R"({ "texture": "Stripes", "shader": "Standard" })", 0},
      {"HighlightSliceWood", R"({ "shader": "HighlightSlice", "vectors": { "CutPlaneNormal": [0, 1, 0] } })", 0},
      {"Glow", R"({ "shader": "Unlit" })", 0},
      {"Odd", R"({ "shader": "Toon", "blend": "add", "unlit": 1 })", 1},
      {"Params", R"({ "vectors": { "Shine": [1, 2, 3], "CutPlaneOrigin": "up" } })", 1},
      {"NotHighlight", R"({ "shader": "HighlightSlice" })", 1},
      {"BadPicture", R"({ "texture": "Broken" })", 1},
      {"NoPicture", R"({ "texture": "Nowhere" })", 1},
      {"Array", R"([1, 2, 3])", 1},
  };
  for (const auto& c : cases) {
    ASSERT_TRUE(files::writeAtomic(root + "/materials/" + c.name + ".json", c.text));
    LogCapture capture;
    const MaterialPtr m = loadMaterial(root, c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(capture.count(log::Level::Error), c.errors) << c.name;
    if (c.errors) {
      // The message has to lead the reader to the culprit, by the name of either the material or
      // the picture.
      EXPECT_TRUE(capture.contains(c.name) || capture.contains("Broken") || capture.contains("Nowhere")) << c.name;
    }
  }
  const MaterialPtr beam = loadMaterial(root, "Beam");
  EXPECT_TRUE(beam->unlit);
  EXPECT_EQ(beam->blend, BlendMode::Alpha);
  // The unlit flag alone is enough to select the unlit shader; the Beam file has no shader key.
  EXPECT_EQ(beam->shaderKind(), ShaderKind::Unlit);
  const MaterialPtr brick = loadMaterial(root, "Brick");
  ASSERT_NE(brick->texture, nullptr);
  ASSERT_EQ(brick->texture->width(), 2);
  // The picture was written with three bytes a pixel and comes back with four, the added alpha
  // being 255. With a single row, the bottom-up order of rows has no effect here.
  EXPECT_EQ(brick->texture->pixels(), (std::vector<std::uint8_t>{255, 0, 0, 255, 0, 0, 255, 255}));
  const MaterialPtr highlight = loadMaterial(root, "HighlightSliceWood");
  EXPECT_EQ(highlight->shaderKind(), ShaderKind::HighlightSlice);
  // The file lists three numbers, and the fourth component is filled with 0.
  EXPECT_EQ(highlight->getVector("CutPlaneNormal"), (Vec4{0, 1, 0, 0}));
  const MaterialPtr odd = loadMaterial(root, "Odd");
  // Values that are not recognised fall back to the standard shader and opaque blending, so the
  // material can still be drawn.
  EXPECT_EQ(odd->shaderKind(), ShaderKind::Standard);
  EXPECT_EQ(odd->blend, BlendMode::Opaque);
  // Shine has three well-formed numbers and is still not stored on the material.
  EXPECT_FALSE(loadMaterial(root, "Params")->hasVector("Shine"));
  EXPECT_EQ(loadMaterial(root, "BadPicture")->texture, nullptr);
  files::removeAll(root);
}

}  // namespace
}  // namespace platform
