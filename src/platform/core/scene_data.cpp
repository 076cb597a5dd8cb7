/*
 * Loads scenes and templates from JSON into a world and writes scenes back, both by handing a
 * field visitor to the code that declares an object's or component's fields. SceneReader works in
 * two passes: build makes the objects and components and notes their ids, then JsonFieldReader
 * fills the component fields, so a reference may name an object that comes later in the file. A
 * bad entry or value is logged and reading goes on. The writer numbers the objects first and then
 * emits the same layout, with JsonFieldWriter as the counterpart of the reader.
 */
#include "platform/core/scene_data.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <exception>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/asset_loaders.h"
#include "platform/core/component_registry.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// Values land in out as they are checked, so a failure on a later element leaves it partly
// written. Callers pass a scratch array and copy from it on success. A wrong element count fails
// before anything is written.
bool readFloats(const json& n, float* out, size_t count) {
  if (!n.is_array() || n.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!n[i].is_number()) return false;
    out[i] = static_cast<float>(n[i].get<double>());
  }
  return true;
}

// Accepts a float with no fraction, so 3.0 reads as 3 while 3.5 fails. out is written just before
// returning true, so a failed read leaves the caller's value alone.
bool readInteger(const json& n, int64_t& out) {
  if (n.is_number_integer()) {
    // An unsigned value above the int64 maximum would turn negative in the conversion below.
    if (n.is_number_unsigned() && n.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return false;
    out = n.get<int64_t>();
    return true;
  }
  if (n.is_number_float()) {
    double d = n.get<double>();
    // Converting a double outside the int64 range is undefined, so the limit sits a little under
    // 2^63 (about 9.22e18).
    if (std::floor(d) != d || !(std::fabs(d) < 9.2e18)) return false;
    out = static_cast<int64_t>(d);
    return true;
  }
  return false;
}

}  // namespace

// ---------------------------------------------------------------- field reader

JsonFieldReader::JsonFieldReader(World& world, std::string label, const IdMap* ids)
    : world_(world), label_(std::move(label)), ids_(ids) {}

// Entry point for one set of fields. where starts the path shown in messages, and extraKeys names
// the keys that the caller handles itself and that must not be reported as unknown.
void JsonFieldReader::read(const json& fields, const std::string& where,
                           const std::function<void(FieldVisitor&)>& declare, const std::vector<std::string>& extraKeys) {
  if (!fields.is_object()) {
    ++errors_;
    log::error(label_ + ": " + where + ": fields must be a JSON object; keeping the defaults");
    return;
  }
  readObjectScope(fields, where, declare, extraKeys);
}

// Runs declare with node as the current scope: declare calls back into the field methods, whose
// lookups mark the keys they find as seen. The keys left over are then reported, so with a
// declared field "speed", {"speed": 2, "sped": 3} logs an error for "sped". Records nest by
// calling this again from recordField.
void JsonFieldReader::readObjectScope(const json& node, std::string path,
                                      const std::function<void(FieldVisitor&)>& declare,
                                      const std::vector<std::string>& extraKeys) {
  scopes_.push_back(Scope{&node, false, std::move(path), {}});
  declare(*this);
  // The scope is fetched from the stack afresh, since nested pushes during declare may have moved
  // the vector's storage. It is taken out before the pop because its path and seen keys are still
  // needed.
  Scope scope = std::move(scopes_.back());
  scopes_.pop_back();
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(scope.seen.begin(), scope.seen.end(), key) != scope.seen.end()) continue;
    if (std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end()) continue;
    ++errors_;
    log::error(label_ + ": " + scope.path + "." + key + ": no such field; ignored");
  }
}

// Returns null for a key that is absent, which callers treat as "leave the value as it is" and not
// as an error. Inside a list element the node is the value itself, so the name is ignored.
const json* JsonFieldReader::lookup(std::string_view name) {
  if (scopes_.empty()) return nullptr;
  Scope& s = scopes_.back();
  if (s.element) return s.node;
  std::string key(name);
  auto it = s.node->find(key);
  if (it == s.node->end()) return nullptr;
  s.seen.push_back(std::move(key));
  return &*it;
}

