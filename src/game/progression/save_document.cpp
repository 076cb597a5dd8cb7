#include "game/progression/save_document.h"

#include <cstdint>
#include <limits>
#include <utility>

#include "game/progression/float_json.h"

namespace DefaultNamespace {
namespace {

using Json = nlohmann::ordered_json;

// Writes the declared fields as JSON: records as objects, lists as arrays, in declaration order.
class SaveWriter final : public platform::FieldVisitor {
 public:
  Json document = Json::object();

  using FieldVisitor::field;
  void field(std::string_view name, bool& v) override { put(name, v); }
  void field(std::string_view name, std::int32_t& v) override { put(name, v); }
  void field(std::string_view name, std::int64_t& v) override { put(name, v); }
  void field(std::string_view name, float& v) override { put(name, floatForJson(v)); }
  void field(std::string_view name, double& v) override { put(name, v); }
  void field(std::string_view name, std::string& v) override { put(name, v); }

 protected:
  void defField(std::string_view name, platform::DefSlot& slot) override {
    const platform::Definition* d = slot.target();
    put(name, d ? Json(d->key()) : Json(nullptr));
  }
  void recordField(std::string_view name, platform::RecordSlot& slot) override {
    if (!slot.present()) {
      put(name, nullptr);  // read back as an empty record
      return;
    }
    Json& record = put(name, Json::object());
    nested(record, [&] { slot.visitFields(*this); });
  }
  void listField(std::string_view name, platform::ListSlot& slot) override {
    Json& list = put(name, Json::array());
    nested(list, [&] {
      for (std::size_t i = 0; i < slot.size(); ++i) slot.visitElement(*this, i);
    });
  }

 private:
  Json& put(std::string_view name, Json value) {
    Json& into = *stack_.back();
    if (into.is_array()) {
      into.push_back(std::move(value));
      return into.back();
    }
    return into[std::string(name)] = std::move(value);
  }
  template <class F>
  void nested(Json& node, F&& visit) {
    stack_.push_back(&node);
    visit();
    stack_.pop_back();
  }

  std::vector<Json*> stack_{&document};
};

// Reads declared fields back; the first hard problem stops the read and names the field.
class SaveReader final : public platform::FieldVisitor {
 public:
  SaveReader(const Json& document, const DefinitionLookup& lookup, SaveReadResult& result)
      : lookup_(lookup), result_(result) {
    scopes_.push_back({&document, ""});
  }

  using FieldVisitor::field;
  void field(std::string_view name, bool& v) override {
    if (const Json* n = find(name)) {
      if (n->is_boolean()) v = n->get<bool>();
      else fail(name, "expected true or false");
    }
  }
  void field(std::string_view name, std::int32_t& v) override {
    std::int64_t wide = v;
    if (readInteger(name, wide, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()))
      v = static_cast<std::int32_t>(wide);
  }
  void field(std::string_view name, std::int64_t& v) override {
    readInteger(name, v, std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max());
  }
  void field(std::string_view name, float& v) override {
    const Json* n = find(name);
    if (!n) return;
    if (!n->is_number()) return fail(name, "expected a number");
    std::optional<float> value = floatFromJson(n->get<double>());
    if (!value) return fail(name, "number out of the float range");
    v = *value;
  }
  void field(std::string_view name, double& v) override {
    if (const Json* n = find(name)) {
      if (n->is_number()) v = n->get<double>();
      else fail(name, "expected a number");
    }
  }
  void field(std::string_view name, std::string& v) override {
    if (const Json* n = find(name)) {
      if (n->is_string()) v = n->get<std::string>();
      else fail(name, "expected a string");
    }
  }

