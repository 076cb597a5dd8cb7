/*
 * Turns JSON into a list of input steps sorted by frame and replays them into an InputState.
 * fromFile() parses the text and passes it to fromJson(), which runs parseStep() on each entry and
 * stores the results through add(). apply() then finds the steps of one frame and sends each
 * through applyInputStep(). Parsing problems travel as returned texts, where an empty one means
 * success, and reach the caller only if an error list was given.
 */
#include "platform/input/input_script.h"

#include <algorithm>
#include <fstream>

#include <nlohmann/json.hpp>

namespace platform {

namespace {

using Kind = InputStep::Kind;

bool readVec2(const nlohmann::json& j, Vec2& out) {
  if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) return false;
  out = {j[0].get<float>(), j[1].get<float>()};
  return true;
}

bool readKey(const nlohmann::json& j, Key& out) {
  if (j.is_string()) out = keyFromName(j.get<std::string>());
  else if (j.is_number_integer()) out = static_cast<Key>(j.get<int>());
  else return false;
  // On failure `out` may already hold the invalid key, so callers must drop it.
  return isValidKey(out);
}

// A step naming an axis or a stick: a value sets it (read by `read`), null clears it.
template <class Read>
std::string parseNamed(const nlohmann::json& j, const char* field, InputStep s, Kind set, Kind clear,
                       std::vector<InputStep>& out, Read read) {
  // The caller must have checked that the field exists, since indexing a const JSON object with a
  // missing key is undefined.
  if (!j[field].is_string()) return std::string(field) + " needs a name";
  s.name = j[field].get<std::string>();
  // A missing "value" reads as null too, so leaving it out clears the axis or stick.
  const auto& v = j.value("value", nlohmann::json());
  if (v.is_null()) s.kind = clear;
  else if (read(v, s)) s.kind = set;
  else return std::string(field) + " value is not of the right kind";
  out.push_back(s);
  return {};
}

// One JSON step into one or two steps; returns the problem, or an empty text.
std::string parseStep(const nlohmann::json& j, std::vector<InputStep>& out) {
  // The unsigned test turns away negative and fractional frame numbers.
  if (!j.is_object() || !j.contains("frame") || !j["frame"].is_number_unsigned()) return "needs a frame number";
  InputStep s;
  s.frame = j["frame"].get<std::uint64_t>();
  // The first known field decides the step: with both "press" and "axis" present, only the press
  // is used.
  for (const char* field : {"press", "release", "tap"}) {
    if (!j.contains(field)) continue;
    if (!readKey(j[field], s.key)) return "names no known key";
    s.kind = std::string(field) == "release" ? Kind::Release : Kind::Press;
    out.push_back(s);
    // A tap at frame 8 becomes a press at 8 and a release at 9, so the key is held across a frame
    // boundary.
    if (std::string(field) == "tap") {
      s.kind = Kind::Release;
      ++s.frame;
      out.push_back(s);
    }
    return {};
  }
  if (j.contains("axis")) {
    return parseNamed(j, "axis", s, Kind::SetAxis, Kind::ClearAxis, out, [](const nlohmann::json& v, InputStep& step) {
      if (!v.is_number()) return false;
      step.value = v.get<float>();
      return true;
    });
  }
  if (j.contains("mouse")) {
    if (!readVec2(j["mouse"], s.vector)) return "mouse needs [dx, dy]";
    s.kind = Kind::MoveMouse;
    out.push_back(s);
    return {};
  }
  if (j.contains("touch")) {
    if (!j["touch"].is_number_integer()) return "touch needs a finger number";
    s.finger = j["touch"].get<int>();
    const auto& phaseField = j.value("phase", nlohmann::json());
    // A phase that is missing or not text becomes empty and ends in the error below.
    const std::string phase = phaseField.is_string() ? phaseField.get<std::string>() : "";
    if (phase == "began") s.kind = Kind::TouchBegin;
    else if (phase == "moved") s.kind = Kind::TouchMove;
    else if (phase == "ended") s.kind = Kind::TouchEnd;
    else if (phase == "canceled") s.kind = Kind::TouchCancel;
    else return "touch phase must be began, moved, ended or canceled";
    // A cancelled touch needs no position, and one given is not read.
    if (s.kind != Kind::TouchCancel && !readVec2(j.value("position", nlohmann::json()), s.vector))
      return "touch needs a position [x, y]";
    out.push_back(s);
    return {};
  }
  if (j.contains("stick")) {
    return parseNamed(j, "stick", s, Kind::SetStick, Kind::ClearStick, out,
                      [](const nlohmann::json& v, InputStep& step) { return readVec2(v, step.vector); });
  }
  if (j.contains("click")) {
    if (!j["click"].is_string() || j["click"].get<std::string>().empty()) return "click needs an object name";
    s.kind = Kind::Click;
    s.name = j["click"].get<std::string>();
    out.push_back(s);
    return {};
  }
  return "does nothing known";
}

}  // namespace