// Builds the place shown in messages, such as "object 'Door' Mover.points[2].x". An element's path
// already ends in its index, so no name is added to it.
std::string JsonFieldReader::pathOf(std::string_view name) const {
  if (scopes_.empty()) return std::string(name);
  const Scope& s = scopes_.back();
  return s.element ? s.path : s.path + "." + std::string(name);
}

void JsonFieldReader::fail(std::string_view name, const std::string& problem) {
  ++errors_;
  log::error(label_ + ": " + pathOf(name) + ": " + problem + "; keeping the default");
}

// Shared by the plain value fields. apply gets the node when the key is present and returns false
// when it is of the wrong kind, which is logged with the expected text. It should change the
// target just on success, because the message says the default is kept.
template <class F>
void JsonFieldReader::read(std::string_view name, const char* expected, F&& apply) {
  const json* n = lookup(name);
  if (!n) return;
  if (!apply(*n)) fail(name, std::string("expected ") + expected);
}

void JsonFieldReader::field(std::string_view name, bool& v) {
  read(name, "true or false", [&](const json& n) {
    if (!n.is_boolean()) return false;
    v = n.get<bool>();
    return true;
  });
}

void JsonFieldReader::field(std::string_view name, int32_t& v) {
  read(name, "a 32-bit integer", [&](const json& n) {
    // Read as 64 bits first so the range is checked before narrowing: 3000000000 is refused here
    // and does not wrap to a negative number.
    int64_t i;
    if (!readInteger(n, i) || i < std::numeric_limits<int32_t>::min() || i > std::numeric_limits<int32_t>::max())
      return false;
    v = static_cast<int32_t>(i);
    return true;
  });
}

void JsonFieldReader::field(std::string_view name, int64_t& v) {
  read(name, "an integer", [&](const json& n) { return readInteger(n, v); });
}

void JsonFieldReader::field(std::string_view name, uint32_t& v) {
  read(name, "a whole number from 0 to 4294967295", [&](const json& n) {
    int64_t i;
    if (!readInteger(n, i) || i < 0 || i > std::numeric_limits<uint32_t>::max()) return false;
    v = static_cast<uint32_t>(i);
    return true;
  });
}

void JsonFieldReader::field(std::string_view name, float& v) {
  read(name, "a number", [&](const json& n) {
    if (!n.is_number()) return false;
    v = static_cast<float>(n.get<double>());
    return true;
  });
}

void JsonFieldReader::field(std::string_view name, double& v) {
  read(name, "a number", [&](const json& n) {
    if (!n.is_number()) return false;
    v = n.get<double>();
    return true;
  });
}

void JsonFieldReader::field(std::string_view name, std::string& v) {
  read(name, "a string", [&](const json& n) {
    if (!n.is_string()) return false;
    v = n.get<std::string>();
    return true;
  });
}

// A vector kind read from an array of N numbers, built by brace initialisation from them.
template <class V, size_t N>
void JsonFieldReader::readVector(std::string_view name, const char* expected, V& v) {
  read(name, expected, [&](const json& n) {
    float f[N];
    if (!readFloats(n, f, N)) return false;
    // Expands to V{f[0], f[1], f[2]} for N = 3, so V must take its components in the order the
    // file lists them.
    [&]<size_t... I>(std::index_sequence<I...>) { v = V{f[I]...}; }(std::make_index_sequence<N>{});
    return true;
  });
}

void JsonFieldReader::field(std::string_view name, Vec2& v) { readVector<Vec2, 2>(name, "an array of 2 numbers", v); }
void JsonFieldReader::field(std::string_view name, Vec3& v) { readVector<Vec3, 3>(name, "an array of 3 numbers", v); }
void JsonFieldReader::field(std::string_view name, Vec4& v) { readVector<Vec4, 4>(name, "an array of 4 numbers", v); }
// The four numbers are taken as they are, with no normalisation; SceneReader::build normalises an
// object's own rotation itself.
void JsonFieldReader::field(std::string_view name, Quat& v) {
  readVector<Quat, 4>(name, "an array of 4 numbers (x, y, z, w)", v);
}

