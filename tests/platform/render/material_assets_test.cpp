#include "platform/render/material_assets.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/core/log.h"
#include "platform/io/files.h"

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
    if (c.text) {
      ASSERT_TRUE(files::writeAtomic(root + "/materials/" + c.name + ".json", c.text));
    }
    LogCapture capture;
    const MaterialPtr m = loadMaterial(root, c.name);
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->name, c.name);
    EXPECT_EQ(m->color.r, c.expected.r) << c.name;
    EXPECT_NEAR(m->color.g, c.expected.g, 1e-6f) << c.name;
    EXPECT_EQ(m->color.b, c.expected.b) << c.name;
    EXPECT_EQ(m->color.a, c.expected.a) << c.name;
    EXPECT_EQ(capture.count(log::Level::Error), c.errors) << c.name;
  }
  files::removeAll(root);
}

}  // namespace
}  // namespace platform
