// Scene data's writer: scene objects and their components' fields back to JSON.
#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/core/asset_loaders.h"
#include "platform/core/log.h"
#include "platform/core/scene_data.h"
#include "platform/core/world.h"

namespace platform {
using nlohmann::ordered_json;

namespace {

// The shortest decimal that reads back as the same float, so written scenes stay readable
// (0.1 rather than 0.10000000149011612).
ordered_json num(float f) {
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, f);
  *result.ptr = '\0';
  return ordered_json(std::strtod(buf, nullptr));
}

ordered_json nums(std::initializer_list<float> values) {
  ordered_json array = ordered_json::array();
  for (float f : values) array.push_back(num(f));
  return array;
}

class JsonFieldWriter final : public FieldVisitor {
 public:
  JsonFieldWriter(ordered_json& target, const std::function<ordered_json(const Object*)>& encodeRef)
      : encodeRef_(encodeRef) {
    scopes_.push_back({&target, false});
  }
  using FieldVisitor::field;
  void field(std::string_view n, bool& v) override { put(n, v); }
  void field(std::string_view n, int32_t& v) override { put(n, v); }
  void field(std::string_view n, int64_t& v) override { put(n, v); }
  void field(std::string_view n, uint32_t& v) override { put(n, v); }
  void field(std::string_view n, float& v) override { put(n, num(v)); }
  void field(std::string_view n, double& v) override { put(n, v); }
  void field(std::string_view n, std::string& v) override { put(n, v); }
  void field(std::string_view n, Vec2& v) override { put(n, nums({v.x, v.y})); }
  void field(std::string_view n, Vec3& v) override { put(n, nums({v.x, v.y, v.z})); }
  void field(std::string_view n, Vec4& v) override { put(n, nums({v.x, v.y, v.z, v.w})); }
  void field(std::string_view n, Quat& v) override { put(n, nums({v.x, v.y, v.z, v.w})); }
  void field(std::string_view n, Color& v) override { put(n, nums({v.r, v.g, v.b, v.a})); }
  void field(std::string_view n, Bounds& v) override {
    Vec3 s = v.size();
    put(n, ordered_json{{"center", nums({v.center.x, v.center.y, v.center.z})}, {"size", nums({s.x, s.y, s.z})}});
  }

 protected:
  void refField(std::string_view n, RefSlot& slot) override { put(n, encodeRef_(slot.target())); }
  void defField(std::string_view n, DefSlot& slot) override {
    const Definition* d = slot.target();
    put(n, d ? ordered_json(d->key()) : ordered_json(nullptr));
  }
  void assetField(std::string_view n, AssetSlot& slot) override {
    if (!slot.name().empty() && !AssetLoaders::global().save(slot.type(), slot.name(), slot.asset()))
      log::error("could not save asset '" + slot.name() + "' of field " + std::string(n));
    put(n, slot.name().empty() ? ordered_json(nullptr) : ordered_json(slot.name()));
  }
  void listField(std::string_view n, ListSlot& slot) override {
    ordered_json array = ordered_json::array();
    for (size_t i = 0; i < slot.size(); ++i) {
      ordered_json element;
      scopes_.push_back({&element, true});
      slot.visitElement(*this, i);
      scopes_.pop_back();
      array.push_back(std::move(element));
    }
    put(n, std::move(array));
  }
  void recordField(std::string_view n, RecordSlot& slot) override {
    if (!slot.present()) return put(n, nullptr);
    ordered_json object = ordered_json::object();
    scopes_.push_back({&object, false});
    slot.visitFields(*this);
    scopes_.pop_back();
    put(n, std::move(object));
  }

 private:
  void put(std::string_view n, ordered_json value) {
    auto& s = scopes_.back();
    if (s.element) *s.node = std::move(value);
    else (*s.node)[std::string(n)] = std::move(value);
  }
  struct Scope {
    ordered_json* node;
    bool element;
  };
  std::vector<Scope> scopes_;
  const std::function<ordered_json(const Object*)>& encodeRef_;
};

void collect(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) collect(c->object(), out);
}

}  // namespace

ordered_json writeFieldsJson(const std::function<void(FieldVisitor&)>& declare,
                             const std::function<ordered_json(const Object*)>& encodeRef) {
  ordered_json out = ordered_json::object();
  JsonFieldWriter writer(out, encodeRef);
  declare(writer);
  return out;
}

std::string writeSceneJson(const World& world, const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> all;
  for (SceneObject* r : roots) collect(*r, all);
  std::unordered_map<const SceneObject*, int64_t> ids;
  for (size_t i = 0; i < all.size(); ++i) ids[all[i]] = static_cast<int64_t>(i + 1);

  std::function<ordered_json(const Object*)> encode = [&](const Object* target) -> ordered_json {
    if (!target) return nullptr;
    const SceneObject* object = dynamic_cast<const SceneObject*>(target);
    const Component* component = dynamic_cast<const Component*>(target);
    if (component) object = component->hasOwner() ? &component->object() : nullptr;
    if (!object) return nullptr;
    ordered_json ref;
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
    node["rotation"] = nums({q.x, q.y, q.z, q.w});
    node["scale"] = nums({s.x, s.y, s.z});
    ordered_json comps = ordered_json::array();
    for (const auto& c : o.components()) {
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