void JsonFieldReader::field(std::string_view name, Color& v) {
  read(name, "an array of 3 or 4 numbers or \"#RRGGBB\"", [&](const json& n) {
    if (n.is_string()) return Color::fromHex(n.get<std::string>(), v);
    // Alpha starts at 1 for the three-number form. The failed attempt at four does not disturb it,
    // because the size check comes before any write: [1, 0, 0] gives (1, 0, 0, 1).
    float f[4] = {0, 0, 0, 1};
    if (!(readFloats(n, f, 4) || readFloats(n, f, 3))) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  });
}

void JsonFieldReader::field(std::string_view name, Bounds& v) {
  read(name, "{\"center\": [x, y, z], \"size\": [x, y, z]}", [&](const json& n) {
    if (!n.is_object() || !n.contains("center") || !n.contains("size")) return false;
    float c[3], s[3];
    if (!readFloats(n["center"], c, 3) || !readFloats(n["size"], s, 3)) return false;
    v = Bounds({c[0], c[1], c[2]}, {s[0], s[1], s[2]});
    return true;
  });
}

// Resolves {"object": id} through the id map or {"template": name} through the world, with
// "object" winning when both are given. An optional "component" type name is passed on to the
// slot, which picks what to point at on the object found. An explicit null clears the reference,
// while an absent key leaves it alone.
void JsonFieldReader::refField(std::string_view name, RefSlot& slot) {
  const json* n = lookup(name);
  if (!n) return;
  if (n->is_null()) {
    slot.assign(nullptr);
    return;
  }
  if (!n->is_object()) return fail(name, "a reference ({\"object\": id} or {\"template\": name}) or null");
  std::string componentType;
  if (auto c = n->find("component"); c != n->end()) {
    if (!c->is_string()) return fail(name, "\"component\" to be a type name");
    componentType = c->get<std::string>();
  }
  SceneObject* object = nullptr;
  if (auto id = n->find("object"); id != n->end()) {
    int64_t key;
    if (!readInteger(*id, key)) return fail(name, "\"object\" to be an object id");
    // The map must be complete by now, which is why SceneReader reads component fields after all
    // objects are built. A reader made without a map can resolve templates but no object ids.
    if (ids_)
      if (auto it = ids_->find(key); it != ids_->end()) object = it->second;
    if (!object) return fail(name, "a reference to object " + std::to_string(key) + ", which does not exist");
  } else if (auto t = n->find("template"); t != n->end()) {
    if (!t->is_string()) return fail(name, "\"template\" to be a template name");
    object = world_.templateNamed(t->get<std::string>());
    if (!object) return fail(name, "a reference to template '" + t->get<std::string>() + "', which does not exist");
  } else {
    return fail(name, "a reference ({\"object\": id} or {\"template\": name}) or null");
  }
  if (!slot.assignFromObject(*object, componentType))
    fail(name, "a reference to object '" + object->name + "' with a fitting component" +
                   (componentType.empty() ? std::string() : " " + componentType) + ", which it has not");
}

void JsonFieldReader::defField(std::string_view name, DefSlot& slot) {
  const json* n = lookup(name);
  if (!n) return;
  if (n->is_null()) {
    slot.assign(nullptr);
    return;
  }
  if (!n->is_string()) return fail(name, "a definition key or null");
  std::string key = n->get<std::string>();
  auto definition = world_.definitions().find(key);
  if (!definition) return fail(name, "a reference to definition '" + key + "', which does not exist");
  // The slot refuses a definition that exists but has another type than the field wants.
  if (!slot.assign(definition)) fail(name, "a definition of another type than '" + key + "'");
}

// Null clears both the name and the asset. Otherwise the name is stored, and the asset itself is
// loaded right here if a loader is registered for the slot's type; for a type without one the name
// alone is kept.
void JsonFieldReader::assetField(std::string_view name, AssetSlot& slot) {
  const json* n = lookup(name);
  if (!n) return;
  if (n->is_null()) {
    slot.name().clear();
    slot.assign(nullptr);
    return;
  }
  if (!n->is_string()) return fail(name, "an asset name or null");
  slot.name() = n->get<std::string>();
  if (AssetLoaders::global().has(slot.type())) {
    auto asset = AssetLoaders::global().load(world_, slot.type(), slot.name());
    if (!asset) return fail(name, "an asset named '" + slot.name() + "', which does not exist");
    slot.assign(asset);
  }
}

