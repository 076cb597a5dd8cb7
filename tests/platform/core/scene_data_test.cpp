/*
 * Loads scenes from files and from text and checks what arrives in the objects and in AllKinds, a
 * component with a field of many kinds. Bad data has to be reported through the log, so most tests
 * open a LogCapture before loading and count its errors. Some also write a world back to JSON and
 * load that into a second world to show that nothing is lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "test_components.h"

namespace platform::testing {
namespace {

// The assets root is set on this world alone; tests that make further worlds set it again or load
// from text.
class SceneData : public ::testing::Test {
 protected:
  void SetUp() override {
    registerTestComponents();
    world.setAssetsRoot(GAME_TEST_DATA_DIR);
  }
  World world;
};

TEST_F(SceneData, EveryFieldKindIsRead) {
  LogCapture log;
  ASSERT_TRUE(world.loadScene("allkinds"));
  EXPECT_EQ(log.count(log::Level::Error), 0u);
  SceneObject* holder = world.find("Holder");
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->tag, "Player");
  EXPECT_EQ(holder->layer, 9);
  EXPECT_EQ(holder->transform().localPosition(), Vec3(1, 2, 3));
  EXPECT_EQ(holder->transform().localScale(), Vec3(2, 2, 2));
  auto* k = holder->getComponent<AllKinds>();
  ASSERT_NE(k, nullptr);
  EXPECT_TRUE(k->flag);
  EXPECT_EQ(k->count, -12);
  // Larger than 32 bits can hold, so reading it through an int would show.
  EXPECT_EQ(k->big, 12345678901);
  // A mask with every layer but 8 and 9, so the high bits have to survive the reading.
  EXPECT_EQ(k->mask, ~((1u << 8) | (1u << 9)));
  EXPECT_EQ(k->speed, 0.1f);
  EXPECT_EQ(k->seconds, 2.5);
  EXPECT_EQ(k->label, "轿车");
  EXPECT_EQ(k->v4, Vec4(1, 2, 3, 4));
  EXPECT_EQ(k->color.toHexRGB(), "FF8000");
  EXPECT_EQ(k->box.size(), Vec3(2, 2, 2));
  EXPECT_EQ(k->mood, Mood::Angry);
  // The child is inactive, so it is reached through its parent's transform instead of by name.
  SceneObject* child = holder->transform().child(0) ? &holder->transform().child(0)->object() : nullptr;
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(k->target.get(), child);  // references reach inactive objects too
  EXPECT_EQ(k->recorder.get(), child->getComponent<Recorder>());
  ASSERT_EQ(k->targets.size(), 3u);
  EXPECT_EQ(k->targets[0].get(), holder);
  // An empty reference keeps its slot in the list, so the entries after it do not move up.
  EXPECT_FALSE(k->targets[1]);
  EXPECT_EQ(k->anchor.get(), &child->transform());
  EXPECT_EQ(k->weights, (std::vector<float>{0.5f, 0.25f}));
  EXPECT_EQ(k->switches, (std::vector<bool>{true, false, true}));
  EXPECT_EQ(k->gain, (Gain{1, 2, {1, 2, 3}}));
  ASSERT_EQ(k->gains.size(), 2u);
  EXPECT_EQ(k->gains[1].levels, std::vector<int32_t>{9});
  EXPECT_FALSE(child->getComponent<Recorder>()->enabled());
}

TEST_F(SceneData, ASceneWrittenBackAndLoadedAgainGivesTheSameObjectsAndValues) {
  ASSERT_TRUE(world.loadScene("allkinds"));
  std::string first = world.sceneToJson();
  World again;
  LogCapture log;
  ASSERT_TRUE(again.loadSceneText(first, "written.json"));
  EXPECT_EQ(log.count(log::Level::Error), 0u);
  // Comparing the whole text covers values that the checks below do not pick out, and requires the
  // writer to give the same order and number format both times.
  EXPECT_EQ(again.sceneToJson(), first);
  auto* a = world.find("Holder")->getComponent<AllKinds>();
  auto* b = again.find("Holder")->getComponent<AllKinds>();
  EXPECT_EQ(b->speed, a->speed);
  EXPECT_EQ(b->q, a->q);
  EXPECT_EQ(b->gains, a->gains);
  // The reference in the copy has to be resolved within the new world from what the file says.
  EXPECT_EQ(b->target->name, "Child");
  EXPECT_EQ(again.objects().size(), world.objects().size());
  EXPECT_NE(first.find("\"speed\": 0.1,"), std::string::npos);  // floats are written short
}

TEST_F(SceneData, BadFieldsEachLogOneErrorNamingFileAndFieldAndKeepDefaults) {
  LogCapture log;
  ASSERT_TRUE(world.loadScene("bad_fields"));
  auto* k = world.find("Broken")->getComponent<AllKinds>();
  ASSERT_NE(k, nullptr);
  // The values checked here are the component's defaults: a field that cannot be read is left as
  // it was, and the load as a whole still succeeds.
  EXPECT_EQ(k->count, 7);
  EXPECT_EQ(k->speed, 1.5f);
  EXPECT_FALSE(k->target);
  EXPECT_EQ(k->v3, Vec3());
  EXPECT_EQ(k->gain.min, 0.0f);
  const std::vector<std::string> fields = {"NoSuchComponent", "AllKinds.count", "AllKinds.speed", "AllKinds.target",
                                           "AllKinds.v3",     "AllKinds.nonsense", "AllKinds.gain.min"};
  // The total equals the number of names and each name is found once, so no bad field logs twice
  // and no other error slips in.
  EXPECT_EQ(log.count(log::Level::Error), fields.size());
  for (const std::string& f : fields) {
    EXPECT_EQ(log.count(log::Level::Error, f), 1u) << f;
  }
  for (const auto& e : log.entries()) EXPECT_NE(e.text.find("bad_fields.json"), std::string::npos) << e.text;
}

TEST_F(SceneData, NumbersOutsideTheFloatRangeAreIllTypedAndKeepTheDefault) {
  struct Case {
    const char* fields;
    const char* field;
  };
  // The largest float is about 3.4028235e38, and all of these lie beyond it, though a double can
  // hold them. Converted without a check they would become infinite. The error names the exact
  // spot: an element as weights[1], a nested field as gain.min.
  const Case cases[] = {
      {R"("speed": 1e300)", "AllKinds.speed"},
      {R"("speed": -3.5e38)", "AllKinds.speed"},
      {R"("v3": [0, 1e39, 0])", "AllKinds.v3"},
      {R"("weights": [0.5, 1e300])", "AllKinds.weights[1]"},
      {R"("gain": {"min": 1e300})", "AllKinds.gain.min"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fields);
    World w;
    LogCapture log;
    const std::string text = std::string(R"({"objects": [{"name": "Far", "components": [{"type": "AllKinds", )") +
                             R"("fields": {)" + c.fields + "}}]}]}";
    ASSERT_TRUE(w.loadSceneText(text, "far.json"));
    auto* k = w.find("Far")->getComponent<AllKinds>();
    ASSERT_NE(k, nullptr);
    EXPECT_EQ(k->speed, 1.5f);
    EXPECT_EQ(k->v3, Vec3());
    EXPECT_EQ(k->gain.min, 0.0f);
    // The list is not held to its default here; what matters is that no infinite value gets in.
    for (float weight : k->weights) EXPECT_TRUE(std::isfinite(weight));
    EXPECT_EQ(log.count(log::Level::Error), 1u);
    EXPECT_EQ(log.count(log::Level::Error, c.field), 1u);
  }
  // The largest float itself is in range.
  World w;
  ASSERT_TRUE(w.loadSceneText(
      R"({"objects": [{"name": "Edge", "components": [{"type": "AllKinds", "fields": {"speed": 3.4028235e38}}]}]})",
      "edge.json"));
  EXPECT_EQ(w.find("Edge")->getComponent<AllKinds>()->speed, std::numeric_limits<float>::max());
}

TEST_F(SceneData, AFileThatIsNotJsonOrMissingLogsAndLoadsNothing) {
  struct Case {
    const char* scene;
    const char* message;
  };
  for (Case c : {Case{"not_json", "not JSON"}, Case{"no_such_scene", "cannot read"}}) {
    World w;
    w.setAssetsRoot(GAME_TEST_DATA_DIR);
    LogCapture log;
    EXPECT_FALSE(w.loadScene(c.scene));
    EXPECT_EQ(log.count(log::Level::Error), 1u);
    EXPECT_TRUE(log.contains(c.message)) << c.scene;
    EXPECT_TRUE(w.objects().empty());
    // A world whose load failed must still be able to run a frame.
    w.runFrame(0.02f);
  }
  World w;
  LogCapture log;
  std::string deep;
  // Builds 300 objects, each inside the one before, to go past the loader's depth limit.
  for (int i = 0; i < 300; ++i) deep += R"({"name": "n", "children": [)";
  for (int i = 0; i < 300; ++i) deep += "]}";
  // Too much depth does not fail the load: the outer 201 objects are kept, the rest is left out,
  // and one error covers the whole cut.
  EXPECT_TRUE(w.loadSceneText(R"({"objects": [)" + deep + "]}", "deep.json"));
  EXPECT_EQ(log.count(log::Level::Error, "nested deeper"), 1u);
  EXPECT_EQ(w.objects().size(), 201u);
  log.clear();
  // An unknown layer name is an error of its own kind: it quotes the name and does not use the
  // object.field form, and the object is still loaded.
  EXPECT_TRUE(w.loadSceneText(R"({"objects": [ { "name": "x", "layer": "Nope" } ]})", "layer.json"));
  EXPECT_EQ(log.count(log::Level::Error, "x.layer"), 0u);
  EXPECT_EQ(log.count(log::Level::Error, "no layer is named 'Nope'"), 1u);
  log.clear();
  // Valid JSON is not enough: the top level must not be an array.
  EXPECT_FALSE(w.loadSceneText("[1, 2]", "array.json"));
  EXPECT_FALSE(w.loadSceneText("", "empty.json"));
  EXPECT_EQ(log.count(log::Level::Error), 2u);
}

TEST_F(SceneData, HandlersBoundInSceneDataReachTheirComponents) {
  SceneObject& button = world.createObject("Button");
  auto& clicker = button.addComponent<Clicker>();
  // A binding holds a target object, a component type and a handler name, the last two as text, so
  // a wrong name shows up when it is invoked and not when the code is built.
  HandlerBinding click{button, "Clicker", "Click"};
  HandlerBinding value{button, "Clicker", "SetValue"};
  EXPECT_TRUE(click.invoke());
  EXPECT_TRUE(value.invoke(0.75f));
  EXPECT_EQ(clicker.clicks, 1);
  EXPECT_EQ(clicker.lastValue, 0.75f);
  LogCapture log;
  HandlerBinding wrong{button, "Clicker", "Missing"};
  // A handler that cannot be found makes invoke() return false and log an error instead of failing
  // hard; a missing target below does the same.
  EXPECT_FALSE(wrong.invoke());
  HandlerBinding noTarget{nullptr, "Clicker", "Click"};
  EXPECT_FALSE(noTarget.invoke());
  EXPECT_EQ(log.count(log::Level::Error), 2u);
}

}  // namespace
}  // namespace platform::testing

namespace platform::testing {
namespace {

TEST(SceneDataFloats, EveryWrittenFloatReadsBackBitForBit) {
  registerTestComponents();
  Random random(5);
  // Includes the extremes: 1e-45 becomes the smallest float above zero, and 3.4028235e38 is the
  // largest float.
  std::vector<float> values = {0.1f, 1e-30f, 3.4028235e38f, 1e-45f, -2.5f, 123.4567f, 0.0f};
  // The second factor, between 0 and 1, spreads the sizes, so that small numbers come up as well
  // as large ones.
  for (int i = 0; i < 200; ++i) values.push_back(random.range(-1e6f, 1e6f) * random.value());
  World w;
  for (float f : values) {
    auto& k = w.createObject("F").addComponent<AllKinds>();
    k.speed = f;
    k.v3 = {f, -f, f * 0.5f};
  }
  World back;
  ASSERT_TRUE(back.loadSceneText(w.sceneToJson(), "floats.json"));
  // All objects share one name, so the pairs are matched by position. This needs both worlds to
  // list their components in the same order, which is also the order of values.
  auto a = w.findComponents<AllKinds>(), b = back.findComponents<AllKinds>();
  // Both lists must be equally long before the loop uses one index for the two.
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    EXPECT_EQ(b[i]->speed, a[i]->speed) << values[i];
    EXPECT_EQ(b[i]->v3, a[i]->v3);
  }
}

}  // namespace
}  // namespace platform::testing
