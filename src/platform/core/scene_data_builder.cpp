// Scene data's builder: scene objects, their components and fields from a scene or template file.
#include <exception>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/component_registry.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene_data.h"
#include "platform/core/world.h"

namespace platform {
using nlohmann::json;

// Builds scene objects from JSON text in two passes. The first pass walks the object tree depth
// first, makes objects and components, fills the id map and queues component fields; the second
// reads the queued fields, once ids of objects further down the file are known too. Problems go
// through one logging helper that prefixes the label, and building carries on with the default or
// without the bad entry. New objects are activated last, and only in scene mode.
void SceneReader::error(const std::string& text) { log::error(label_ + ": " + text); }

SceneObject* SceneReader::build(const json& node, SceneObject* parent, Mode mode, const std::string& templateName,
                                std::vector<SceneObject*>& made, std::vector<PendingFields>& pending, int depth) {
  // Roots have depth 0, so depth 200 still builds and an object at depth 201 is dropped along with
  // its children.
  if (depth > kMaxDepth) {
    error("objects nested deeper than " + std::to_string(kMaxDepth) + " levels; the deeper ones are skipped");
    return nullptr;
  }
  if (!node.is_object()) {
    error("an entry of \"objects\" or \"children\" is not an object; skipped");
    return nullptr;
  }
  std::string name = "Object";
  std::string tag = "Untagged";
  int32_t layer = 0;
  bool active = true;
  Vec3 position, scale = Vec3::one();
  Quat rotation;
  int64_t id = -1;
  std::string where = "object";
  // Taken straight from the node before the properties are read, so even errors about those
  // properties can name the object. A missing or non-string name leaves plain "object".
  if (auto it = node.find("name"); it != node.end() && it->is_string()) where = "object '" + it->get<std::string>() + "'";

  // A layer may also be given by name ("Laser").
  const auto layerNode = node.find("layer");
  const bool layerByName = layerNode != node.end() && layerNode->is_string();
  if (layerByName) {
    layer = layers::byName(layerNode->get<std::string>());
    if (layer < 0) {
      error(where + ".layer: no layer is named '" + layerNode->get<std::string>() + "'; keeping the default");
      layer = 0;
    }
  }
  JsonFieldReader props(world_, label_);
  // "layer" is also passed as an extra key because a layer given by name is never declared as a
  // field here and would otherwise be reported as unknown.
  props.read(node, where, [&](FieldVisitor& v) {
    v.field("id", id);
    v.field("name", name);
    v.field("tag", tag);
    if (!layerByName) v.field("layer", layer);
    v.field("active", active);
    v.field("position", position);
    v.field("rotation", rotation);
    v.field("scale", scale);
  }, {"components", "children", "layer"});
  // Catches numeric layers: 32 or -1 is logged and becomes 0. A layer given by name was already
  // checked above.
  if (layer < 0 || layer > 31) {
    error(where + ".layer: " + std::to_string(layer) + " is not a layer (0-31); keeping the default");
    layer = 0;
  }

  // Only the root becomes a template; its descendants are ordinary objects parented to it.
  const bool asTemplateRoot = mode == Mode::Template && parent == nullptr;
  SceneObject& o = asTemplateRoot ? world_.createTemplate(templateName.empty() ? name : templateName)
                                  : world_.createObject(name, parent ? &parent->transform() : nullptr);
  // The name in the data wins here, even when the template was created under a different
  // templateName.
  o.name = name;
  o.tag = tag;
  o.layer = layer;
  o.setActive(active);
  o.transform().setLocalPose(position, rotation.normalized());
  o.transform().setLocalScale(scale);
  // Pushed before the children are built, so parents precede their children in this list.
  made.push_back(&o);
  // An id of -1 means none was given; negative ids are not registered. On a duplicate, emplace
  // keeps the first entry, so references go to the first object with that id.
  if (id >= 0 && !ids_.emplace(id, &o).second) error(where + ".id: " + std::to_string(id) + " is used twice");

  if (auto comps = node.find("components"); comps != node.end()) {
    if (!comps->is_array()) error(where + ".components: expected an array; ignored");
    else
      for (const json& entry : *comps) {
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string()) {
          error(where + ".components: an entry without a \"type\" name; skipped");
          continue;
        }
        std::string type = entry["type"].get<std::string>();
        if (!ComponentRegistry::global().contains(type)) {
          error(where + ": unknown component '" + type + "'; skipped");
          continue;
        }
        std::unique_ptr<Component> component;
        // A constructor that throws costs only this component; the remaining entries are still
        // built.
        try {
          component = ComponentRegistry::global().create(type);
        } catch (const std::exception& e) {
          error(where + ": component '" + type + "' could not be made (" + e.what() + "); skipped");
        }
        if (!component) continue;
        Component& added = o.addComponent(std::move(component));
        std::string cwhere = where + " " + type;
        if (auto en = entry.find("enabled"); en != entry.end()) {
          if (en->is_boolean()) added.setEnabled(en->get<bool>());
          else error(cwhere + ".enabled: expected true or false; keeping the default");
        }
        for (auto it = entry.begin(); it != entry.end(); ++it)
          if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
            error(cwhere + ": unknown key '" + it.key() + "'; ignored");
        // Stores pointers to the component and into the parsed document, so the document must stay
        // alive and unmodified until the queue has been read.
        if (auto f = entry.find("fields"); f != entry.end()) pending.push_back({&added, &*f, cwhere});
      }
    // Runs after the listed components are added. Indexing and asking for size() on each turn
    // keeps the loop valid if addRequired appends to the list, and visits the appended components
    // too.
    for (size_t i = 0; i < o.components().size(); ++i) {
      const auto* e = ComponentRegistry::global().find(o.components()[i]->typeName());
      if (e && e->addRequired) e->addRequired(o);
    }
  }
  if (auto children = node.find("children"); children != node.end()) {
    if (!children->is_array()) error(where + ".children: expected an array; ignored");
    else
      for (const json& child : *children) build(child, &o, mode, templateName, made, pending, depth + 1);
  }
  return &o;
}

bool SceneReader::read(std::string_view text, Mode mode, const std::string& templateName,
                       std::vector<SceneObject*>& roots) {
  // Exceptions are off, so bad text gives a discarded value instead of throwing; the last argument
  // lets the files contain comments.
  json doc = json::parse(text.begin(), text.end(), nullptr, false, true);
  if (doc.is_discarded()) {
    error("not JSON; nothing loaded");
    return false;
  }
  if (!doc.is_object() || !doc.contains("objects") || !doc["objects"].is_array()) {
    error("expected a JSON object with an \"objects\" array; nothing loaded");
    return false;
  }
  std::vector<SceneObject*> made;
  std::vector<PendingFields> pending;
  ++world_.buildDepth_;
  for (const json& node : doc["objects"]) {
    // Tests the caller's list, which must therefore be empty on entry for a template. An entry
    // that fails to build leaves it empty, so the next one is tried.
    if (mode == Mode::Template && !roots.empty()) {
      error("a template file holds one root object; the others are ignored");
      break;
    }
    if (SceneObject* o = build(node, nullptr, mode, templateName, made, pending, 0)) roots.push_back(o);
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") error("unknown key '" + it.key() + "'; ignored");
  // Unlike the reader used for object properties, this one gets the id map, complete by now.
  JsonFieldReader reader(world_, label_, &ids_);
  for (const PendingFields& p : pending)
    reader.read(*p.fields, p.where, [&](FieldVisitor& v) { p.component->declareFields(v); });
  --world_.buildDepth_;
  if (mode == Mode::Scene) world_.activateNew(made);
  return true;
}

}  // namespace platform