void JsonFieldReader::listField(std::string_view name, ListSlot& slot) {
  const json* n = lookup(name);
  if (!n) return;
  if (!n->is_array()) return fail(name, "an array");
  // Taken before any element scope is pushed, because pathOf looks at the top of the stack.
  std::string base = pathOf(name);
  // The list takes the array's length, whatever it held before. An element that then fails to read
  // keeps the value it has after the resize.
  slot.resize(n->size());
  for (size_t i = 0; i < n->size(); ++i) {
    // Marks the scope as an element, so whichever field or record method visitElement calls reads
    // this array entry directly, whatever name it passes.
    scopes_.push_back(Scope{&(*n)[i], true, base + "[" + std::to_string(i) + "]", {}});
    slot.visitElement(*this, i);
    scopes_.pop_back();
  }
}

void JsonFieldReader::recordField(std::string_view name, RecordSlot& slot) {
  const json* n = lookup(name);
  if (!n) return;
  // A record held by shared pointer may be empty, so null clears it; for one held by value, null
  // falls through to the "expected an object" error.
  if (n->is_null() && slot.shared()) {
    slot.clear();
    return;
  }
  if (!n->is_object()) return fail(name, "an object");
  slot.create();
  readObjectScope(*n, pathOf(name), [&](FieldVisitor& v) { slot.visitFields(v); }, {});
}

// ---------------------------------------------------------------- scene reader

void SceneReader::error(const std::string& text) { log::error(label_ + ": " + text); }

// Makes one object, its components and, by recursion, its children. Returns null when the entry is
// skipped, and its children are then skipped with it. made receives parents before their children.
// pending receives pointers into the JSON document, which must therefore outlive it.
SceneObject* SceneReader::build(const json& node, SceneObject* parent, Mode mode, const std::string& templateName,
                                std::vector<SceneObject*>& made, std::vector<PendingFields>& pending, int depth) {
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
  // Found ahead of the normal field reading so that errors about the other fields can already name
  // the object.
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
  // "layer" is declared as a number only when it was not given as a name; listing it among the
  // extra keys keeps the name form from being reported as unknown. "components" and "children" are
  // listed because they are handled further down.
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
  // A name that was not found has already been replaced by 0, so this is about numbers given in
  // the file.
  if (layer < 0 || layer > 31) {
    error(where + ".layer: " + std::to_string(layer) + " is not a layer (0-31); keeping the default");
    layer = 0;
  }

  // Just the root of a template is registered as one; its descendants are created as ordinary
  // objects parented below it.
  const bool asTemplateRoot = mode == Mode::Template && parent == nullptr;
  SceneObject& o = asTemplateRoot ? world_.createTemplate(templateName.empty() ? name : templateName)
                                  : world_.createObject(name, parent ? &parent->transform() : nullptr);
  // A template may be registered under templateName, so the object's name is set again from the
  // file.
  o.name = name;
  o.tag = tag;
  o.layer = layer;
  o.setActive(active);
  o.transform().setLocalPose(position, rotation.normalized());
  o.transform().setLocalScale(scale);
  made.push_back(&o);
  // A negative id, including the default -1, means the object has none. emplace keeps the first
  // entry, so references to a repeated id lead to the first object that used it.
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
        // create may throw; the pointer then stays null and the entry is skipped, so one component
        // that cannot be made does not stop the rest of the load.
        std::unique_ptr<Component> component;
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
        // Fields wait for the second pass, since their references may name objects not built yet.
        if (auto f = entry.find("fields"); f != entry.end()) pending.push_back({&added, &*f, cwhere});
      }
    // Runs once the listed components are all attached. The index and the size read afresh on each
    // turn stay valid if addRequired appends to the list, and a component appended this way gets
    // its own turn.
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

