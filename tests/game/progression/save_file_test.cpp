/*
 * Exercises writing, reading, moving aside and refusing save files on a real disk, with a
 * temporary folder for each test. Results are judged by listing the folder and comparing file text
 * with saveDataToText, so stray files and partial contents both show up. The last test is one
 * chain of steps: refusals are registered by path and stay in force over the later writes.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <algorithm>
#include <fstream>

#include "game/progression/save_file.h"
#include "platform/io/files.h"
#include "platform/core/log.h"
#include "temp_folder.h"

using namespace DefaultNamespace;
namespace fs = std::filesystem;

namespace {

// An unreadable file yields a marker text, so a comparison fails with a readable message instead
// of an access to an empty optional.
std::string readAll(const fs::path& p) { return platform::files::readText(p.string()).value_or("<unreadable>"); }

// Sorted because directory_iterator promises no order. The order is by byte value, so capitals
// come before lower-case letters in the expected lists.
std::vector<std::string> namesIn(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

TEST(SaveFile, WriteMakesMissingFoldersAndLeavesOnlyTheFile) {
  test_support::TempFolder temp;
  const std::string folder = (temp.path() / "data" / "SaveData").string();
  SaveData data;
  data.coin = 7;
  ASSERT_TRUE(save_file::write(folder, data));
  EXPECT_EQ(namesIn(folder), std::vector<std::string>{"CurrentSaveData.json"});
  EXPECT_EQ(readAll(save_file::pathIn(folder)), saveDataToText(data));
}

TEST(SaveFile, ASecondWriteReplacesTheFirstWhole) {
  test_support::TempFolder temp;
  SaveData big;
  // Twenty bodies make the first document longer than the second, so any tail of it left in the
  // file would break the text comparison.
  for (int i = 0; i < 20; ++i) big.allBodiesInInventory.push_back({});
  ASSERT_TRUE(save_file::write(temp.path().string(), big));
  SaveData small;
  small.coin = 1;
  ASSERT_TRUE(save_file::write(temp.path().string(), small));
  EXPECT_EQ(readAll(save_file::pathIn(temp.path().string())), saveDataToText(small));
  EXPECT_EQ(namesIn(temp.path()), std::vector<std::string>{"CurrentSaveData.json"});
}

TEST(SaveFile, FailedWritesAreLoggedAndLeaveNoTemporaryFiles) {
  test_support::TempFolder temp;
  SaveData data;
  {
    // The save folder's place is taken by a file.
    std::ofstream(temp.path() / "blocked") << "x";
    platform::LogCapture log;
    EXPECT_FALSE(save_file::write((temp.path() / "blocked").string(), data));
    EXPECT_GE(log.count(platform::log::Level::Error), 1u);
  }
  {
    // The save file's place is taken by a folder that holds something: the rename must fail.
    const fs::path taken = save_file::pathIn(temp.path().string());
    fs::create_directories(fs::path(taken) / "inside");
    platform::LogCapture log;
    EXPECT_FALSE(save_file::write(temp.path().string(), data));
    EXPECT_GE(log.count(platform::log::Level::Error), 1u);
    // The file "blocked" remains from the block above, and its lower-case b sorts after the
    // capital C. A leftover temporary file would add a third name.
    EXPECT_EQ(namesIn(temp.path()), (std::vector<std::string>{"CurrentSaveData.json", "blocked"}));
  }
}

TEST(SaveFile, ReadReportsAMissingFileAndANonDocument) {
  test_support::TempFolder temp;
  SaveReadResult missing = save_file::read(temp.path().string(), {});
  EXPECT_FALSE(missing.data);
  EXPECT_NE(missing.error.find("cannot read"), std::string::npos);
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before it is read. The text stops after the colon, so it is cut-off JSON.
  std::ofstream(save_file::pathIn(temp.path().string())) << "{\"coin\":";
  SaveReadResult bad = save_file::read(temp.path().string(), {});
  EXPECT_FALSE(bad.data);
  EXPECT_NE(bad.error.find("not a JSON"), std::string::npos);
}

TEST(SaveFile, MoveAsideTakesTheFirstFreeNameAndNeverOverwrites) {
  test_support::TempFolder temp;
  const fs::path file = save_file::pathIn(temp.path().string());
  std::string error;
  std::ofstream(file) << "first";
  auto a = save_file::moveAside(file, error);
  // The first move freed the original path, so this creates a new file there. The second move then
  // finds corrupt-1 taken and must go on to corrupt-2.
  std::ofstream(file) << "second";
  auto b = save_file::moveAside(file, error);
  ASSERT_TRUE(a && b) << error;
  EXPECT_EQ(a->filename(), "CurrentSaveData.json.corrupt-1");
  EXPECT_EQ(b->filename(), "CurrentSaveData.json.corrupt-2");
  EXPECT_EQ(readAll(*a), "first");
  EXPECT_EQ(readAll(*b), "second");
  EXPECT_FALSE(fs::exists(file));
}

TEST(SaveFile, ARefusedFileIsNeverReplacedAndTheFallbackTakesTheSave) {
  test_support::TempFolder temp;
  const std::string folder = temp.path().string();
  const std::string main = save_file::pathIn(folder);
  const std::string fallback = save_file::fallbackPathIn(folder);
  std::ofstream(main) << "refused";
  save_file::refuse(main);
  SaveData data;
  data.coin = 3;
  ASSERT_TRUE(save_file::write(folder, data));
  EXPECT_EQ(readAll(main), "refused");
  EXPECT_EQ(readAll(fallback), saveDataToText(data));

  // With both places refused the write has nowhere to go: it must fail, log once and leave both
  // texts as they were.
  save_file::refuse(fallback);
  platform::LogCapture log;
  EXPECT_FALSE(save_file::write(folder, SaveData{}));
  EXPECT_EQ(log.count(platform::log::Level::Error, "Not saved"), 1u);
  EXPECT_EQ(readAll(main), "refused");
  EXPECT_EQ(readAll(fallback), saveDataToText(data));

  fs::remove(main);  // gone from outside: the place is free again
  ASSERT_TRUE(save_file::write(folder, data));
  EXPECT_EQ(readAll(main), saveDataToText(data));
  // The main path counts as free again after the write, while the fallback, whose file was not
  // removed, keeps its refusal.
  EXPECT_FALSE(save_file::isRefused(main));
  EXPECT_TRUE(save_file::isRefused(fallback));
}
