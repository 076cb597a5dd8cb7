// The field reader: one JSON object into a field declaration, lenient or strict (json_fields.h).
#include <algorithm>
#include <limits>
#include <utility>

#include "platform/core/asset_loaders.h"
#include "platform/core/json_fields.h"
#include "platform/core/json_numbers.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace platform {

namespace {

// N floats from an array of N numbers, each within the float range.
template <class Json>
bool readFloats(const Json& n, float* out, size_t count) {
  // The length must match exactly, not merely suffice. The Color reader relies on this to tell
  // arrays of 4 from arrays of 3.
  if (!n.is_array() || n.size() != count) return false;
  for (size_t i = 0; i < count; ++i) {
    if (!n[i].is_number()) return false;
    // JSON numbers arrive as doubles, so 1e39 is a valid number here but has no float value and
    // fails the whole array.
    std::optional<float> f = floatFromJson(n[i].template get<double>());
    if (!f) return false;
    // A later bad element leaves out partly filled, so callers pass a local buffer and copy it to
    // the field only on true.
    out[i] = *f;
  }
  return true;
}

}  // namespace

// The lookup captures world by reference and ids is kept as a bare pointer, so both must outlive
// the reader. Without ids, a reference by object id fails.
template <class Json>
BasicJsonFieldReader<Json>::BasicJsonFieldReader(World& world, std::string label, const IdMap* ids)
    : mode_(JsonFieldMode::Lenient),
      world_(&world),
      definitions_([&world](const std::string& key) { return world.definitions().find(key); }),
      label_(std::move(label)),
      ids_(ids) {}

// world_ and ids_ stay null here, which is what makes references and assets other than null fail
// in strict mode. An empty function is accepted and finds no definition.
template <class Json>
BasicJsonFieldReader<Json>::BasicJsonFieldReader(DefinitionLookup definitions)
    : mode_(JsonFieldMode::Strict), definitions_(std::move(definitions)) {}

// Entry point for one object. Errors and warnings add up over several calls on the same reader,
// and in strict mode an earlier failure also keeps later calls from reading values.
template <class Json>
void BasicJsonFieldReader<Json>::read(const Json& fields, const std::string& where,
                           const std::function<void(FieldVisitor&)>& declare, const std::vector<std::string>& extraKeys) {
  if (!fields.is_object()) {
    ++errors_;
    if (strict()) {
      // No scope has been opened for this object yet, so the path is put together by hand instead
      // of through pathOf.
      if (firstError_.empty()) firstError_ = (where.empty() ? std::string("the document") : where) + ": expected an object";
    } else {
      log::error(label_ + ": " + where + ": fields must be a JSON object; keeping the defaults");
    }
    return;
  }
  readObjectScope(fields, where, declare, extraKeys);
}

// Shared by the top object and nested records. declare calls back into the field methods, which
// find their values through the innermost scope, so the scope must be pushed before it and popped
// after.
template <class Json>
void BasicJsonFieldReader<Json>::readObjectScope(const Json& node, std::string path,
                                      const std::function<void(FieldVisitor&)>& declare,
                                      const std::vector<std::string>& extraKeys) {
  scopes_.push_back(Scope{&node, false, std::move(path), {}});
  declare(*this);
  // Taken from the back only now, because nested records and lists push onto the same vector and
  // may move its elements. The copy outlives the pop, as the check below still needs seen and
  // path.
  Scope scope = std::move(scopes_.back());
  scopes_.pop_back();
  if (strict()) return;  // a document may hold keys of other versions
  // Whatever declare did not ask for is left over: with only "speed" declared, {"speed": 2,
  // "sped": 3} reports "sped".
  for (auto it = node.begin(); it != node.end(); ++it) {
    const std::string& key = it.key();
    if (std::find(scope.seen.begin(), scope.seen.end(), key) != scope.seen.end()) continue;
    if (std::find(extraKeys.begin(), extraKeys.end(), key) != extraKeys.end()) continue;
    ++errors_;
    log::error(label_ + ": " + scope.path + "." + key + ": no such field; ignored");
  }
}

