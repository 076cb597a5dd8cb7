/*
 * Turns JSON files into shared definition objects, one per key. A lookup tries the loaded
 * definitions, then the keys that already failed, then the file, whose type name picks the maker
 * that builds an object for the reader to fill. Types must be registered before the first lookup
 * that needs them, because a failed key is not read again.
 */
#include "platform/core/definition.h"

#include <filesystem>

#include "platform/core/log.h"
#include "platform/core/scene_data.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace platform {

// "lasers/DefaultLaser" has its last slash at index 6, so the name is the text from index 7,
// "DefaultLaser"; a key without a slash is returned whole.
std::string Definition::name() const {
  size_t slash = key_.find_last_of('/');
  return slash == std::string::npos ? key_ : key_.substr(slash + 1);
}

namespace definition_detail {
// An unregistered type falls back to the implementation's own type name, which create() does not
// know unless it was registered too.
std::string registeredName(const std::type_info& type) {
  std::string name = DefinitionTypes::global().nameOf(type);
  return name.empty() ? std::string(type.name()) : name;
}
}  // namespace definition_detail

DefinitionTypes& DefinitionTypes::global() {
  static DefinitionTypes types;
  return types;
}

// Adding a name again replaces its maker. A type added under two names can be created by both, but
// nameOf() reports the later one.
void DefinitionTypes::add(const std::string& typeName, const std::type_info& type,
                          std::function<std::shared_ptr<Definition>()> make) {
  makers_[typeName] = std::move(make);
  names_[std::type_index(type)] = typeName;
}

std::shared_ptr<Definition> DefinitionTypes::create(std::string_view typeName) const {
  auto it = makers_.find(typeName);
  return it == makers_.end() ? nullptr : it->second();
}

std::string DefinitionTypes::nameOf(const std::type_info& type) const {
  auto it = names_.find(std::type_index(type));
  return it == names_.end() ? std::string() : it->second;
}

namespace {
// Resets every definition reference in a declaration, lists and records included.
class DefRefClearer final : public FieldVisitor {
 protected:
  void defField(std::string_view, DefSlot& slot) override { slot.assign(nullptr); }
  void listField(std::string_view, ListSlot& list) override {
    for (size_t i = 0; i < list.size(); ++i) list.visitElement(*this, i);
  }
  void recordField(std::string_view, RecordSlot& record) override {
    if (record.present()) record.visitFields(*this);
  }
};
}  // namespace

// Two definitions that point to each other would keep their counts above zero after the map is
// gone. The map still owns each one during this loop, so clearing a reference cannot destroy an
// entry yet to be visited.
DefinitionRegistry::~DefinitionRegistry() {
  DefRefClearer clearer;
  for (auto& [key, definition] : byKey_) definition->declareFields(clearer);
}

std::shared_ptr<Definition> DefinitionRegistry::find(std::string_view key) {
  // Checked before the failures, so a definition added in code is found even if its key failed to
  // load earlier.
  if (auto it = byKey_.find(key); it != byKey_.end()) return it->second;
  if (failed_.count(std::string(key))) return nullptr;
  return load(std::string(key));
}

void DefinitionRegistry::add(const std::string& key, std::shared_ptr<Definition> definition) {
  if (!definition) return;
  definition->key_ = key;
  byKey_[key] = std::move(definition);
}

std::vector<std::shared_ptr<Definition>> DefinitionRegistry::all() const {
  std::vector<std::shared_ptr<Definition>> out;
  for (const auto& [key, d] : byKey_) out.push_back(d);
  return out;
}

std::shared_ptr<Definition> DefinitionRegistry::load(const std::string& key) {
  std::string path = paths::join(world_.assetsRoot(), "definitions/" + key + ".json");
  auto fail = [&](const std::string& why) -> std::shared_ptr<Definition> {
    failed_[key] = true;
    if (!why.empty()) log::error(path + ": " + why);
    return nullptr;
  };
  // Keys are paths below the definitions folder; refuse ones that climb out of it.
  if (!paths::staysInside(key)) return fail("");
  auto text = files::readText(path);
  if (!text) return fail("");  // the caller reports the missing definition with its own context
  // With exceptions off, malformed text comes back as a discarded value; the last argument lets
  // the files contain comments.
  auto doc = nlohmann::json::parse(*text, nullptr, false, true);
  if (doc.is_discarded()) return fail("not JSON; definition not loaded");
  if (!doc.is_object() || !doc.contains("type") || !doc["type"].is_string())
    return fail("expected {\"type\": name, \"fields\": {...}}; definition not loaded");
  std::string type = doc["type"].get<std::string>();
  auto definition = DefinitionTypes::global().create(type);
  if (!definition) return fail("unknown definition type '" + type + "'; definition not loaded");
  // Registered before its fields are read, so definitions that name each other resolve.
  add(key, definition);
  // Without "fields" the definition keeps its defaults. While fields are read, a lookup of this
  // same key returns the object still being filled.
  if (auto fields = doc.find("fields"); fields != doc.end()) {
    JsonFieldReader reader(world_, path);
    reader.read(*fields, type, [&](FieldVisitor& v) { definition->declareFields(v); });
  }
  return definition;
}

void DefinitionRegistry::loadAll() {
  namespace fs = std::filesystem;
  fs::path root = fs::path(world_.assetsRoot()) / "definitions";
  std::error_code ec;
  if (!fs::is_directory(root, ec)) return;
  for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
    fs::path rel = fs::relative(it->path(), root, ec);
    // The file lasers/DefaultLaser.json gives "lasers/DefaultLaser", with forward slashes on every
    // platform, to match the keys used in lookups.
    std::string key = (rel.parent_path() / rel.stem()).generic_string();
    find(key);
  }
}

}  // namespace platform