// Returns false, with nothing created, when the text is not JSON or has no "objects" array. Errors
// further in are logged and the result is still true, so true does not mean that all entries were
// loaded. In template mode roots must come in empty, or the loop stops at its first entry.
bool SceneReader::read(std::string_view text, Mode mode, const std::string& templateName,
                       std::vector<SceneObject*>& roots) {
  // The last two arguments turn off exceptions, so bad text gives a discarded value, and allow
  // comments in the file.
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
  // Stays raised through both passes and drops before activateNew, which thus sees objects whose
  // fields are already filled in.
  ++world_.buildDepth_;
  for (const json& node : doc["objects"]) {
    if (mode == Mode::Template && !roots.empty()) {
      error("a template file holds one root object; the others are ignored");
      break;
    }
    if (SceneObject* o = build(node, nullptr, mode, templateName, made, pending, 0)) roots.push_back(o);
  }
  for (auto it = doc.begin(); it != doc.end(); ++it)
    if (it.key() != "objects") error("unknown key '" + it.key() + "'; ignored");
  // The second pass: this reader gets the id map that build has filled, and the JSON nodes behind
  // pending still live in doc.
  JsonFieldReader reader(world_, label_, &ids_);
  for (const PendingFields& p : pending)
    reader.read(*p.fields, p.where, [&](FieldVisitor& v) { p.component->declareFields(v); });
  --world_.buildDepth_;
  if (mode == Mode::Scene) world_.activateNew(made);
  return true;
}

// ---------------------------------------------------------------- writer

namespace {

// The shortest decimal that reads back as the same float, so written scenes stay readable
// (0.1 rather than 0.10000000149011612).
ordered_json num(float f) {
  char buf[32];
  // to_chars does not terminate its output, and strtod needs a terminated string. The shortest
  // form of a float fits well within 32 characters.
  auto result = std::to_chars(buf, buf + sizeof buf, f);
  *result.ptr = '\0';
  return ordered_json(std::strtod(buf, nullptr));
}

ordered_json nums(std::initializer_list<float> values) {
  ordered_json array = ordered_json::array();
  for (float f : values) array.push_back(num(f));
  return array;
}

// Emits the fields it is shown into a JSON object, reading the values and leaving them unchanged.
// The top of the scope stack says where a value goes: under its name in an object, or in place of
// the whole node for a list element. target and encodeRef are kept by pointer and reference, so
// both must outlive the writer.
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
    // Writing a field also saves the asset it names. When the save fails, that is logged and the
    // name is still written; an asset without a name is written as null.
    if (!slot.name().empty() && !AssetLoaders::global().save(slot.type(), slot.name(), slot.asset()))
      log::error("could not save asset '" + slot.name() + "' of field " + std::string(n));
    put(n, slot.name().empty() ? ordered_json(nullptr) : ordered_json(slot.name()));
  }
  void listField(std::string_view n, ListSlot& slot) override {
    ordered_json array = ordered_json::array();
    for (size_t i = 0; i < slot.size(); ++i) {
      // Each element is built in a local value and moved into the array afterwards, since a scope
      // pointing into the array would dangle when the array grows.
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
    // Popped before put, so the finished object lands in the enclosing scope and not in itself.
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

// Lists an object before its descendants, depth first, which sets the order in which
// writeSceneJson hands out ids.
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

// Numbers all objects from 1 before writing any, so a reference to a later object can be encoded.
// Roots A (with child B) and C get ids 1, 2 and 3.
std::string writeSceneJson(const World& world, const std::vector<SceneObject*>& roots) {
  std::vector<SceneObject*> all;
  for (SceneObject* r : roots) collect(*r, all);
  std::unordered_map<const SceneObject*, int64_t> ids;
  for (size_t i = 0; i < all.size(); ++i) ids[all[i]] = static_cast<int64_t>(i + 1);

  // A component is encoded as its owner plus its type name, the form refField reads back. Objects
  // being written go by id and templates by name. A target elsewhere in the world has no form in
  // the file and becomes null with a warning.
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

  // Held in a std::function so that the lambda can call itself for the children. Poses are local,
  // matching what build sets under the parent.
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
      // Destroyed components may still be in the list until their memory is released, so they are
      // passed over, as destroyed children are below.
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
