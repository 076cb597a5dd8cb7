/*
 * Loads a scene whose buttons name a handler on another object and a sound asset, then checks that
 * clicks reach the handler, that a missing asset is reported and that saving writes the names
 * back. Names are resolved through global registries, so types and the sound loader are registered
 * before the scene is loaded.
 */
#include <gtest/gtest.h>

#include "test_components.h"

namespace platform::testing {
namespace {

struct Sound {
  std::string name;
};

class Button : public ComponentOf<Button> {
 public:
  std::vector<HandlerBinding> onClick;
  AssetRef<Sound> clickSound;
  void declareFields(FieldVisitor& v) override {
    v.field("onClick", onClick);
    v.field("clickSound", clickSound);
  }
  void click() {
    for (const HandlerBinding& b : onClick) b.invoke();
  }
};

TEST(Bindings, SceneDataBindsButtonsToHandlersAndNamesAssets) {
  registerTestComponents();
  ComponentRegistry::global().add<Button>("Button");
  AssetLoaders::global().set<Sound>([](World&, const std::string& name) {
    // A null result means that there is no such asset. The scene still loads, and the button on
    // Quiet causes the one error expected below.
    return name == "missing" ? nullptr : std::make_shared<Sound>(Sound{name});
  });
  World world;
  LogCapture log;
  ASSERT_TRUE(world.loadSceneText(R"({ "objects": [
      { "id": 1, "name": "Menu", "components": [ { "type": "Clicker" } ] },
      { "id": 2, "name": "Gacha", "components": [ { "type": "Button", "fields": {
          "clickSound": "click.wav",
          "onClick": [ { "target": { "object": 1 }, "component": "Clicker", "method": "Click" },
                       { "target": { "object": 1 }, "component": "Clicker", "method": "Click" } ] } } ] },
      { "id": 3, "name": "Quiet", "components": [ { "type": "Button", "fields": { "clickSound": "missing" } } ] }
    ] })", "menu.json"));
  EXPECT_EQ(log.count(log::Level::Error), 1u);
  EXPECT_EQ(log.count(log::Level::Error, "Button.clickSound"), 1u);
  auto* button = world.find("Gacha")->getComponent<Button>();
  ASSERT_TRUE(button->clickSound);
  EXPECT_EQ(button->clickSound->name, "click.wav");
  button->click();
  // The same handler is bound twice and neither entry is merged away, so one click counts 2.
  EXPECT_EQ(world.find("Menu")->getComponent<Clicker>()->clicks, 2);
  // Copies of the bound objects keep bindings that point outside them.
  SceneObject& copy = world.instantiate(*world.find("Gacha"));
  copy.getComponent<Button>()->click();
  EXPECT_EQ(world.find("Menu")->getComponent<Clicker>()->clicks, 4);
  std::vector<std::string> saved;
  AssetLoaders::global().setSaver<Sound>([&](const std::string& name, const Sound& sound) {
    saved.push_back(name + "=" + sound.name);
    return true;
  });
  std::string written = world.sceneToJson();
  // The original and its copy refer to the same sound, and the saver is called for each reference.
  // Quiet's empty reference adds no call.
  EXPECT_EQ(saved, (std::vector<std::string>{"click.wav=click.wav", "click.wav=click.wav"}));
  EXPECT_NE(written.find("\"clickSound\": \"click.wav\""), std::string::npos);
  EXPECT_NE(written.find("\"method\": \"Click\""), std::string::npos);
  // The loaders are global and outlive this test, so a saver that refers to a local must not stay
  // registered.
  AssetLoaders::global().setSaver<Sound>([](const std::string&, const Sound&) { return true; });  // drops `saved`
}

}  // namespace
}  // namespace platform::testing
