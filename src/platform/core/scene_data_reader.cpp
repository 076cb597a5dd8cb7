// Scene data's field reader: one JSON object into a field declaration, each bad field logged and
// left at its default.
#include "platform/core/scene_data.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/core/asset_loaders.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {
using nlohmann::json;

namespace {

// Reads one JSON object into a field declaration by acting as its visitor: the declaration names a
// field, the reader finds the value in the innermost scope and overwrites the variable only if the
// value fits. Scopes form a stack. An object scope looks values up by name and remembers the names
// asked for, while an element scope stands for one list entry and ignores the name. Lists and
// records push further scopes, so nested data runs through the same methods. Keys nobody asked for
// are reported when an object scope closes.
bool readFloats(const json& n, float* out, size_t count) {
  if (!n.is_array() || n.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!n[i].is_number()) return false;
    out[i] = static_cast<float>(n[i].get<double>());
  }
  return true;
}

// Accepts floats without a fraction, so 4.0 reads as 4 while 4.5 is refused. The output is written
// only on success, which lets callers pass their field directly.
bool readInteger(const json& n, int64_t& out) {
  if (n.is_number_integer()) {
    // Larger unsigned values would turn negative when read as a signed 64-bit number.
    if (n.is_number_unsigned() && n.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
      return false;
    out = n.get<int64_t>();
    return true;
  }
  if (n.is_number_float()) {
    double d = n.get<double>();
    // The bound lies just under 2^63, about 9.22e18, so the cast below cannot overflow.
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

// The entry point for a whole object. If the value is not an object the declaration is never run,
// so its variables stay as they were.
void JsonFieldReader::read(const json& fields, const std::string& where,
                           const std::function<void(FieldVisitor&)>& declare, const std::vector<std::string>& extraKeys) {
  if (!fields.is_object()) {
    ++errors_;
    log::error(label_ + ": " + where + ": fields must be a JSON object; keeping the defaults");
    return;
  }
  readObjectScope(fields, where, declare, extraKeys);
}

void JsonFieldReader::readObjectScope(const json& node, std::string path,
                                      const std::function<void(FieldVisitor&)>& declare,
                                      const std::vector<std::string>& extraKeys) {
  // The declaration's calls back into this reader resolve against this scope until it is popped;
  // nested scopes are pushed and popped above it.
  scopes_.push_back(Scope{&node, false, std::move(path), {}});
  declare(*this);
  // Moved out before the pop because the seen names and the path are still needed for the check
  // below.
  Scope scope = std::move(scopes_.back());
  scopes_.pop_back();
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    // With a declaration of "speed" and data {"speed": 4, "sped": 5}, seen holds only "speed", so
    // "sped" is logged as no such field.
    if (std::find(scope.seen.begin(), scope.seen.end(), key) != scope.seen.end()) continue;
    if (std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end()) continue;
    ++errors_;
    log::error(label_ + ": " + scope.path + "." + key + ": no such field; ignored");
  }
}

const json* JsonFieldReader::lookup(std::string_view name) {
  if (scopes_.empty()) return nullptr;
  Scope& s = scopes_.back();
  // A list element is its own value, whatever name the slot passes for it.
  if (s.element) return s.node;
  std::string key(name);
  auto it = s.node->find(key);
  if (it == s.node->end()) return nullptr;
  // Marked as seen before the value is converted, so a field of the wrong type gives one error and
  // not a second one about an unknown key.
  s.seen.push_back(std::move(key));
  return &*it;
}

// Gives paths such as "object 'Player' PlayerLogic.speed"; inside a list the scope's path already
// ends in its index, as in "points[2]".
std::string JsonFieldReader::pathOf(std::string_view name) const {
  if (scopes_.empty()) return std::string(name);
  const Scope& s = scopes_.back();
  return s.element ? s.path : s.path + "." + std::string(name);
}

void JsonFieldReader::fail(std::string_view name, const std::string& problem) {
  ++errors_;
  log::error(label_ + ": " + pathOf(name) + ": " + problem + "; keeping the default");
}

// Shared by the plain value kinds. An absent field returns silently; apply returns false for a
// value that does not fit and must then leave the variable alone.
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
    int64_t i;
    // Read at 64 bits first so that 3000000000 is refused here instead of being cut down to a
    // wrong 32-bit value.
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
    // A negative number such as -1 is refused; the cast would turn it into 4294967295.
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
    // readFloats may fill some entries before it meets a bad one, so it writes to a local array
    // and v changes only after complete success.
    float f[N];
    if (!readFloats(n, f, N)) return false;
    // Expands the indices into one brace initialiser; for N = 3 this is v = V{f[0], f[1], f[2]}.
    [&]<size_t... I>(std::index_sequence<I...>) { v = V{f[I]...}; }(std::make_index_sequence<N>{});
    return true;
  });
}

