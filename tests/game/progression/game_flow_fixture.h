// A world with test definitions, a save folder of its own and scene text holding a game-flow object.
#pragma once

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <memory>
#include <optional>
#include <string>

#include "game/game_components.h"
#include "game/progression/game_flow_manager.h"
#include "game/progression/save_writer.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/register_components.h"
#include "sample_definitions.h"
#include "temp_folder.h"

namespace DefaultNamespace::test_support {

inline const char* kFlowScene = R"({"objects":[{"name":"GameFlowManager","components":[{"type":"GameFlowManager",
  "fields":{"gameTime":90,"defaultEyeLaser":"test/Laser","defaultBody":"test/Body",
  "allEyeLasersForGacha":["test/Laser"],"allBodiesForGacha":["test/Body"],
  "eyeLaserUpgradePerLevel":{"damageMin":{"min":1,"max":1},"damageMax":{"min":2,"max":2}},
  "bodyUpgradePerLevel":{"health":{"min":10,"max":10}}}}]}]})";

class GameFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    game::registerGameComponents();
    platform::registerPlatformComponents();  // the shipped boot scene holds a feedback player too
    platform::paths::setPersistentDataPath(temp_.path().string());
  }
  void TearDown() override {
    world_.reset();
    platform::paths::setPersistentDataPath("");
  }

  // A new world (the app restarted), seeded, with the test definitions; the old one is gone.
  platform::World& restart(std::uint32_t seed = 1234) {
    world_.reset();
    world_ = std::make_unique<platform::World>();
    world_->random().setSeed(seed);
    laser_ = sampleLaser();
    body_ = sampleBody();
    world_->definitions().add("test/Laser", laser_);
    world_->definitions().add("test/Body", body_);
    return *world_;
  }

  bool loadFlowScene() { return world_->loadSceneText(kFlowScene, "flow-test"); }

  std::string saveFile() const { return SaveData::SaveFilePath(); }
  // The file as the disk holds it once the saves queued so far are written.
  std::string fileText() const {
    save_writer::finishPending();
    return platform::files::readText(saveFile()).value_or("<missing>");
  }
  void writeFile(const std::string& text) const {
    ASSERT_TRUE(platform::files::createDirectories(SaveData::SavePath()));
    ASSERT_TRUE(platform::files::writeAtomic(saveFile(), text));
  }
  // Identity of the file on disk: an atomic write always makes a new inode.
  std::optional<ino_t> fileIdentity() const {
    save_writer::finishPending();
    struct stat st {};
    if (::stat(saveFile().c_str(), &st) != 0) return std::nullopt;
    return st.st_ino;
  }

  TempFolder temp_;
  std::unique_ptr<platform::World> world_;
  std::shared_ptr<SO::EyeLaser> laser_;
  std::shared_ptr<SO::Body> body_;
};

}  // namespace DefaultNamespace::test_support