 protected:
  void defField(std::string_view name, platform::DefSlot& slot) override {
    const Json* n = find(name);
    if (!n || n->is_null()) return;
    if (!n->is_string()) return fail(name, "expected a definition key");
    const std::string& key = n->get_ref<const std::string&>();
    std::shared_ptr<platform::Definition> definition = lookup_ ? lookup_(key) : nullptr;
    if (!definition || !slot.assign(definition)) {
      slot.assign(nullptr);
      warn(name, [&] { return ": no such definition \"" + key + "\", read as none"; });
    }
  }
  void recordField(std::string_view name, platform::RecordSlot& slot) override {
    const Json* n = find(name);
    slot.create();  // a shared record is made even when the document has none
    if (!n || n->is_null()) return;
    if (!n->is_object()) return fail(name, "expected an object");
    nested(n, pathOf(name), [&] { slot.visitFields(*this); });
  }
  void listField(std::string_view name, platform::ListSlot& slot) override {
    const Json* n = find(name);
    if (!n) return;
    if (!n->is_array()) return fail(name, "expected an array");
    slot.resize(n->size());
    const std::string path = pathOf(name);
    for (std::size_t i = 0; i < n->size() && !failed(); ++i) {
      const Json* element = &(*n)[i];
      nested(element, path + "[" + std::to_string(i) + "]", [&] { slot.visitElement(*this, i); });
    }
  }

 private:
  struct Scope {
    const Json* node;
    std::string path;
  };

  bool failed() const { return !result_.error.empty(); }

  // A list element is visited with an empty name: it is the scope's node itself.
  const Json* find(std::string_view name) {
    if (failed()) return nullptr;
    const Scope& scope = scopes_.back();
    if (name.empty()) return scope.node;
    auto it = scope.node->find(name);
    if (it == scope.node->end()) {
      warn(name, [] { return std::string(": missing, default kept"); });
      return nullptr;
    }
    return &*it;
  }

  std::string pathOf(std::string_view name) const {
    const std::string& at = scopes_.back().path;
    if (name.empty()) return at;
    return at.empty() ? std::string(name) : at + "." + std::string(name);
  }

  // The message is only built for the warnings that are kept.
  template <class Message>
  void warn(std::string_view name, Message&& what) {
    if (++result_.warningCount <= kKeptSaveWarnings) result_.warnings.push_back(pathOf(name) + what());
  }

  void fail(std::string_view name, const char* what) {
    if (!failed()) result_.error = pathOf(name) + ": " + what;
  }

  bool readInteger(std::string_view name, std::int64_t& out, std::int64_t lowest, std::int64_t highest) {
    const Json* n = find(name);
    if (!n) return false;
    const char* problem = nullptr;
    if (!n->is_number_integer()) problem = "expected an integer";
    else if (n->is_number_unsigned() &&
             n->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      problem = "integer out of range";
    else if (std::int64_t value = n->get<std::int64_t>(); value < lowest || value > highest)
      problem = "integer out of range";
    if (problem) {
      fail(name, problem);
      return false;
    }
    out = n->get<std::int64_t>();
    return true;
  }

  template <class F>
  void nested(const Json* node, std::string path, F&& visit) {
    scopes_.push_back({node, std::move(path)});
    visit();
    scopes_.pop_back();
  }

  const DefinitionLookup& lookup_;
  SaveReadResult& result_;
  std::vector<Scope> scopes_;
};

}  // namespace

Json saveDataToJson(const SaveData& data) {
  SaveWriter writer;
  // The writer only reads the fields; declareFields takes them by reference for every visitor.
  const_cast<SaveData&>(data).declareFields(writer);
  return std::move(writer.document);
}

std::string saveDataToText(const SaveData& data) {
  // Definition keys are ours, but a stray byte must not make the save throw.
  return saveDataToJson(data).dump(-1, ' ', false, Json::error_handler_t::replace);
}

SaveReadResult saveDataFromText(std::string_view text, const DefinitionLookup& lookup) {
  SaveReadResult result;
  Json doc = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    result.error = "not a JSON document";
    return result;
  }
  if (!doc.is_object()) {
    result.error = "the document is not a JSON object";
    return result;
  }
  SaveData data;
  SaveReader reader(doc, lookup, result);
  data.declareFields(reader);
  if (!result.error.empty()) return result;
  // Records even where the document has no equipment at all.
  for (auto* laser : {&data.playerEquipment.leftEyeLaser, &data.playerEquipment.rightEyeLaser})
    if (!*laser) *laser = std::make_shared<EyeLaserInfo>();
  result.data = std::move(data);
  return result;
}

}  // namespace DefaultNamespace
