// Scene data's writer: scene objects and their components' fields back to JSON.
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/scene_data.h"
#include "platform/core/world.h"

namespace platform {
using nlohmann::ordered_json;

namespace {

// Turns scene objects back into the JSON that the scene reader accepts. A first walk over the
// hierarchies numbers the objects, and a second writes them with their components and children.
// Numbering first lets a reference point to an object that is written later. Component fields go
// through the same declareFields as in reading, with a visitor that writes and an encoder for
// references.
ordered_json nums(std::initializer_list<float> values) { return floatsToJson(values, JsonFieldMode::Lenient); }

// Depth first, each object ahead of its children; the order decides the ids.
void collect(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) collect(c->object(), out);
}

}  // namespace

// The writer fills out while declare runs, and calls encodeRef to turn object references into
// JSON.
ordered_json writeFieldsJson(const std::function<void(FieldVisitor&)>& declare,
                             const std::function<ordered_json(const Object*)>& encodeRef) {
  ordered_json out = ordered_json::object();
  JsonFieldWriter writer(out, JsonFieldMode::Lenient, encodeRef);
  declare(writer);
  return out;
}

std::string writeSceneJson(const World& world, const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> all;
  for (SceneObject* r : roots) collect(*r, all);
  std::unordered_map<const SceneObject*, int64_t> ids;
  // Ids are fresh for each write and start at 1: root A with children B and C, followed by root D,
  // gives 1, 2, 3, 4.
  for (size_t i = 0; i < all.size(); ++i) ids[all[i]] = static_cast<int64_t>(i + 1);

  std::function<ordered_json(const Object*)> encode = [&](const Object* target) -> ordered_json {
    if (!target) return nullptr;
    const SceneObject* object = dynamic_cast<const SceneObject*>(target);
    const Component* component = dynamic_cast<const Component*>(target);
    // A component is referred to through its owner; one without an owner is written as null.
    if (component) object = component->hasOwner() ? &component->object() : nullptr;
    if (!object) return nullptr;
    ordered_json ref;
    // An object being written is referred to by id, even if it is also a template. Templates
    // outside the set go by name, and other targets become null with a warning.
    if (auto it = ids.find(object); it != ids.end()) {
      ref["object"] = it->second;
    } else if (std::string t = world.templateNameOf(*object); !t.empty()) {
      ref["template"] = t;
    } else {
      log::warning("a reference to '" + object->name + "', outside the scene written, is written as null");
      return nullptr;
    }
    if (component) ref["component"] = component->typeName();
    return ref;
  };

  // Held in a std::function so that the lambda can call itself for children. The ordered JSON type
  // keeps keys in the order they are assigned here.
  std::function<ordered_json(SceneObject&)> writeObject = [&](SceneObject& o) {
    ordered_json node;
    node["id"] = ids[&o];
    node["name"] = o.name;
    node["tag"] = o.tag;
    node["layer"] = o.layer;
    node["active"] = o.activeSelf();
    Vec3 p = o.transform().localPosition(), s = o.transform().localScale();
    Quat q = o.transform().localRotation();
    node["position"] = nums({p.x, p.y, p.z});
    // Order x, y, z, w, as the reader expects.
    node["rotation"] = nums({q.x, q.y, q.z, q.w});
    node["scale"] = nums({s.x, s.y, s.z});
    ordered_json comps = ordered_json::array();
    for (const auto& c : o.components()) {
      // Components that are no longer alive are left out, as are such children below.
      if (!c->alive()) continue;
      ordered_json entry;
      entry["type"] = c->typeName();
      entry["enabled"] = c->enabled();
      entry["fields"] = writeFieldsJson([&](FieldVisitor& v) { c->declareFields(v); }, encode);
      comps.push_back(std::move(entry));
    }
    node["components"] = std::move(comps);
    ordered_json children = ordered_json::array();
    for (Transform* c : o.transform().children())
      if (c->object().alive()) children.push_back(writeObject(c->object()));
    node["children"] = std::move(children);
    return node;
  };

  ordered_json doc;
  doc["objects"] = ordered_json::array();
  for (SceneObject* r : roots) doc["objects"].push_back(writeObject(*r));
  return doc.dump(2);
}

}  // namespace platform