// Gives the value for a field, or null when the field is to be left alone. After a strict failure
// it returns null for each further field, so declare runs to its end without reading more; that is
// how a read stops.
template <class Json>
const Json* BasicJsonFieldReader<Json>::lookup(std::string_view name) {
  if (scopes_.empty() || stopped()) return nullptr;
  Scope& s = scopes_.back();
  // Inside a list the scope's node is the element itself, so the name plays no part and nothing
  // can be missing.
  if (s.element) return s.node;
  auto it = s.node->find(name);
  if (it == s.node->end()) {
    if (strict()) warn(name, [] { return std::string(": missing, default kept"); });
    return nullptr;
  }
  // Marked before the caller checks the type, so an ill-typed field is reported once and not again
  // as an undeclared key.
  if (!strict()) s.seen.emplace_back(name);
  return &*it;
}

// With scope path "player", the name "hp" gives "player.hp"; with an empty path it gives "hp". An
// element's path already ends in its index, as in "items[2]", so the name is dropped.
template <class Json>
std::string BasicJsonFieldReader<Json>::pathOf(std::string_view name) const {
  if (scopes_.empty()) return std::string(name);
  const Scope& s = scopes_.back();
  if (s.element) return s.path;
  return s.path.empty() ? std::string(name) : s.path + "." + std::string(name);
}

// Must run while the field's own scope is innermost, since the path comes from there. In strict
// mode nothing is logged: storing the first problem is what makes stopped() true, and later ones
// only raise the count.
template <class Json>
void BasicJsonFieldReader<Json>::fail(std::string_view name, const std::string& problem) {
  ++errors_;
  if (strict()) {
    if (firstError_.empty()) firstError_ = pathOf(name) + ": " + problem;
    return;
  }
  log::error(label_ + ": " + pathOf(name) + ": " + problem + "; keeping the default");
}

// The message is only built for the warnings that are kept.
template <class Json>
template <class Message>
void BasicJsonFieldReader<Json>::warn(std::string_view name, Message&& what) {
  // The count rises before the comparison, so the tenth warning is still kept and the eleventh is
  // only counted.
  if (++warningCount_ <= kKeptWarnings) warnings_.push_back(pathOf(name) + what());
}

// Common path for fields with a single error text. apply must check the value before it changes
// the field, because a false return is reported as the default being kept.
template <class Json>
template <class F>
void BasicJsonFieldReader<Json>::read(std::string_view name, const char* expected, F&& apply) {
  const Json* n = lookup(name);
  if (!n) return;
  if (!apply(*n)) fail(name, std::string("expected ") + expected);
}

// out is written only on success, and both limits are inclusive. A missing field returns false
// without an error.
template <class Json>
bool BasicJsonFieldReader<Json>::readInteger(std::string_view name, int64_t& out, int64_t lowest, int64_t highest) {
  const Json* n = lookup(name);
  if (!n) return false;
  // Scene data written by hand may say 4.0; a document is read back only as it was written.
  std::optional<int64_t> value = integerFromJson(*n, !strict());
  if (!value) {
    const bool integral = n->is_number_integer() || (!strict() && n->is_number_float());
    fail(name, integral ? "integer out of range" : "expected an integer");
    return false;
  }
  // Checked while still 64 bits wide: 3000000000 is refused for an int32_t, where a cast would
  // have changed its value, yet passes for a uint32_t.
  if (*value < lowest || *value > highest) {
    fail(name, "integer out of range (" + std::to_string(lowest) + " to " + std::to_string(highest) + ")");
    return false;
  }
  out = *value;
  return true;
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, bool& v) {
  read(name, "true or false", [&](const Json& n) {
    // The type is tested first because get throws on a mismatch. Numbers such as 0 and 1 are not
    // taken as booleans.
    if (!n.is_boolean()) return false;
    v = n.template get<bool>();
    return true;
  });
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, int32_t& v) {
  int64_t wide = v;
  if (readInteger(name, wide, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()))
    v = static_cast<int32_t>(wide);
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, int64_t& v) {
  // The result can be ignored: v is the output itself and keeps its value on failure.
  readInteger(name, v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max());
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, uint32_t& v) {
  int64_t wide = v;
  // Reading through a signed 64-bit value covers the whole uint32_t range and still shows -1 as
  // negative, so it is refused instead of wrapping.
  if (readInteger(name, wide, 0, std::numeric_limits<uint32_t>::max())) v = static_cast<uint32_t>(wide);
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, float& v) {
  // Does not go through read, because a wrong type and a number too large for a float have
  // separate messages.
  const Json* n = lookup(name);
  if (!n) return;
  if (!n->is_number()) return fail(name, "expected a number");
  std::optional<float> value = floatFromJson(n->template get<double>());
  if (!value) return fail(name, "number out of the float range");
  v = *value;
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, double& v) {
  read(name, "a number", [&](const Json& n) {
    if (!n.is_number()) return false;
    v = n.template get<double>();
    return true;
  });
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, std::string& v) {
  read(name, "a string", [&](const Json& n) {
    if (!n.is_string()) return false;
    v = n.template get<std::string>();
    return true;
  });
}

