#include "game/progression/save_document.h"

#include <utility>

namespace DefaultNamespace {

nlohmann::ordered_json saveDataToJson(const SaveData& data) {
  nlohmann::ordered_json document = nlohmann::ordered_json::object();
  platform::JsonFieldWriter writer(document, platform::JsonFieldMode::Strict);
  // The writer only reads the fields; declareFields takes them by reference for every visitor.
  const_cast<SaveData&>(data).declareFields(writer);
  return document;
}

std::string saveDataToText(const SaveData& data) {
  // Definition keys are ours, but a stray byte must not make the save throw.
  return saveDataToJson(data).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

SaveReadResult saveDataFromText(std::string_view text, const DefinitionLookup& lookup) {
  SaveReadResult result;
  // Ordered: an empty record costs half the memory of one in nlohmann::json.
  const nlohmann::ordered_json doc =
      nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) {
    result.error = "not a JSON document";
    return result;
  }
  if (!doc.is_object()) {
    result.error = "the document is not a JSON object";
    return result;
  }
  SaveData data;
  platform::BasicJsonFieldReader<nlohmann::ordered_json> reader(lookup);
  reader.read(doc, "", [&](platform::FieldVisitor& v) { data.declareFields(v); });
  result.warnings = reader.warnings();
  result.warningCount = reader.warningCount();
  result.error = reader.firstError();
  if (!result.error.empty()) return result;
  // Records even where the document has no equipment at all.
  for (auto* laser : {&data.playerEquipment.leftEyeLaser, &data.playerEquipment.rightEyeLaser})
    if (!*laser) *laser = std::make_shared<EyeLaserInfo>();
  result.data = std::move(data);
  return result;
}

}  // namespace DefaultNamespace
