// Scene data: JSON files of scene objects, their components and the components' declared fields.
//
//   { "objects": [
//       { "id": 1, "name": "Player", "tag": "Player", "layer": 9 (or "Player"), "active": true,
//         "position": [0, 0, 0], "rotation": [0, 0, 0, 1], "scale": [1, 1, 1],
//         "components": [ { "type": "PlayerLogic", "enabled": true, "fields": { "speed": 4 } } ],
//         "children": [ ... ] } ] }
//
// Field values: numbers, booleans, strings; vectors, quaternions and colours as arrays (a colour
// also as "#RRGGBB"); bounds as {"center": [..], "size": [..]}; enums as integers; lists as
// arrays; records as objects. References: {"object": id} for a scene object, with
// "component": "TypeName" for a component on it; {"template": "Name"} (optionally with
// "component") for a template under assets/templates; null for none. Definitions by key
// ("lasers/DefaultLaser"), assets by name.
//
// Bad data never stops a load: each problem logs one error naming the file and the field, and
// the field keeps its default. A field the data leaves out keeps its default silently.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_visitor.h"
#include "platform/core/json_fields.h"

namespace platform {

class World;
class SceneObject;

// Builds scene objects from scene data.
class SceneReader {
 public:
  enum class Mode { Scene, Template };
  SceneReader(World& world, std::string label) : world_(world), label_(std::move(label)) {}
  // In Template mode the first root becomes the template `templateName`. False when the text is
  // not scene data at all (then nothing is built).
  bool read(std::string_view text, Mode mode, const std::string& templateName, std::vector<SceneObject*>& roots);

 private:
  struct PendingFields {
    Component* component;
    const nlohmann::json* fields;
    std::string where;
  };
  // Deeper hierarchies than this are refused, so hostile data cannot exhaust the stack.
  static constexpr int kMaxDepth = 200;
  SceneObject* build(const nlohmann::json& node, SceneObject* parent, Mode mode, const std::string& templateName,
                     std::vector<SceneObject*>& made, std::vector<PendingFields>& pending, int depth);
  void error(const std::string& text);

  World& world_;
  std::string label_;
  JsonFieldReader::IdMap ids_;
};

// The objects under `roots` as scene data.
std::string writeSceneJson(const World& world, const std::vector<SceneObject*>& roots);
// One declaration's fields as a JSON object (references written as in scene data where they
// can be; else null).
nlohmann::ordered_json writeFieldsJson(const std::function<void(FieldVisitor&)>& declare,
                                       const std::function<nlohmann::ordered_json(const Object*)>& encodeRef);

}  // namespace platform
