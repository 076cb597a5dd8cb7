/*
 * Sets up a canvas of widgets whose events all report to one recording probe. The scene text names
 * its component types and handlers as strings, so registerUiTestComponents comes before
 * loadUiTestScene. Each listener points at object 10, whose UiProbe handler appends to the probe's
 * vectors, and a test reads those to see what was called and in which order. Renaming a handler
 * means changing both its registration and the scene text.
 */
#include "ui_test_scene.h"

#include "platform/core/component_registry.h"
#include "platform/core/handlers.h"
#include "platform/register_components.h"

namespace platform::testing {

void registerUiTestComponents() {
  registerPlatformComponents();
  ComponentRegistry::global().add<UiProbe>("UiProbe");
  auto& h = HandlerRegistry::global();
  // The registry is global to the process and several tests may call this function, so the first
  // handler's name stands for all five: if it is present, the others were added with it. A new
  // handler belongs below this line with the rest.
  if (h.has("HitLower")) return;
  h.add<UiProbe>("HitLower", &UiProbe::HitLower);
  h.add<UiProbe>("HitUpper", &UiProbe::HitUpper);
  h.add<UiProbe>("HitLocked", &UiProbe::HitLocked);
  h.add<UiProbe>("SetInput", &UiProbe::SetInput);
  h.add<UiProbe>("Toggled", &UiProbe::Toggled);
}

// Screen 1280x720 at scale 1: centred rectangles sit around (640, 360).
const char* const kUiTestScene = R"({ "objects": [
  { "id": 1, "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "id": 2, "name": "Lower", "components": [
      { "type": "UiRect", "fields": { "sizeDelta": [200, 100] } },
      { "type": "Image", "fields": { "color": "#336699" } },
      { "type": "Button", "fields": { "onClick": { "listeners": [
        { "target": { "object": 10 }, "component": "UiProbe", "method": "HitLower" } ] } } } ] },
    { "id": 3, "name": "Upper", "components": [
      { "type": "UiRect", "fields": { "anchoredPosition": [50, 0], "sizeDelta": [200, 100] } },
      { "type": "Image" },
      { "type": "Button", "fields": { "onClick": { "listeners": [
        { "target": { "object": 10 }, "component": "UiProbe", "method": "HitUpper" } ] } } } ] },
    { "id": 4, "name": "Locked", "components": [
      { "type": "UiRect", "fields": { "anchoredPosition": [0, -250], "sizeDelta": [200, 100] } },
      { "type": "Image" },
      { "type": "Button", "fields": { "interactable": false, "onClick": { "listeners": [
        { "target": { "object": 10 }, "component": "UiProbe", "method": "HitLocked" } ] } } } ],
      "children": [ { "id": 7, "name": "LockedLabel", "components": [
        { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0] } },
        { "type": "Label", "fields": { "text": "已满级", "fontSize": 30 } } ] } ] },
    { "id": 5, "name": "Stick", "components": [
      { "type": "UiRect", "fields": { "anchorMin": [0, 0], "anchorMax": [0, 0], "anchoredPosition": [200, 200],
                                      "sizeDelta": [200, 200] } },
      { "type": "Image" },
      { "type": "Joystick", "fields": { "pad": { "object": 6, "component": "UiRect" }, "range": 100,
                                        "upKey": "W", "downKey": "S", "leftKey": "A", "rightKey": "D" } },
      { "type": "ValueSource2D", "fields": { "onValue": { "listeners": [
        { "target": { "object": 10 }, "component": "UiProbe", "method": "SetInput" } ] } } } ],
      "children": [ { "id": 6, "name": "Pad", "components": [
        { "type": "UiRect", "fields": { "sizeDelta": [80, 80] } }, { "type": "Image" } ] } ] },
    { "id": 8, "name": "Sold", "components": [
      { "type": "UiRect", "fields": { "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
                                      "anchoredPosition": [-10, -10], "sizeDelta": [100, 100] } },
      { "type": "Toggle", "fields": { "isOn": true, "onGraphic": { "object": 9 }, "onValueChanged": { "listeners": [
        { "target": { "object": 10 }, "component": "UiProbe", "method": "Toggled" } ] } } } ],
      "children": [ { "id": 9, "name": "SoldMark", "components": [ { "type": "UiRect" }, { "type": "Image" } ] } ] }
  ] },
  { "id": 10, "name": "Probe", "components": [ { "type": "UiProbe" } ] }
] })";

// Returns false without running a frame when the text fails to load. After the frame, Lower spans
// x 540 to 740 and Upper, moved 50 to the right, spans 590 to 790, both with y from 310 to 410. A
// point such as (660, 360) therefore lies in both, while (560, 360) lies in Lower alone and (770,
// 360) in Upper alone.
bool loadUiTestScene(World& world) {
  if (!world.loadSceneText(kUiTestScene, "ui_test_scene.json")) return false;
  world.runFrame(0.02f);
  return true;
}

}  // namespace platform::testing
