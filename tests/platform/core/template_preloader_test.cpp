/*
 * Runs a TemplatePreloader frame by frame in a World whose assets root is a small folder written
 * to disk for each test, and checks which templates the world then holds. The fixture writes the
 * files and attaches a preloader to a scene name; each test runs frames and then looks at the
 * templates, the log or an ordinary load of the same scene. The preloader may only change when a
 * template is read, so results and error counts have to match those of a plain load.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "platform/core/template_preloader.h"
#include "platform/io/files.h"
#include "test_components.h"

namespace platform::testing {
namespace {

// An assets folder of its own: scene "next" names "Outer" (which names "Inner"), a template
// that is missing and one that is not JSON.
class TemplatePreloading : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestComponents();
    // The process id keeps test processes that run side by side out of each other's folder. Within
    // one process the path repeats, hence the removal before writing.
    root = ::testing::TempDir() + "template_preloader_" + std::to_string(::getpid());
    files::removeAll(root);
    auto templ = [](const std::string& name, const std::string& fields) {
      return R"({"objects": [{"id": 1, "name": ")" + name + R"(", "components": [{"type": "AllKinds", "fields": )" +
             fields + "}]}]}";
    };
    write("templates/Inner.json", templ("Inner", "{}"));
    write("templates/Outer.json", templ("Outer", R"({"target": {"template": "Inner"}})"));
    write("templates/Broken.json", "{ not json");
    write("scenes/next.json", R"({"objects": [
      {"id": 1, "name": "A", "components": [{"type": "AllKinds", "fields": {"target": {"template": "Outer"}}}]},
      {"id": 2, "name": "B", "components": [{"type": "AllKinds", "fields": {"target": {"template": "Missing"}}}]},
      {"id": 3, "name": "C", "components": [{"type": "AllKinds", "fields": {"target": {"template": "Broken"}}}]}]})");
    write("scenes/only_outer.json",
          R"({"objects": [{"id": 1, "name": "A", "components": [{"type": "AllKinds", "fields": {"target": {"template": "Outer"}}}]}]})");
  }
  void TearDown() override { files::removeAll(root); }
  void write(const std::string& name, const std::string& text) {
    files::createDirectories(files::parentPath(root + "/" + name));
    ASSERT_TRUE(files::writeAtomic(root + "/" + name, text));
  }
  TemplatePreloader& preloader(World& world, const std::string& scene) {
    auto& p = world.createObject("Preloader").addComponent<TemplatePreloader>();
    p.scenes = {scene};
    p.millisecondsPerFrame = 0.0f;  // one step a frame
    return p;
  }
  std::string root;
};

TEST_F(TemplatePreloading, ReadsATemplatesOwnTemplatesFirstOneStepAFrame) {
  World world;
  world.setAssetsRoot(root);
  TemplatePreloader& p = preloader(world, "only_outer");
  int innerAt = -1, outerAt = -1;
  // The frame limit turns a preloader that never finishes into a failed check instead of a hang.
  for (int frame = 0; frame < 50 && !p.finished(); ++frame) {
    world.runFrame(0.02f);
    // hasTemplate only asks; templateNamed would read the file on demand and spoil the order being
    // measured.
    if (innerAt < 0 && world.hasTemplate("Inner")) innerAt = frame;
    if (outerAt < 0 && world.hasTemplate("Outer")) outerAt = frame;
  }
  EXPECT_TRUE(p.finished());
  EXPECT_GE(innerAt, 1);  // the first frame only looks at Outer
  EXPECT_GT(outerAt, innerAt);
  // The scene then finds what was read ahead.
  SceneObject* outer = world.templateNamed("Outer");
  ASSERT_TRUE(world.loadScene("only_outer"));
  // Comparing addresses shows that the load reused the template read ahead and did not build a
  // second one.
  EXPECT_EQ(world.find("A")->getComponent<AllKinds>()->target.get(), outer);
  EXPECT_EQ(outer->getComponent<AllKinds>()->target.get(), world.templateNamed("Inner"));
}

// Bad input stays the scene load's to report, exactly as without reading ahead.
TEST_F(TemplatePreloading, LeavesMissingAndBrokenTemplatesToTheSceneLoad) {
  // The baseline comes from a world of its own, so none of its templates are present in the second
  // one.
  size_t errorsWithout = 0;
  {
    World world;
    world.setAssetsRoot(root);
    LogCapture log;
    world.loadScene("next");
    errorsWithout = log.count(log::Level::Error);
  }
  // Without errors in the baseline, the later comparison could pass as 0 == 0.
  ASSERT_GE(errorsWithout, 2u);
  World world;
  world.setAssetsRoot(root);
  TemplatePreloader& p = preloader(world, "next");
  LogCapture log;
  for (int i = 0; i < 20 && !p.finished(); ++i) world.runFrame(0.02f);
  EXPECT_TRUE(p.finished());
  EXPECT_EQ(log.count(log::Level::Error), 0u);
  EXPECT_TRUE(world.hasTemplate("Outer"));
  EXPECT_FALSE(world.hasTemplate("Missing"));
  world.loadScene("next");
  // This capture also covered the preloading, which logged no errors, so the whole count belongs
  // to the load.
  EXPECT_EQ(log.count(log::Level::Error), errorsWithout);
  EXPECT_TRUE(log.contains("Missing"));
}

TEST_F(TemplatePreloading, AMissingOrUnsafeSceneNameReadsNothing) {
  World world;
  world.setAssetsRoot(root);
  LogCapture log;
  // Joined to the scenes folder this path leads back to the real next.json, so it is the form of
  // the name that gets refused, not an absent file.
  TemplatePreloader& p = preloader(world, "../scenes/next");
  world.createObject("Second").addComponent<TemplatePreloader>().scenes = {"no_such_scene"};
  world.runFrame(0.02f);
  EXPECT_TRUE(p.finished());
  EXPECT_FALSE(world.hasTemplate("Outer"));
  EXPECT_EQ(log.count(log::Level::Error), 0u);
}

}  // namespace
}  // namespace platform::testing
