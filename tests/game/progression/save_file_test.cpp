#include <gtest/gtest.h>

#include <filesystem>
#include <unistd.h>

#include <algorithm>
#include <fstream>

#include "game/progression/save_file.h"
#include "platform/io/atomic_file.h"
#include "temp_folder.h"

using namespace DefaultNamespace;
namespace fs = std::filesystem;

namespace {

std::string readAll(const fs::path& p) {
  std::string text;
  EXPECT_TRUE(platform::io::readWholeFile(p, text));
  return text;
}

std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(SaveFile, WriteMakesMissingFoldersAndLeavesOnlyTheFile) {
  test_support::TempFolder temp;
  const fs::path folder = temp.path() / "data" / "SaveData";
  SaveData data;
  data.coin = 7;
  std::string error;
  ASSERT_TRUE(save_file::write(folder, data, error)) << error;
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"CurrentSaveData.json"});
  EXPECT_EQ(readAll(save_file::pathIn(folder)), saveDataToText(data));
}

TEST(SaveFile, ASecondWriteReplacesTheFirstWhole) {
  test_support::TempFolder temp;
  SaveData big;
  for (int i = 0; i < 20; ++i) big.allBodiesInInventory.push_back({});
  std::string error;
  ASSERT_TRUE(save_file::write(temp.path(), big, error));
  SaveData small;
  small.coin = 1;
  ASSERT_TRUE(save_file::write(temp.path(), small, error));
  EXPECT_EQ(readAll(save_file::pathIn(temp.path())), saveDataToText(small));
  EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"CurrentSaveData.json"});
}

TEST(SaveFile, AFailedWriteKeepsTheOldFileAndReportsWhy) {
  test_support::TempFolder temp;
  SaveData first;
  first.coin = 11;
  std::string error;
  ASSERT_TRUE(save_file::write(temp.path(), first, error));
  fs::permissions(temp.path(), fs::perms::owner_read | fs::perms::owner_exec);
  if (::access(temp.path().c_str(), W_OK) == 0) GTEST_SKIP() << "running with rights that ignore folder modes";
  SaveData second;
  second.coin = 22;
  EXPECT_FALSE(save_file::write(temp.path(), second, error));
  EXPECT_FALSE(error.empty());
  EXPECT_EQ(readAll(save_file::pathIn(temp.path())), saveDataToText(first));
}

TEST(SaveFile, ReadReportsAMissingFileAndANonDocument) {
  test_support::TempFolder temp;
  SaveReadResult missing = save_file::read(temp.path(), {});
  EXPECT_FALSE(missing.data);
  EXPECT_NE(missing.error.find("cannot open"), std::string::npos);
  std::ofstream(save_file::pathIn(temp.path())) << "{\"coin\":";
  SaveReadResult bad = save_file::read(temp.path(), {});
  EXPECT_FALSE(bad.data);
  EXPECT_NE(bad.error.find("not a JSON"), std::string::npos);
}

TEST(SaveFile, MoveAsideTakesTheFirstFreeNameAndNeverOverwrites) {
  test_support::TempFolder temp;
  const fs::path file = save_file::pathIn(temp.path());
  std::string error;
  std::ofstream(file) << "first";
  auto a = save_file::moveAside(file, error);
  std::ofstream(file) << "second";
  auto b = save_file::moveAside(file, error);
  ASSERT_TRUE(a && b) << error;
  EXPECT_EQ(a->filename(), "CurrentSaveData.json.corrupt-1");
  EXPECT_EQ(b->filename(), "CurrentSaveData.json.corrupt-2");
  EXPECT_EQ(readAll(*a), "first");
  EXPECT_EQ(readAll(*b), "second");
  EXPECT_FALSE(fs::exists(file));
}
