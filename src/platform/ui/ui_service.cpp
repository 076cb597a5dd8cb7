/*
 * Turns the world's live canvases into a flat list of laid-out nodes in tree order, which both
 * pointer routing and drawing then read. At frame start it lays out, routes pointers and named
 * clicks, then ticks the pointer widgets; in the draw phase it lays out again and hands a fresh
 * draw list to the backend, if one is set. A press binds its pointer id to one widget, and later
 * moves and the release go to that widget wherever the pointer is. Nodes hold raw pointers, so
 * they are rebuilt by each layout and dropped on scene unload, while captures hold Refs that are
 * checked before use.
 */
#include "platform/ui/ui_service.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/transform.h"
#include "platform/core/ui_input_block.h"
#include "platform/core/world.h"
#include "platform/input/input_service.h"
#include "platform/render/renderer.h"
#include "platform/ui/canvas.h"
#include "platform/ui/pointer_widget.h"
#include "platform/ui/progress_bar.h"
#include "platform/ui/slider.h"
#include "platform/ui/text/font_library.h"
#include "platform/ui/ui_batcher.h"
#include "platform/ui/ui_rect.h"

namespace platform {

namespace {

// Shares the key space of captures_ with finger ids, so it must differ from any fingerId.
constexpr int kMouse = -1;
// What a widget that is not interactable does to its own and its children's colours.
constexpr Color kGreyed{0.55f, 0.55f, 0.55f, 0.85f};

// Multiplies channel by channel, so tints compound: a greyed widget inside a greyed one gets red
// 0.55 * 0.55 = 0.3025 and alpha 0.85 * 0.85 = 0.7225.
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The object an object name or a slash-separated path ("Row/UpgradeButton") names.
SceneObject* findByPath(World& world, std::string_view path) {
  // Without a slash this is npos, so the whole path is the first name and the loop is skipped.
  // "Row/UpgradeButton" finds "Row" in the world, then "UpgradeButton" through its transform.
  std::size_t slash = path.find('/');
  SceneObject* o = world.find(path.substr(0, slash));
  while (o && slash != std::string_view::npos) {
    path = path.substr(slash + 1);
    slash = path.find('/');
    Transform* child = o->transform().find(path.substr(0, slash));
    // A missing or inactive step ends the walk with null, which click reports as no such widget.
    o = child && child->object().activeInHierarchy() ? &child->object() : nullptr;
  }
  return o;
}

}  // namespace

UiService::UiService(World& world) : WorldService({FramePhase::FrameStart, FramePhase::DrawUI}), world_(world) {
  // The input samples before the UI reads it (it runs first in FrameStart). The renderer is made
  // too so the window can size the screen through it.
  world_.service<InputService>();
  world_.service<Renderer>();
}

UiService::~UiService() = default;

Vec2 UiService::screenSize() const {
  if (const Renderer* r = world_.findService<Renderer>()) {
    const Vec2 v = r->viewport();
    // A viewport with an empty side falls through to the reference size, so layout never works
    // with a zero-sized screen.
    if (v.x > 0.0f && v.y > 0.0f) return v;
  }
  return {1280.0f, 720.0f};
}

FontLibrary& UiService::fonts() {
  if (!fonts_) fonts_ = std::make_unique<FontLibrary>();
  return *fonts_;
}

void UiService::setBackend(std::unique_ptr<UiBackend> backend) { backend_ = std::move(backend); }

void UiService::visit(SceneObject& object, Vec2 parentSize, Vec2 parentPivot, const Map2& parentToScreen, Color tint) {
  // activeSelf is enough here: the walk starts at an active canvas and stops at the first inactive
  // object, so its whole subtree gets no nodes.
  if (!object.activeSelf()) return;
  Vec2 size = parentSize, pivot = parentPivot;
  Map2 map = parentToScreen;
  // Objects without a rectangle (plain groups) pass their parent's through.
  if (auto* rect = object.getComponent<UiRect>()) {
    const UiParts& parts = rect->parts.get(object);
    // Runs before the children are visited, so what these calls change on a fill below this object
    // counts in this same pass.
    if (parts.slider) parts.slider->applyToFill();
    if (parts.bar) parts.bar->applyToFill();
    // The tint is a by-value parameter, so the greying reaches this node and its descendants but
    // not its siblings.
    if (parts.pointer && !parts.pointer->interactable) tint = times(tint, kGreyed);
    rect->layout(parentSize, parentPivot, parentToScreen);
    size = rect->rect().size;
    // The pivot goes down in canvas units: a 200 wide rectangle with pivot 0.5 passes 100.
    pivot = {rect->pivot.x * size.x, rect->pivot.y * size.y};
    map = rect->toScreen();
    // Added before the children, so a child comes later in the list, is drawn over its parent and
    // is hit first.
    nodes_.push_back({&object, rect, &parts, tint});
  }
  for (Transform* child : object.transform().children()) visit(child->object(), size, pivot, map, tint);
}

void UiService::layout() {
  nodes_.clear();
  std::vector<Canvas*> canvases;
  for (Canvas* c : canvases_) {
    if (!c->isActiveAndEnabled()) continue;
    // A canvas inside another is laid out as part of it.
    bool nested = false;
    for (Transform* p = c->transform().parent(); p && !nested; p = p->parent()) nested = p->object().getComponent<Canvas>() != nullptr;
    if (!nested) canvases.push_back(c);
  }
  // Higher sortOrder is laid out later and so lies on top; the stable sort keeps equal ones in the
  // order they went live.
  std::stable_sort(canvases.begin(), canvases.end(), [](Canvas* a, Canvas* b) { return a->sortOrder < b->sortOrder; });
  const Vec2 screen = screenSize();
  for (Canvas* c : canvases) {
    const float scale = c->scaleFor(screen);
    // With a scale of 2, a 2560x1440 screen is laid out as 1280x720 units, and the map passed to
    // visit multiplies by 2 again.
    const Vec2 units = screen / scale;
    UiRect& rect = *c->object().getComponent<UiRect>();
    // A root canvas always fills the screen: these fields are overwritten at each layout, so
    // values set elsewhere don't last.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 1.0f};
    rect.sizeDelta = {0.0f, 0.0f};
    rect.anchoredPosition = {0.0f, 0.0f};
    rect.pivot = {0.5f, 0.5f};
    c->transform().setLocalScale({1.0f, 1.0f, 1.0f});
    // A position left in the transform would count as a move by code and shift the canvas; zero
    // agrees with the centred pivot.
    c->transform().setLocalPosition({});
    visit(c->object(), units, units * 0.5f, Map2{{0.0f, 0.0f}, {scale, scale}}, Color::white());
  }
}

void UiService::addCanvas(Canvas& canvas) {
  if (std::find(canvases_.begin(), canvases_.end(), &canvas) == canvases_.end()) canvases_.push_back(&canvas);
}

void UiService::removeCanvas(Canvas& canvas) { std::erase(canvases_, &canvas); }

PointerWidget* UiService::hitTest(Vec2 screen) const {
  // Backwards through the draw order, so the topmost widget wins. Rectangles without a pointer
  // widget are passed over and don't shield what lies beneath.
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    SceneObject* o = it->object;
    // The nodes date from the last layout, and an object may have been switched off since.
    if (!o->activeInHierarchy()) continue;
    PointerWidget* w = it->parts->pointer;
    if (!w || !w->isActiveAndEnabled()) continue;
    if (it->rect->screenRect().contains(screen)) return w;
  }
  return nullptr;
}

