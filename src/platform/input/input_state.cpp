/*
 * Holds what one frame's input looks like and folds each fed event into it. Keys live in three
 * bitsets: held_ lasts until release, while down_ and up_ last one frame. Touches are a list whose
 * finished entries stay readable until endFrame() drops them. Feeding calls may come several times
 * per frame, so movement is summed and phases are merged.
 */
#include "platform/input/input_state.h"

#include <algorithm>

#include "platform/core/log.h"

namespace platform {

namespace {

std::size_t slot(Key key) { return static_cast<std::size_t>(key); }

}  // namespace

// The range check goes first because bitset::test() throws for a position outside the set.
// Key::None and out-of-range numbers read as not pressed.
bool InputState::keyDown(Key k) const { return isValidKey(k) && down_.test(slot(k)); }
bool InputState::key(Key k) const { return isValidKey(k) && held_.test(slot(k)); }
bool InputState::keyUp(Key k) const { return isValidKey(k) && up_.test(slot(k)); }

void InputState::press(Key k) {
  if (!isValidKey(k) || held_.test(slot(k))) return;  // key repeat is not a new press
  held_.set(slot(k));
  // This mark survives a release() in the same frame, so a quick tap reads as both down and up
  // although held_ is already clear.
  down_.set(slot(k));
}

void InputState::release(Key k) {
  if (!isValidKey(k) || !held_.test(slot(k))) return;
  held_.reset(slot(k));
  up_.set(slot(k));
}

void InputState::releaseAll() {
  // Merged rather than assigned, so keys released earlier in the frame keep their up mark.
  up_ |= held_;
  held_.reset();
}

float InputState::keyAxis(Key negative, Key positive, Key negativeAlt, Key positiveAlt) const {
  float v = 0.0f;
  // Two keys for one direction count once and opposite directions cancel: D with RightArrow gives
  // 1, D with A gives 0.
  if (key(positive) || key(positiveAlt)) v += 1.0f;
  if (key(negative) || key(negativeAlt)) v -= 1.0f;
  return v;
}

float InputState::axis(std::string_view name) const {
  if (auto it = axes_.find(name); it != axes_.end()) return it->second;
  if (name == "Mouse X") return mouseDelta_.x * mouseSensitivity;
  if (name == "Mouse Y") return mouseDelta_.y * mouseSensitivity;
  if (name == "Horizontal") return keyAxis(Key::A, Key::D, Key::LeftArrow, Key::RightArrow);
  if (name == "Vertical") return keyAxis(Key::S, Key::W, Key::DownArrow, Key::UpArrow);
  // insert() reports true only for a new name, so a component polling an unknown axis every frame
  // logs one error.
  if (reportedAxes_.insert(std::string(name)).second)
    log::error("Input axis \"" + std::string(name) + "\" is not set up");
  return 0.0f;
}

void InputState::moveMouseTo(Vec2 position) {
  // The first position has nothing to be measured from, so it adds no movement.
  if (mouseKnown_) mouseDelta_ += position - mousePosition_;
  mousePosition_ = position;
  mouseKnown_ = true;
}

void InputState::moveMouseBy(Vec2 delta) {
  mouseDelta_ += delta;
  mousePosition_ += delta;
  mouseKnown_ = true;
}

// Finds the finger's live touch. A finger lifted and put down again within a frame has two
// entries, and the finished one must not be changed. The pointer holds only until touches_ is next
// resized.
Touch* InputState::findTouch(int fingerId) {
  auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) {
    return t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled;
  });
  return it == touches_.end() ? nullptr : &*it;
}

void InputState::touchBegin(int fingerId, Vec2 position) {
  if (Touch* t = findTouch(fingerId)) {  // a finger never lifted: treat it as lifted first
    t->phase = TouchPhase::Ended;
  }
  touches_.push_back({fingerId, TouchPhase::Began, position, Vec2{}});
}

void InputState::touchMove(int fingerId, Vec2 position) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  // Sums the frame's moves: x going 10, 14, 20 gives 4 + 6 = 10.
  t->deltaPosition += position - t->position;
  t->position = position;
  // A touch that began in this frame keeps Began while moving, so readers still see its start.
  if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

void InputState::touchEnd(int fingerId, Vec2 position) {
  Touch* t = findTouch(fingerId);
  if (!t) return;
  t->deltaPosition += position - t->position;
  t->position = position;
  t->phase = TouchPhase::Ended;
}

void InputState::touchCancel(int fingerId) {
  if (Touch* t = findTouch(fingerId)) t->phase = TouchPhase::Canceled;
}

void InputState::setAxis(const std::string& name, float value) { axes_[name] = value; }
void InputState::clearAxis(const std::string& name) { axes_.erase(name); }
void InputState::setStick(const std::string& name, Vec2 value) { sticks_[name] = value; }
void InputState::clearStick(const std::string& name) { sticks_.erase(name); }

bool InputState::hasScriptedStick(std::string_view name) const { return sticks_.find(name) != sticks_.end(); }

Vec2 InputState::scriptedStick(std::string_view name) const {
  auto it = sticks_.find(name);
  return it == sticks_.end() ? Vec2{} : it->second;
}

std::vector<Touch> InputState::gameTouches() const {
  std::vector<Touch> free;
  for (const Touch& t : touches_)
    if (!t.taken) free.push_back(t);
  return free;
}

void InputState::takeTouch(int fingerId) {
  for (Touch& t : touches_)
    if (t.fingerId == fingerId && t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled) t.taken = true;
}

void InputState::requestClick(const std::string& objectName) { clicks_.push_back(objectName); }

void InputState::endFrame() {
  clicks_.clear();
  down_.reset();
  up_.reset();
  mouseDelta_ = Vec2{};
  // Finished touches must go before the loop below, which would otherwise make them stationary and
  // keep them on the screen.
  std::erase_if(touches_, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches_) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = Vec2{};
  }
}

}  // namespace platform
