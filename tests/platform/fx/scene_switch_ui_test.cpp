// A scene switch started by a UI button: a second press while it runs pays nothing.
#include "fx_fixture.h"
#include "platform/core/component_registry.h"
#include "platform/core/handlers.h"
#include "platform/core/ui_input_block.h"
#include "platform/fx/feedback_player.h"
#include "platform/input/input_service.h"

namespace platform::testing {
namespace {

// Pays a price and starts the switch it is given, as the menu's gacha handler and the gacha's
// confirm handler do.
class PayThenSwitch : public ComponentOf<PayThenSwitch> {
 public:
  Ref<FeedbackPlayer> switchFeedback;
  int coins = 250;
  int payments = 0;
  void declareFields(FieldVisitor& v) override { v.field("switchFeedback", switchFeedback); }
  // Pays without asking whether UI input is blocked, so the payment count tells whether the UI
  // itself let a click through.
  void Pay() {
    coins -= 100;
    ++payments;
    if (auto* p = switchFeedback.get()) p->play();
  }
};

class SceneSwitchUiTest : public FxTest {
 protected:
  void SetUp() override {
    FxTest::SetUp();
    ComponentRegistry::global().add<PayThenSwitch>("PayThenSwitch");
    // The handler registry is global and outlives a test, while SetUp runs for each one, so the
    // name is added just the first time.
    if (!HandlerRegistry::global().has("FxTestPay")) HandlerRegistry::global().add<PayThenSwitch>("FxTestPay", &PayThenSwitch::Pay);
    ASSERT_TRUE(world.loadSceneText(R"({ "objects": [
      { "id": 1, "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "id": 2, "name": "GachaButton", "components": [
          { "type": "UiRect", "fields": { "sizeDelta": [200, 100] } },
          { "type": "Image" },
          { "type": "Button", "fields": { "onClick": { "listeners": [
            { "target": { "object": 3 }, "component": "PayThenSwitch", "method": "FxTestPay" } ] } } } ] } ] },
      { "id": 3, "name": "Menu", "components": [
        { "type": "PayThenSwitch", "fields": { "switchFeedback": { "object": 4, "component": "FeedbackPlayer" } } } ] },
      { "id": 4, "name": "SwitchFeedback", "components": [ { "type": "FeedbackPlayer", "fields": { "entries": [
        { "type": "SceneSwitch", "scene": "fx_target", "fadeDuration": 0.4 } ] } } ] }
    ] })", "menu"));
    frames(1);
    menu = world.findComponent<PayThenSwitch>();
    ASSERT_NE(menu, nullptr);
  }
  InputService& input() { return world.service<InputService>(); }
  // Press and release fall in separate frames, so the UI sees the mouse button go down and then
  // up.
  void mouseClick(Vec2 at) {
    input().moveMouseTo(at);
    input().press(Key::Mouse0);
    frames(1);
    input().release(Key::Mouse0);
    frames(1);
  }
  PayThenSwitch* menu = nullptr;
};

TEST_F(SceneSwitchUiTest, ASecondClickByNameDuringTheSwitchPaysNothing) {
  input().click("GachaButton");
  frames(1);
  EXPECT_EQ(menu->payments, 1);
  EXPECT_TRUE(uiInputBlocked(world));
  input().click("GachaButton");
  frames(1);
  EXPECT_EQ(menu->payments, 1);
  EXPECT_EQ(menu->coins, 150);
  // 0.6 s outlasts the fade; the old scene is then gone, and menu must not be read any more.
  frames(30);
  EXPECT_NE(world.find("TargetMarker"), nullptr);
  EXPECT_FALSE(uiInputBlocked(world));
}

TEST_F(SceneSwitchUiTest, ASecondPointerClickDuringTheSwitchPaysNothing) {
  mouseClick({640, 360});
  EXPECT_EQ(menu->payments, 1);
  // Both clicks together take four frames, 0.08 s, so this one falls inside the fade.
  mouseClick({640, 360});
  EXPECT_EQ(menu->payments, 1);
  EXPECT_EQ(menu->coins, 150);
}

TEST_F(SceneSwitchUiTest, APressBeforeTheBlockThatEndsDuringItIsNoClick) {
  input().moveMouseTo({640, 360});
  input().press(Key::Mouse0);
  frames(1);
  // Blocks input between the press and the release. The half-done click must be dropped, not kept
  // until the hold ends, and a full click after hold.release() must count again.
  UiInputBlock::Hold hold = world.service<UiInputBlock>().hold("test");
  input().release(Key::Mouse0);
  frames(1);
  EXPECT_EQ(menu->payments, 0);
  hold.release();
  mouseClick({640, 360});
  EXPECT_EQ(menu->payments, 1);
}

}  // namespace
}  // namespace platform::testing