// Goes by name alone, without a hit test, so a covered or off-screen widget can be clicked too.
bool UiService::click(std::string_view objectName) {
  SceneObject* o = findByPath(world_, objectName);
  PointerWidget* w = o ? o->getComponent<PointerWidget>() : nullptr;
  if (!w) {
    log::error("click: no active button or toggle named '" + std::string(objectName) + "'");
    return false;
  }
  if (uiInputBlocked(world_)) {
    log::info("click on '" + std::string(objectName) + "' ignored: UI input is blocked");
    return false;
  }
  w->click();
  return true;
}

void UiService::pointerDown(int id, Vec2 screen) {
  captures_.erase(id);
  // While input is blocked (a scene switch runs) no widget takes a new press.
  if (uiInputBlocked(world_)) return;
  if (PointerWidget* w = hitTest(screen)) {
    // Captured before the widget is told, so the capture is already in place while its handler
    // runs.
    captures_[id] = {Ref<PointerWidget>(w)};
    w->pointerDown(screen);
  }
}

void UiService::pointerMove(int id, Vec2 screen) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  if (PointerWidget* w = it->second.widget.get()) w->pointerMove(screen);
}

void UiService::pointerUp(int id, Vec2 screen) {
  auto it = captures_.find(id);
  if (it == captures_.end()) return;
  Ref<PointerWidget> widget = it->second.widget;
  // The entry goes before the widget is called, with the Ref copied out first, so a handler that
  // changes captures_ can't invalidate an iterator still in use.
  captures_.erase(it);
  PointerWidget* w = widget.get();
  if (!w) return;
  const UiRect* rect = w->object().getComponent<UiRect>();
  // A press made before input was blocked ends as no click.
  const bool inside = w->isActiveAndEnabled() && rect && rect->screenRect().contains(screen) && !uiInputBlocked(world_);
  w->pointerUp(screen, inside);
}

