/*
 * Checks the small helpers around the world: fresh ids, layer names and masks, log capture, file
 * access and paths, and the editor and playing flags. The file tests work in a temporary folder
 * that their fixture makes and removes.
 */
#include <gtest/gtest.h>

#include <set>

#include "test_components.h"

namespace platform::testing {
namespace {

TEST(Guid, StandardTextFormAndFresh) {
  auto standardForm = [](const std::string& g) {
    if (g.size() != 36) return false;
    for (size_t i = 0; i < g.size(); ++i) {
      bool dash = i == 8 || i == 13 || i == 18 || i == 23;
      bool hex = (g[i] >= '0' && g[i] <= '9') || (g[i] >= 'a' && g[i] <= 'f');
      if (dash ? g[i] != '-' : !hex) return false;
    }
    // In a standard random id the character at index 14 is the version, 4, and the one at index 19
    // holds the variant bits, which leaves 8, 9, a or b.
    return g[14] == '4' && std::string("89ab").find(g[19]) != std::string::npos;
  };
  std::set<std::string> seen;
  for (int i = 0; i < 100; ++i) {
    std::string g = newGuid();
    EXPECT_TRUE(standardForm(g)) << g;
    seen.insert(g);
  }
  EXPECT_EQ(seen.size(), 100u);
}

TEST(Layers, ByNameAndMask) {
  EXPECT_EQ(layers::byName("Laser"), 8);
  EXPECT_EQ(layers::byName("Player"), 9);
  EXPECT_EQ(layers::byName("Default"), 0);
  // An unknown name gives -1 because 0 is a real layer, Default.
  EXPECT_EQ(layers::byName("Nope"), -1);
  EXPECT_EQ(layers::byName(""), -1);
  EXPECT_EQ(layers::mask({"Laser", "Player"}), (1u << 8) | (1u << 9));
  EXPECT_EQ(layers::nameOf(9), "Player");
  EXPECT_EQ(layers::nameOf(40), "");
}

TEST(Log, CaptureRecordsLevelsAndContext) {
  World world;
  SceneObject& o = world.createObject("Tank");
  LogCapture outer;
  {
    // Captures nest: the innermost takes the entries, and the outer one resumes when it is
    // destroyed. So the warning is missing from the outer counts below.
    LogCapture inner;
    log::warning("low health", &o);
    EXPECT_EQ(inner.entries().size(), 1u);
    EXPECT_EQ(inner.entries()[0].context, "Tank");
  }
  log::info("hello");
  log::error("bad");
  EXPECT_EQ(outer.count(log::Level::Info), 1u);
  EXPECT_EQ(outer.count(log::Level::Error, "bad"), 1u);
  EXPECT_EQ(outer.count(log::Level::Warning), 0u);
}

class Files : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs at the same time apart; the folder is cleared first in case
    // an earlier process left one behind.
    dir = ::testing::TempDir() + "core_files_" + std::to_string(::getpid());
    files::removeAll(dir);
    ASSERT_TRUE(files::createDirectories(dir + "/a/b"));
  }
  void TearDown() override {
    files::removeAll(dir);
    // The path override outlives the fixture, so it is dropped here, or later tests would use a
    // folder that is gone.
    paths::setPersistentDataPath("");
  }
  std::string dir;
};

TEST_F(Files, AtomicWriteReplacesWholeAndLeavesNoTemporary) {
  std::string path = dir + "/a/save.json";
  ASSERT_TRUE(files::writeAtomic(path, "first"));
  ASSERT_TRUE(files::writeAtomic(path, "second, longer"));
  EXPECT_EQ(files::readText(path).value_or(""), "second, longer");
  EXPECT_EQ(files::listFiles(dir + "/a"), std::vector<std::string>{"save.json"});
  LogCapture log;
  // The parent folder is not made on the way: the write fails, returns false and logs one error.
  EXPECT_FALSE(files::writeAtomic(dir + "/missing/x.json", "x"));
  EXPECT_EQ(log.count(log::Level::Error), 1u);
  EXPECT_FALSE(files::readText(dir + "/nothing").has_value());
  EXPECT_TRUE(files::removeFile(path));
  EXPECT_FALSE(files::exists(path));
}

TEST_F(Files, PersistentDataPathIsOverridable) {
  std::string defaultPath = paths::persistentDataPath();
  EXPECT_NE(defaultPath.find(paths::kGameFolder), std::string::npos);
  paths::setPersistentDataPath(dir);
  EXPECT_EQ(paths::persistentDataPath(), dir);
  paths::setPersistentDataPath("");
  EXPECT_EQ(paths::persistentDataPath(), defaultPath);
  // Exactly one slash ends up between the parts, whether both sides bring one or neither does.
  EXPECT_EQ(paths::join("a/", "/b"), "a/b");
  EXPECT_EQ(paths::join("a", "b"), "a/b");
}

TEST(Flags, EditorAndPlaying) {
  World world;
  EXPECT_FALSE(world.isEditor());
  EXPECT_TRUE(world.isPlaying());
  world.setEditor(true);
  world.setPlaying(false);
  EXPECT_TRUE(world.isEditor());
  EXPECT_FALSE(world.isPlaying());
  // Making a world is enough for it to become the current one.
  EXPECT_EQ(World::current(), &world);
}

}  // namespace
}  // namespace platform::testing