InputScript InputScript::fromJson(const nlohmann::json& json, std::vector<std::string>* errors) {
  InputScript script;
  // Both forms are accepted: a bare array of steps, or an object holding it under "steps".
  const nlohmann::json* steps = &json;
  if (json.is_object()) {
    if (!json.contains("steps")) {
      if (errors) errors->push_back("input script has no \"steps\"");
      return script;
    }
    steps = &json["steps"];
  }
  if (!steps->is_array()) {
    if (errors) errors->push_back("input script steps must be an array");
    return script;
  }
  for (std::size_t i = 0; i < steps->size(); ++i) {
    std::vector<InputStep> parsed;
    const std::string problem = parseStep((*steps)[i], parsed);
    if (!problem.empty()) {
      // The index is the place in the JSON array, bad entries included, so it points at the entry
      // to mend. The remaining steps are still loaded.
      if (errors) errors->push_back("input script step " + std::to_string(i) + " " + problem);
      continue;
    }
    for (auto& s : parsed) script.add(std::move(s));
  }
  return script;
}

InputScript InputScript::fromFile(const std::string& path, std::vector<std::string>* errors) {
  std::ifstream in(path);
  if (!in) {
    if (errors) errors->push_back("input script " + path + " cannot be read");
    return {};
  }
  // The last argument turns exceptions off: malformed text gives a discarded value, tested next,
  // instead of a throw.
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  if (json.is_discarded()) {
    if (errors) errors->push_back("input script " + path + " is not JSON");
    return {};
  }
  return fromJson(json, errors);
}

void applyInputStep(const InputStep& s, InputState& input) {
  switch (s.kind) {
    case Kind::Press: input.press(s.key); break;
    case Kind::Release: input.release(s.key); break;
    case Kind::SetAxis: input.setAxis(s.name, s.value); break;
    case Kind::ClearAxis: input.clearAxis(s.name); break;
    case Kind::MoveMouse: input.moveMouseBy(s.vector); break;
    // No JSON field produces this kind; such a step has to be built in code and passed to add().
    case Kind::MoveMouseTo: input.moveMouseTo(s.vector); break;
    case Kind::TouchBegin: input.touchBegin(s.finger, s.vector); break;
    case Kind::TouchMove: input.touchMove(s.finger, s.vector); break;
    case Kind::TouchEnd: input.touchEnd(s.finger, s.vector); break;
    case Kind::TouchCancel: input.touchCancel(s.finger); break;
    case Kind::SetStick: input.setStick(s.name, s.vector); break;
    case Kind::ClearStick: input.clearStick(s.name); break;
    case Kind::Click: input.requestClick(s.name); break;
  }
}

void InputScript::add(InputStep step) {
  // upper_bound finds the place after all steps of the same frame, which keeps them in the order
  // added: a new step for frame 5 in 2, 5, 5, 8 goes just before the 8.
  auto at = std::upper_bound(steps_.begin(), steps_.end(), step.frame,
                             [](std::uint64_t frame, const InputStep& s) { return frame < s.frame; });
  steps_.insert(at, std::move(step));
}

void InputScript::apply(std::uint64_t frame, InputState& input) const {
  // The binary search relies on the order add() keeps. Only an exact frame matches, so steps of a
  // frame that is never passed in are not caught up later, and passing one twice feeds its steps
  // twice.
  auto it = std::lower_bound(steps_.begin(), steps_.end(), frame,
                             [](const InputStep& s, std::uint64_t f) { return s.frame < f; });
  for (; it != steps_.end() && it->frame == frame; ++it) applyInputStep(*it, input);
}

// An empty script gives 0, as does one whose steps are all on frame 0; size() tells them apart.
std::uint64_t InputScript::lastFrame() const { return steps_.empty() ? 0 : steps_.back().frame; }

}  // namespace platform
