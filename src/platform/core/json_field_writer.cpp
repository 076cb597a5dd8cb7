// The field writer: a field declaration as one JSON object (json_fields.h).
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/asset_loaders.h"
#include "platform/core/definition.h"
#include "platform/core/json_fields.h"
#include "platform/core/json_numbers.h"
#include "platform/core/log.h"

namespace platform {
using nlohmann::ordered_json;

ordered_json floatToJson(float f, JsonFieldMode mode) {
  // Scene data keeps a non-finite value visible (its reader logs the null); a document must stay
  // readable by its strict reader.
  if (!std::isfinite(f) && mode == JsonFieldMode::Lenient) return nullptr;
  // In strict mode NaN and infinities come through here too and leave as finite numbers.
  return floatForJson(f);
}

ordered_json floatsToJson(std::initializer_list<float> values, JsonFieldMode mode) {
  // Made an array explicitly, so that an empty list is written as [] and not as null.
  ordered_json array = ordered_json::array();
  for (float f : values) array.push_back(floatToJson(f, mode));
  return array;
}

// target is held by pointer and must outlive the writer. It should be null or an object: the first
// named value turns null into an object, and existing keys stay unless a field has the same name.
JsonFieldWriter::JsonFieldWriter(ordered_json& target, JsonFieldMode mode, RefEncoder encodeRef)
    : mode_(mode), encodeRef_(std::move(encodeRef)) {
  scopes_.push_back({&target, false});
}

void JsonFieldWriter::field(std::string_view n, bool& v) { put(n, v); }
void JsonFieldWriter::field(std::string_view n, int32_t& v) { put(n, v); }
void JsonFieldWriter::field(std::string_view n, int64_t& v) { put(n, v); }
void JsonFieldWriter::field(std::string_view n, uint32_t& v) { put(n, v); }
// Converting the float directly would widen it and print 0.1f as 0.10000000149011612.
void JsonFieldWriter::field(std::string_view n, float& v) { put(n, floatToJson(v, mode_)); }
void JsonFieldWriter::field(std::string_view n, double& v) { put(n, v); }
void JsonFieldWriter::field(std::string_view n, std::string& v) { put(n, v); }
void JsonFieldWriter::field(std::string_view n, Vec2& v) { put(n, floatsToJson({v.x, v.y}, mode_)); }
void JsonFieldWriter::field(std::string_view n, Vec3& v) { put(n, floatsToJson({v.x, v.y, v.z}, mode_)); }
void JsonFieldWriter::field(std::string_view n, Vec4& v) { put(n, floatsToJson({v.x, v.y, v.z, v.w}, mode_)); }
void JsonFieldWriter::field(std::string_view n, Quat& v) { put(n, floatsToJson({v.x, v.y, v.z, v.w}, mode_)); }
void JsonFieldWriter::field(std::string_view n, Color& v) { put(n, floatsToJson({v.r, v.g, v.b, v.a}, mode_)); }
void JsonFieldWriter::field(std::string_view n, Bounds& v) {
  // The full size is written, under the same two keys that the reader requires.
  Vec3 s = v.size();
  put(n, ordered_json{{"center", floatsToJson({v.center.x, v.center.y, v.center.z}, mode_)},
                      {"size", floatsToJson({s.x, s.y, s.z}, mode_)}});
}

void JsonFieldWriter::refField(std::string_view n, RefSlot& slot) {
  put(n, encodeRef_ ? encodeRef_(slot.target()) : ordered_json(nullptr));
}

void JsonFieldWriter::defField(std::string_view n, DefSlot& slot) {
  // Only the key is stored; the reader finds the definition again through its lookup.
  const Definition* d = slot.target();
  put(n, d ? ordered_json(d->key()) : ordered_json(nullptr));
}

void JsonFieldWriter::assetField(std::string_view n, AssetSlot& slot) {
  // Writing a field also saves its asset. A failed save is logged and the name is still written;
  // an asset without a name is not saved and becomes null.
  if (!slot.name().empty() && !AssetLoaders::global().save(slot.type(), slot.name(), slot.asset()))
    log::error("could not save asset '" + slot.name() + "' of field " + std::string(n));
  put(n, slot.name().empty() ? ordered_json(nullptr) : ordered_json(slot.name()));
}

void JsonFieldWriter::listField(std::string_view n, ListSlot& slot) {
  ordered_json array = ordered_json::array();
  for (size_t i = 0; i < slot.size(); ++i) {
    ordered_json element;
    // The element is built in a local value, which its scope points to, and is moved into the
    // array only after that scope is popped. An element that writes nothing stays null.
    scopes_.push_back({&element, true});
    slot.visitElement(*this, i);
    scopes_.pop_back();
    array.push_back(std::move(element));
  }
  put(n, std::move(array));
}

void JsonFieldWriter::recordField(std::string_view n, RecordSlot& slot) {
  if (!slot.present()) return put(n, nullptr);  // read back as an empty record, or none
  // A present record without fields must come out as {}, since null is read back differently.
  ordered_json object = ordered_json::object();
  scopes_.push_back({&object, false});
  slot.visitFields(*this);
  // Popped before put, which writes to the innermost scope; otherwise the record would be stored
  // inside itself.
  scopes_.pop_back();
  put(n, std::move(object));
}

// In a list the value replaces the element and the name is ignored. Elsewhere ordered_json appends
// new keys at the end, which gives declaration order.
void JsonFieldWriter::put(std::string_view n, ordered_json value) {
  auto& s = scopes_.back();
  if (s.element) *s.node = std::move(value);
  else (*s.node)[std::string(n)] = std::move(value);
}

}  // namespace platform
