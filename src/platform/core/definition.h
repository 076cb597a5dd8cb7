// Definitions: designer records (laser and body definitions) with stable keys.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/def_ref.h"
#include "platform/core/field_visitor.h"

namespace platform {

class World;

class Definition {
 public:
  virtual ~Definition() = default;
  // The path under assets/definitions without the extension, e.g. "lasers/DefaultLaser". The
  // save file stores it.
  const std::string& key() const { return key_; }
  // The last part of the key.
  std::string name() const;
  virtual std::string typeName() const = 0;
  virtual void declareFields(FieldVisitor&) {}

 private:
  friend class DefinitionRegistry;
  std::string key_;
};

namespace definition_detail {
std::string registeredName(const std::type_info& type);
}

template <class Derived, class Base = Definition>
class DefinitionOf : public Base {
 public:
  std::string typeName() const override { return definition_detail::registeredName(typeid(Derived)); }
};

// The definition types scene data may name: DefinitionTypes::global().add<EyeLaser>("EyeLaser").
class DefinitionTypes {
 public:
  static DefinitionTypes& global();
  template <class T>
  void add(const std::string& typeName) {
    add(typeName, typeid(T), [] { return std::make_shared<T>(); });
  }
  void add(const std::string& typeName, const std::type_info& type, std::function<std::shared_ptr<Definition>()> make);
  std::shared_ptr<Definition> create(std::string_view typeName) const;
  std::string nameOf(const std::type_info& type) const;

 private:
  std::map<std::string, std::function<std::shared_ptr<Definition>()>, std::less<>> makers_;
  std::unordered_map<std::type_index, std::string> names_;
};

// A world's definitions by key. Files are <assets>/definitions/<key>.json:
//   { "type": "EyeLaser", "fields": { ... } }
class DefinitionRegistry {
 public:
  explicit DefinitionRegistry(World& world) : world_(world) {}
  // Clears the definitions' references to definitions, so ones that name each other are freed.
  ~DefinitionRegistry();
  DefinitionRegistry(const DefinitionRegistry&) = delete;
  DefinitionRegistry& operator=(const DefinitionRegistry&) = delete;

  // The definition of this key, read on first use; nullptr (with one logged error) when missing.
  std::shared_ptr<Definition> find(std::string_view key);
  template <class T>
  DefRef<T> get(std::string_view key) {
    return DefRef<T>(std::dynamic_pointer_cast<T>(find(key)));
  }
  // Registers a definition made in code under `key`.
  void add(const std::string& key, std::shared_ptr<Definition> definition);
  // Every definition read or added so far.
  std::vector<std::shared_ptr<Definition>> all() const;
  // Reads every file below the definitions folder.
  void loadAll();

 private:
  std::shared_ptr<Definition> load(const std::string& key);

  World& world_;
  std::map<std::string, std::shared_ptr<Definition>, std::less<>> byKey_;
  std::map<std::string, bool, std::less<>> failed_;
};

}  // namespace platform