void UiService::routePointers() {
  auto& input = world_.service<InputService>();
  InputState& state = input.mutableState();
  const Vec2 mouse = state.mousePosition();
  if (state.keyDown(Key::Mouse0)) pointerDown(kMouse, mouse);
  // Read after the press and before the release, so a click that starts and ends within one frame
  // still marks the mouse as taken.
  const bool mouseHeld = captures_.count(kMouse) != 0;
  if (mouseHeld) pointerMove(kMouse, mouse);
  if (state.keyUp(Key::Mouse0)) pointerUp(kMouse, mouse);
  state.setMouseTaken(mouseHeld);

  for (const Touch& t : state.touches()) {
    if (t.phase == TouchPhase::Began) pointerDown(t.fingerId, t.position);
    const bool held = captures_.count(t.fingerId) != 0;
    if (held) state.takeTouch(t.fingerId);
    if (t.phase == TouchPhase::Moved || t.phase == TouchPhase::Began) pointerMove(t.fingerId, t.position);
    if (t.phase == TouchPhase::Ended) pointerUp(t.fingerId, t.position);
    // A point far outside any normal rectangle makes inside false, so a cancelled touch ends
    // without a click.
    if (t.phase == TouchPhase::Canceled) pointerUp(t.fingerId, {-1.0e9f, -1.0e9f});
  }
  // Fingers the input no longer knows let go of their widgets.
  for (auto it = captures_.begin(); it != captures_.end();) {
    const int id = it->first;
    // The mouse has no entry among the touches, so it is exempt; otherwise its capture would be
    // dropped every frame.
    const bool known = id == kMouse || std::any_of(state.touches().begin(), state.touches().end(),
                                                     [id](const Touch& t) { return t.fingerId == id; });
    if (known) {
      ++it;
      continue;
    }
    Ref<PointerWidget> w = it->second.widget;
    it = captures_.erase(it);
    if (w) w->pointerUp({-1.0e9f, -1.0e9f}, false);
  }
  for (const std::string& name : state.clickRequests()) click(name);
}

void UiService::phase(FramePhase phase, float) {
  if (phase == FramePhase::FrameStart) {
    // Must precede the routing, which hit-tests against the rectangles this computes.
    layout();
    routePointers();
    // Collected first: a widget's frameStart may change what is active.
    std::vector<Ref<PointerWidget>> widgets;
    for (const Node& n : nodes_)
      if (n.parts->pointer) widgets.emplace_back(n.parts->pointer);
    for (const Ref<PointerWidget>& r : widgets)
      if (PointerWidget* w = r.get(); w && w->isActiveAndEnabled()) w->frameStart();
  } else if (phase == FramePhase::DrawUI) {
    layout();
    if (backend_) backend_->draw(buildDrawList(), fonts_.get());
  }
}

const UiDrawList& UiService::buildDrawList() {
  UiBatcher batcher(drawList_, screenSize(), fonts());
  // Runs before the nodes are added, which puts its drawing beneath them.
  if (underlay_) underlay_(batcher, fonts(), screenSize());
  for (const Node& n : nodes_)
    if (n.object->activeInHierarchy()) batcher.add(*n.parts, *n.rect, n.tint);
  return drawList_;
}

void UiService::onSceneUnloaded() {
  nodes_.clear();
  std::erase_if(canvases_, [](Canvas* c) { return !c->isActiveAndEnabled(); });
  // Presses in progress are forgotten without a pointerUp, so a finger still down has no widget
  // until it presses again.
  captures_.clear();
}

}  // namespace platform