void JsonFieldReader::field(std::string_view name, Vec2& v) { readVector<Vec2, 2>(name, "an array of 2 numbers", v); }
void JsonFieldReader::field(std::string_view name, Vec3& v) { readVector<Vec3, 3>(name, "an array of 3 numbers", v); }
void JsonFieldReader::field(std::string_view name, Vec4& v) { readVector<Vec4, 4>(name, "an array of 4 numbers", v); }
// The four numbers are stored as given. Normalising is left to the user of the value, as the scene
// builder does for an object's rotation.
void JsonFieldReader::field(std::string_view name, Quat& v) {
  readVector<Quat, 4>(name, "an array of 4 numbers (x, y, z, w)", v);
}

void JsonFieldReader::field(std::string_view name, Color& v) {
  read(name, "an array of 3 or 4 numbers or \"#RRGGBB\"", [&](const json& n) {
    if (n.is_string()) return Color::fromHex(n.get<std::string>(), v);
    float f[4] = {0, 0, 0, 1};
    // A wrong length fails before anything is written, so for [1, 0, 0] the four-number attempt
    // leaves f alone and the three-number one fills it, with alpha staying 1.
    if (!(readFloats(n, f, 4) || readFloats(n, f, 3))) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  });
}

void JsonFieldReader::field(std::string_view name, Bounds& v) {
  read(name, "{\"center\": [x, y, z], \"size\": [x, y, z]}", [&](const json& n) {
    // Both keys must be checked first, since indexing a const JSON object with a missing key is
    // undefined.
    if (!n.is_object() || !n.contains("center") || !n.contains("size")) return false;
    float c[3], s[3];
    if (!readFloats(n["center"], c, 3) || !readFloats(n["size"], s, 3)) return false;
    v = Bounds({c[0], c[1], c[2]}, {s[0], s[1], s[2]});
    return true;
  });
}

// Resolves the target object first, by id or by template name, then lets the slot pick the object
// or a component on it. Null clears the slot; the failures before the final assignment leave it
// untouched.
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
  // "object" takes precedence when "template" is present as well.
  if (auto id = n->find("object"); id != n->end()) {
    int64_t key;
    if (!readInteger(*id, key)) return fail(name, "\"object\" to be an object id");
    // Without an id map, every reference by id fails as not existing, so a reader meant for scene
    // references must be given one.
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
  // componentType is empty when the data names none; the slot then gets only the object to choose
  // from.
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
  // The key exists at this point, so a refusal by the slot is reported as a definition of the
  // wrong type.
  if (!slot.assign(definition)) fail(name, "a definition of another type than '" + key + "'");
}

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
  // For asset types without a registered loader only the name is recorded.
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
  // Taken while the enclosing scope is still on top; inside the loop pathOf would answer for the
  // element.
  std::string base = pathOf(name);
  // The list takes the length of the array, so an empty array empties it.
  slot.resize(n->size());
  for (size_t i = 0; i < n->size(); ++i) {
    scopes_.push_back(Scope{&(*n)[i], true, base + "[" + std::to_string(i) + "]", {}});
    // The slot calls back into this reader, whose lookup now returns element i. If that is a
    // record, recordField opens an object scope on top, giving paths such as "waves[1].count".
    slot.visitElement(*this, i);
    scopes_.pop_back();
  }
}

void JsonFieldReader::recordField(std::string_view name, RecordSlot& slot) {
  const json* n = lookup(name);
  if (!n) return;
  // Null is accepted only for shared records; for others it falls through to the "an object"
  // error.
  if (n->is_null() && slot.shared()) {
    slot.clear();
    return;
  }
  if (!n->is_object()) return fail(name, "an object");
  // Must precede the field visit, which works on the slot's record.
  slot.create();
  readObjectScope(*n, pathOf(name), [&](FieldVisitor& v) { slot.visitFields(v); }, {});
}

}  // namespace platform