// A vector kind read from an array of N numbers, built by brace initialisation from them.
template <class Json>
template <class V, size_t N>
void BasicJsonFieldReader<Json>::readVector(std::string_view name, const char* expected, V& v) {
  read(name, expected, [&](const Json& n) {
    float f[N];
    if (!readFloats(n, f, N)) return false;
    // Expands the indices into one braced list; for N = 3 it is V{f[0], f[1], f[2]}. Array order
    // is therefore the order in which V takes its values.
    [&]<size_t... I>(std::index_sequence<I...>) { v = V{f[I]...}; }(std::make_index_sequence<N>{});
    return true;
  });
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, Vec2& v) {
  readVector<Vec2, 2>(name, "an array of 2 numbers in the float range", v);
}
template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, Vec3& v) {
  readVector<Vec3, 3>(name, "an array of 3 numbers in the float range", v);
}
template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, Vec4& v) {
  readVector<Vec4, 4>(name, "an array of 4 numbers in the float range", v);
}
template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, Quat& v) {
  readVector<Quat, 4>(name, "an array of 4 numbers (x, y, z, w) in the float range", v);
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, Color& v) {
  read(name, "an array of 3 or 4 numbers or \"#RRGGBB\"", [&](const Json& n) {
    if (n.is_string()) return Color::fromHex(n.template get<std::string>(), v);
    // Alpha starts at 1 for colours given as three numbers.
    float f[4] = {0, 0, 0, 1};
    // Four is tried first. An array of 3 fails that length test before anything is written, so
    // f[3] is still 1 when the second call fills the other three.
    if (!(readFloats(n, f, 4) || readFloats(n, f, 3))) return false;
    v = {f[0], f[1], f[2], f[3]};
    return true;
  });
}

template <class Json>
void BasicJsonFieldReader<Json>::field(std::string_view name, Bounds& v) {
  read(name, "{\"center\": [x, y, z], \"size\": [x, y, z]}", [&](const Json& n) {
    // Both keys are checked before use, since indexing a const JSON object with a missing key is
    // undefined.
    if (!n.is_object() || !n.contains("center") || !n.contains("size")) return false;
    float c[3], s[3];
    if (!readFloats(n["center"], c, 3) || !readFloats(n["size"], s, 3)) return false;
    v = Bounds({c[0], c[1], c[2]}, {s[0], s[1], s[2]});
    return true;
  });
}

template <class Json>
void BasicJsonFieldReader<Json>::refField(std::string_view name, RefSlot& slot) {
  const Json* n = lookup(name);
  if (!n) return;
  // Tested before the world, so null is a valid reference in strict mode too.
  if (n->is_null()) {
    slot.assign(nullptr);
    return;
  }
  if (!world_) return fail(name, "no reference here");
  if (!n->is_object()) return fail(name, "expected a reference ({\"object\": id} or {\"template\": name}) or null");
  std::string componentType;
  if (auto c = n->find("component"); c != n->end()) {
    if (!c->is_string()) return fail(name, "expected \"component\" to be a type name");
    componentType = c->template get<std::string>();
  }
  SceneObject* object = nullptr;
  // "object" wins when both keys are present; "template" is then not looked at.
  if (auto id = n->find("object"); id != n->end()) {
    std::optional<int64_t> key = integerFromJson(*id, true);
    if (!key) return fail(name, "expected \"object\" to be an object id");
    // A missing map, an unknown id and an id mapped to null all end in the same error below.
    if (ids_)
      if (auto it = ids_->find(*key); it != ids_->end()) object = it->second;
    if (!object) return fail(name, "a reference to object " + std::to_string(*key) + ", which does not exist");
  } else if (auto t = n->find("template"); t != n->end()) {
    if (!t->is_string()) return fail(name, "expected \"template\" to be a template name");
    object = world_->templateNamed(t->template get<std::string>());
    if (!object) return fail(name, "a reference to template '" + t->template get<std::string>() + "', which does not exist");
  } else {
    return fail(name, "expected a reference ({\"object\": id} or {\"template\": name}) or null");
  }
  // The slot decides whether the object fits. An empty componentType means the data named no
  // component.
  if (!slot.assignFromObject(*object, componentType))
    fail(name, "a reference to object '" + object->name + "' with a fitting component" +
                   (componentType.empty() ? std::string() : " " + componentType) + ", which it has not");
}

