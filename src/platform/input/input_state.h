// The input of the current frame: keys, mouse, named axes, touches and scripted stick values.
// The window and scripted input (tests, headless runs) feed it between frames through the same
// calls; components read it during the frame; endFrame() closes the frame.
#pragma once

#include <bitset>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/key_code.h"
#include "platform/input/touch.h"
#include "platform/math/vec2.h"

namespace platform {

class InputState {
 public:
  // ---- reading, during a frame ----
  bool keyDown(Key key) const;  // went down in this frame
  bool key(Key key) const;      // is held
  bool keyUp(Key key) const;    // went up in this frame

  // Named axes: "Mouse X" and "Mouse Y" (mouse movement of this frame times mouseSensitivity),
  // "Horizontal" (A/D, left/right arrows) and "Vertical" (S/W, down/up arrows) in -1..1, and any
  // name given a value by setAxis(), which also overrides the built-in ones. An unknown name
  // reads 0 and is reported once.
  float axis(std::string_view name) const;

  Vec2 mousePosition() const { return mousePosition_; }
  Vec2 mouseDelta() const { return mouseDelta_; }

  // This frame's touches, in the order they were put down.
  int touchCount() const { return static_cast<int>(touches_.size()); }
  const Touch& touch(int index) const { return touches_.at(static_cast<std::size_t>(index)); }
  const std::vector<Touch>& touches() const { return touches_; }
  // The touches no on-screen widget took: what the game's own touch handling reads.
  std::vector<Touch> gameTouches() const;
  // The mouse button went down over a widget and is still held (or went up in this frame).
  bool mouseTaken() const { return mouseTaken_; }

  // Clicks asked for by object name (scripted input); the widget layer carries them out.
  const std::vector<std::string>& clickRequests() const { return clicks_; }

  // A stick value given by script under a name; an on-screen stick with that name reports it.
  bool hasScriptedStick(std::string_view name) const;
  Vec2 scriptedStick(std::string_view name) const;

  float mouseSensitivity = 0.1f;

  // ---- feeding, between frames ----
  void press(Key key);
  void release(Key key);
  void releaseAll();
  void moveMouseTo(Vec2 position);  // adds the movement to this frame's delta
  void moveMouseBy(Vec2 delta);
  void touchBegin(int fingerId, Vec2 position);
  void touchMove(int fingerId, Vec2 position);
  void touchEnd(int fingerId, Vec2 position);
  void touchCancel(int fingerId);
  void setAxis(const std::string& name, float value);
  void clearAxis(const std::string& name);
  void setStick(const std::string& name, Vec2 value);
  void clearStick(const std::string& name);
  void requestClick(const std::string& objectName);

  // ---- marking, by the widget layer in the frame's start ----
  void takeTouch(int fingerId);
  void setMouseTaken(bool taken) { mouseTaken_ = taken; }

  // Closes the frame: what happened "in this frame" is forgotten, held keys stay held, ended
  // touches go, the others become stationary.
  void endFrame();

 private:
  Touch* findTouch(int fingerId);
  float keyAxis(Key negative, Key positive, Key negativeAlt, Key positiveAlt) const;

  std::bitset<kKeySlots> held_, down_, up_;
  Vec2 mousePosition_, mouseDelta_;
  bool mouseKnown_ = false;
  std::vector<Touch> touches_;
  std::vector<std::string> clicks_;
  bool mouseTaken_ = false;
  std::map<std::string, float, std::less<>> axes_;
  std::map<std::string, Vec2, std::less<>> sticks_;
  mutable std::set<std::string, std::less<>> reportedAxes_;
};

}  // namespace platform
