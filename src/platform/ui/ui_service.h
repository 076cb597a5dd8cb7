// The user interface of a world: lays out every canvas's widgets, routes pointers to them and
// builds the 2D draw list that a backend draws after the 3D pass.
//
// Frame start (after the input is sampled): layout, then pointers and named clicks go to the
// topmost widget under them; a pointer a widget takes is marked on the input (Touch::taken,
// InputState::mouseTaken) so the game's touch handling skips it; then each pointer widget's
// frameStart (joysticks set their values, toggles show their state). DrawUI phase: layout again
// (code changed texts and values during the frame) and, with a backend, the draw list is built
// and handed over. Headless runs have no backend: every widget keeps its state all the same.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "platform/core/object.h"
#include "platform/core/world_service.h"
#include "platform/math/color.h"
#include "platform/math/vec2.h"
#include "platform/ui/ui_draw_list.h"
#include "platform/ui/ui_parts.h"

namespace platform {

class World;
class SceneObject;
class UiRect;
class PointerWidget;
class FontLibrary;
class Canvas;
class UiBatcher;

// Draws a UI draw list (the GL one lives in ui/gl/).
class UiBackend {
 public:
  virtual ~UiBackend() = default;
  virtual void draw(const UiDrawList& list, const FontLibrary* fonts) = 0;
};

class UiService : public WorldService {
 public:
  // Laid out in tree order: what is drawn, first to last.
  struct Node {
    SceneObject* object = nullptr;  // valid until the next layout
    UiRect* rect = nullptr;
    const UiParts* parts = nullptr;
    Color tint = Color::white();  // greyed under a widget that is not interactable
  };

  explicit UiService(World& world);
  ~UiService() override;

  // The screen in pixels: the renderer's viewport (1280x720 when there is none).
  Vec2 screenSize() const;
  // Lays out every active canvas now (tests read rectangles before a frame has run).
  void layout();
  const std::vector<Node>& nodes() const { return nodes_; }

  // The topmost widget taking pointers whose rectangle holds this screen point, or nullptr.
  PointerWidget* hitTest(Vec2 screen) const;
  // Clicks the button or toggle on the active object of this name; false (and one logged
  // error) when there is none.
  bool click(std::string_view objectName);

  // Builds the draw list of the current layout (the GL backend's input; benchmarks call it).
  const UiDrawList& buildDrawList();
  const UiDrawList& drawList() const { return drawList_; }

  // Canvases tell the service when they go live and when they stop.
  void addCanvas(Canvas& canvas);
  void removeCanvas(Canvas& canvas);
  // Screen-space drawing added under the widgets each time the draw list is built (the effects'
  // world-space texts); nullptr for none.
  using Underlay = std::function<void(UiBatcher& batcher, FontLibrary& fonts, Vec2 screen)>;
  void setUnderlay(Underlay underlay) { underlay_ = std::move(underlay); }

  void setBackend(std::unique_ptr<UiBackend> backend);
  UiBackend* backend() const { return backend_.get(); }
  FontLibrary& fonts();

  void phase(FramePhase phase, float deltaTime) override;
  void onSceneUnloaded() override;

 private:
  struct Capture {
    Ref<PointerWidget> widget;
  };
  void routePointers();
  void pointerDown(int id, Vec2 screen);
  void pointerMove(int id, Vec2 screen);
  void pointerUp(int id, Vec2 screen);
  void visit(SceneObject& object, Vec2 parentSize, Vec2 parentPivot, const struct Map2& parentToScreen, Color tint);

  World& world_;
  std::vector<Node> nodes_;
  std::vector<Canvas*> canvases_;  // live ones, in the order they went live
  std::map<int, Capture> captures_;  // pointer id (a finger; -1 the mouse) -> its widget
  UiDrawList drawList_;
  std::unique_ptr<UiBackend> backend_;
  std::unique_ptr<FontLibrary> fonts_;
  Underlay underlay_;
};

// Registers the UI component types with the component registry.
void registerUiComponents();

}  // namespace platform