template <class Json>
void BasicJsonFieldReader<Json>::defField(std::string_view name, DefSlot& slot) {
  const Json* n = lookup(name);
  if (!n) return;
  if (n->is_null()) {
    slot.assign(nullptr);
    return;
  }
  if (!n->is_string()) return fail(name, "expected a definition key or null");
  const std::string& key = n->template get_ref<const std::string&>();
  // Calling an empty std::function would throw, so a reader without a lookup treats each key as
  // unknown.
  std::shared_ptr<Definition> definition = definitions_ ? definitions_(key) : nullptr;
  if (strict()) {
    // A document outlives the content it names: a definition that is gone reads as none.
    if (!definition || !slot.assign(definition)) {
      slot.assign(nullptr);
      warn(name, [&] { return ": no such definition \"" + key + "\", read as none"; });
    }
    return;
  }
  if (!definition) return fail(name, "a reference to definition '" + key + "', which does not exist");
  if (!slot.assign(definition)) fail(name, "a definition of another type than '" + key + "'");
}

template <class Json>
void BasicJsonFieldReader<Json>::assetField(std::string_view name, AssetSlot& slot) {
  const Json* n = lookup(name);
  if (!n) return;
  if (n->is_null()) {
    // Name and asset are cleared together, so null leaves no name behind for the writer to save
    // under.
    slot.name().clear();
    slot.assign(nullptr);
    return;
  }
  if (!world_) return fail(name, "no asset here");
  if (!n->is_string()) return fail(name, "expected an asset name or null");
  slot.name() = n->template get<std::string>();
  // For a type without a loader only the name is stored.
  if (AssetLoaders::global().has(slot.type())) {
    auto asset = AssetLoaders::global().load(*world_, slot.type(), slot.name());
    if (!asset) return fail(name, "an asset named '" + slot.name() + "', which does not exist");
    slot.assign(asset);
  }
}

template <class Json>
void BasicJsonFieldReader<Json>::listField(std::string_view name, ListSlot& slot) {
  const Json* n = lookup(name);
  if (!n) return;
  if (!n->is_array()) return fail(name, "expected an array");
  // Taken before any element scope is pushed, because pathOf would then answer for the element.
  std::string base = pathOf(name);
  // The list takes the array's length, so surplus old elements go and [] empties it.
  slot.resize(n->size());
  for (size_t i = 0; i < n->size() && !stopped(); ++i) {
    // Each element gets its own scope, in which a nested record or list finds its value. A field
    // "count" of a record in the third element is reported as "items[2].count".
    scopes_.push_back(Scope{&(*n)[i], true, base + "[" + std::to_string(i) + "]", {}});
    slot.visitElement(*this, i);
    scopes_.pop_back();
  }
}

template <class Json>
void BasicJsonFieldReader<Json>::recordField(std::string_view name, RecordSlot& slot) {
  // Must come before create, so that a record missing from a strict document still gets its
  // warning.
  const Json* n = lookup(name);
  // A document gives every shared record a value of its own, even where it holds none.
  if (strict() && !stopped()) slot.create();
  if (!n) return;
  if (n->is_null()) {
    // A lenient null for a record that is not shared passes both tests and fails below as not
    // being an object.
    if (slot.shared() && !strict()) slot.clear();
    if (slot.shared() || strict()) return;
  }
  if (!n->is_object()) return fail(name, "expected an object");
  slot.create();
  // No extra keys are passed on, so in lenient mode an undeclared key inside a record is reported
  // even if the top object allows it.
  readObjectScope(*n, pathOf(name), [&](FieldVisitor& v) { slot.visitFields(v); }, {});
}

// The member definitions live in this source file, so these two JSON types are the ones other
// files can link against.
template class BasicJsonFieldReader<nlohmann::json>;
template class BasicJsonFieldReader<nlohmann::ordered_json>;

}  // namespace platform
