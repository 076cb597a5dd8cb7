// The save document <-> JSON text, apart from any file. The records' own field declarations
// drive both directions through the platform's field codec in its strict mode; definitions are
// named by their stable key and found again through a lookup, so this stays testable without a
// world.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/progression/save_data.h"
#include "platform/core/definition.h"
#include "platform/core/json_fields.h"

namespace DefaultNamespace {

// Finds a definition by its stable key; none for a key it does not know.
using DefinitionLookup = platform::DefinitionLookup;

// Keys in declaration order, records as objects, lists as arrays.
nlohmann::ordered_json saveDataToJson(const SaveData& data);
// The same, as one compact line (no spaces, no line breaks).
std::string saveDataToText(const SaveData& data);

// A document of empty records draws a warning per field of each: only the first few are kept,
// and the rest are counted, so that hostile files cannot fill the memory with messages.
inline constexpr std::size_t kKeptSaveWarnings = platform::JsonFieldReader::kKeptWarnings;

struct SaveReadResult {
  std::optional<SaveData> data;  // empty when the text is not a document this game writes
  std::string error;             // why not, naming the field
  // Tolerated: missing fields (defaults kept), unknown definitions. The first kKeptSaveWarnings.
  std::vector<std::string> warnings;
  std::size_t warningCount = 0;  // all of them, kept or not
};

// Strict about what would lose or invent progress (text that is not JSON, a wrong type, a number
// outside its field's range); tolerant of missing fields, unknown keys and keys out of order.
// Both equipped lasers and every list entry come back as records of their own.
SaveReadResult saveDataFromText(std::string_view text, const DefinitionLookup& lookup);

}  // namespace DefaultNamespace
