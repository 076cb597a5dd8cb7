/*
 * Tests the export of the main camera's image to a PNG file and the opening of its folder on the
 * desktop. The fixture points the application data path at a temporary folder, where the exporter
 * looks for ShotExport, and fills the camera's target texture with plain frames. Results are read
 * from the exporter's flag, the file on disk and the captured log. The display variables are taken
 * away during the export tests, so the step that opens the folder ends in a warning.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "game/game_components.h"
#include "game/progression/temp_folder.h"
#include "game/tools/export_camera_texture.h"
#include "game/tools/open_folder.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"
#include "platform/register_components.h"
#include "platform/render/camera.h"
#include "platform/render/texture.h"

namespace DefaultNamespace {
namespace {

using platform::log::Level;

// Keeps the display variables away for one test: no opener is started.
class NoDisplay {
 public:
  NoDisplay() {
    save("DISPLAY", display_);
    save("WAYLAND_DISPLAY", wayland_);
  }
  ~NoDisplay() {
    restore("DISPLAY", display_);
    restore("WAYLAND_DISPLAY", wayland_);
  }

 private:
  static void save(const char* name, std::string& value) {
    // Copied before the variable is removed, because the pointer from getenv belongs to the
    // environment. It is null for a variable that is not set.
    if (const char* v = std::getenv(name)) value = v;
    ::unsetenv(name);
  }
  static void restore(const char* name, const std::string& value) {
    if (!value.empty()) ::setenv(name, value.c_str(), 1);
  }
  std::string display_, wayland_;
};

class ExportTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::registerPlatformComponents();
    game::registerGameComponents();
    // A setting for the whole process, which is why TearDown resets it: later tests must not be
    // led to this test's folder.
    platform::paths::setApplicationDataPath(temp_.path().string());
    platform::SceneObject& cam = world_.createObject("Main Camera");
    cam.tag = "MainCamera";
    camera_ = &cam.addComponent<platform::Camera>();
    exporter_ = &world_.createObject("Exporter").addComponent<ExportCameraTexture2PNG>();
  }
  void TearDown() override { platform::paths::setApplicationDataPath(""); }

  // The local handle ends with the call, so the returned reference relies on the camera holding
  // the texture.
  platform::RenderTexture& giveTarget() {
    auto texture = platform::RenderTexture::create(4, 2, "test target");
    camera_->setTargetTexture(texture);
    return *texture;
  }
  // Width 4 x height 2 x 4 bytes a pixel is 32 bytes; this has to match the size in giveTarget.
  static std::vector<std::uint8_t> frame(std::uint8_t value) { return std::vector<std::uint8_t>(4 * 2 * 4, value); }
  std::string file() const { return temp_.path().string() + "/ShotExport/CameraTexture.png"; }

  test_support::TempFolder temp_;
  platform::World world_;
  platform::Camera* camera_ = nullptr;
  ExportCameraTexture2PNG* exporter_ = nullptr;
  // As a member it takes effect before SetUp and gives the variables back after TearDown.
  NoDisplay noDisplay_;
};

TEST_F(ExportTest, WithoutAnImageOrAFolderNothingIsWritten) {
  // The order of the rows matters: a target once given stays on the camera, so the row without one
  // comes first.
  struct Case {
    bool target, folder;
    const char* error;
  } cases[] = {
      {false, true, "renders to the screen"},
      {true, false, "does not exist"},
  };
  for (const Case& c : cases) {
    if (c.target) giveTarget().storeFrame(frame(200));
    if (c.folder) {
      ASSERT_TRUE(platform::files::createDirectories(temp_.path().string() + "/ShotExport"));
    }
    platform::LogCapture log;
    exporter_->ExportCameraTexture();
    EXPECT_FALSE(exporter_->LastExportWritten());
    EXPECT_EQ(log.count(Level::Error, c.error), 1u) << c.error;
    EXPECT_FALSE(platform::files::exists(file()));
    // In the row without a folder, the exporter must report the lack and not create the folder
    // itself.
    EXPECT_FALSE(platform::files::isDirectory(temp_.path().string() + "/ShotExport") && !c.folder)
        << "no folder is created";
    // Clears the folder the first row made, since the second row needs it to be absent.
    platform::files::removeAll(temp_.path().string() + "/ShotExport");
  }
}

TEST_F(ExportTest, WithoutAMainCameraNothingIsWritten) {
  // camera_ dangles from here on and must not be used again in this test.
  world_.destroyImmediate(camera_->object());
  platform::LogCapture log;
  exporter_->ExportCameraTexture();
  EXPECT_EQ(log.count(Level::Error, "no main camera"), 1u);
}

TEST_F(ExportTest, ASecondExportReplacesTheFile) {
  platform::RenderTexture& target = giveTarget();
  ASSERT_TRUE(platform::files::createDirectories(temp_.path().string() + "/ShotExport"));
  platform::LogCapture log;
  target.storeFrame(frame(10));
  exporter_->ExportCameraTexture();
  ASSERT_TRUE(exporter_->LastExportWritten());
  // An unreadable file becomes an empty text, which the check on first below turns into a failure.
  const std::string first = platform::files::readText(file()).value_or("");
  target.storeFrame(frame(250));
  exporter_->ExportCameraTexture();
  const std::string second = platform::files::readText(file()).value_or("");
  EXPECT_FALSE(first.empty());
  EXPECT_NE(first, second);
  // A PNG file starts with one non-text byte followed by these three letters.
  EXPECT_EQ(second.substr(1, 3), "PNG");
  // One warning per export: failing to open the folder is no error, and the export still counts as
  // written.
  EXPECT_EQ(log.count(Level::Warning, "was not opened: there is no display"), 2u);
  EXPECT_EQ(log.count(Level::Error), 0u);
}

TEST(OpenFolder, AMissingOpenerIsReportedAndAPresentOneIsStarted) {
  const char* display = std::getenv("DISPLAY");
  // Copied before setenv below, which may invalidate the pointer getenv returned.
  const std::string saved = display ? display : "";
  ::setenv("DISPLAY", ":12345", 1);
  platform::LogCapture log;
  // The folder name holds characters a shell would act on, and a program that does not exist has
  // to be noticed at the call.
  EXPECT_FALSE(OpenFolderOnDesktop("/tmp/a folder; with $(odd) characters/", "no-such-opener-program"));
  EXPECT_EQ(log.count(Level::Warning, "cannot be started"), 1u);
  // The standard command true accepts any argument and does nothing, so a start is tested without
  // opening a window.
  EXPECT_TRUE(OpenFolderOnDesktop("/tmp/a folder; with $(odd) characters/", "true"));
  if (saved.empty()) ::unsetenv("DISPLAY");
  else ::setenv("DISPLAY", saved.c_str(), 1);
}

}  // namespace
}  // namespace DefaultNamespace
