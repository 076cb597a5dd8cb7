// Declared fields <-> JSON: the one reader and the one writer that scene data, definitions and the
// game's save document share. They differ only where their uses do, through the mode:
//
//                        Lenient (scene data, definitions)    Strict (a document of progress)
//   ill-typed field      logged error, default kept, go on    the read stops, firstError() says where
//   number out of range  ill-typed                            ill-typed
//   integer fields       integer tokens and integral numbers  integer tokens only
//   missing field        default kept, silently               default kept, a warning
//   key not declared     logged error                         ignored
//   unknown definition   ill-typed                            read as none, a warning
//   null record          clears a shared record               read as no fields (made if absent)
//   absent record        left as it is                        made (a shared record always exists)
//   references, assets   through the world                    ill-typed (there is no world)
//   non-finite float     written as null                      written as 0 or the largest float
//
// Warnings are kept for the first kKeptWarnings and counted beyond, so a hostile document of
// empty records cannot fill the memory with messages.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/field_visitor.h"

namespace platform {

class World;
class SceneObject;
class Definition;

enum class JsonFieldMode { Lenient, Strict };

// Finds a definition by its key; none for a key it does not know.
using DefinitionLookup = std::function<std::shared_ptr<Definition>(const std::string& key)>;

// Reads from either kind of parsed JSON (nlohmann::json or ordered_json; the latter is half the
// memory for small objects).
template <class Json>
class BasicJsonFieldReader final : public FieldVisitor {
 public:
  using IdMap = std::unordered_map<int64_t, SceneObject*>;
  static constexpr std::size_t kKeptWarnings = 10;

  // Lenient, for scene data and definitions: `label` (the file) starts every logged error.
  BasicJsonFieldReader(World& world, std::string label, const IdMap* ids = nullptr);
  // Strict, for a document read without a world; definitions are found through `definitions`.
  explicit BasicJsonFieldReader(DefinitionLookup definitions);

  // `where` names the owner in messages ("object 'Cube' Rotator"; empty for a document's top).
  // Keys of `fields` that the declaration does not name, apart from `extraKeys`, are reported in
  // lenient mode.
  void read(const Json& fields, const std::string& where, const std::function<void(FieldVisitor&)>& declare,
            const std::vector<std::string>& extraKeys = {});

  int errors() const { return errors_; }
  // Strict mode: "path: problem" of the field that stopped the read; empty when none did.
  const std::string& firstError() const { return firstError_; }
  const std::vector<std::string>& warnings() const { return warnings_; }
  std::size_t warningCount() const { return warningCount_; }

  using FieldVisitor::field;
  void field(std::string_view name, bool& v) override;
  void field(std::string_view name, int32_t& v) override;
  void field(std::string_view name, int64_t& v) override;
  void field(std::string_view name, uint32_t& v) override;
  void field(std::string_view name, float& v) override;
  void field(std::string_view name, double& v) override;
  void field(std::string_view name, std::string& v) override;
  void field(std::string_view name, Vec2& v) override;
  void field(std::string_view name, Vec3& v) override;
  void field(std::string_view name, Vec4& v) override;
  void field(std::string_view name, Quat& v) override;
  void field(std::string_view name, Color& v) override;
  void field(std::string_view name, Bounds& v) override;

 protected:
  void refField(std::string_view name, RefSlot& slot) override;
  void defField(std::string_view name, DefSlot& slot) override;
  void assetField(std::string_view name, AssetSlot& slot) override;
  void listField(std::string_view name, ListSlot& slot) override;
  void recordField(std::string_view name, RecordSlot& slot) override;

 private:
  struct Scope {
    const Json* node;
    bool element;
    std::string path;
    std::vector<std::string> seen;  // lenient mode: the declared keys, to report the others
  };
  bool strict() const { return mode_ == JsonFieldMode::Strict; }
  bool stopped() const { return strict() && !firstError_.empty(); }
  const Json* lookup(std::string_view name);
  std::string pathOf(std::string_view name) const;
  void fail(std::string_view name, const std::string& problem);
  template <class Message>
  void warn(std::string_view name, Message&& what);
  template <class F>
  void read(std::string_view name, const char* expected, F&& apply);
  template <class V, size_t N>
  void readVector(std::string_view name, const char* expected, V& v);
  bool readInteger(std::string_view name, int64_t& out, int64_t lowest, int64_t highest);
  void readObjectScope(const Json& node, std::string path, const std::function<void(FieldVisitor&)>& declare,
                       const std::vector<std::string>& extraKeys);

  JsonFieldMode mode_;
  World* world_ = nullptr;
  DefinitionLookup definitions_;
  std::string label_;
  const IdMap* ids_ = nullptr;
  std::vector<Scope> scopes_;
  int errors_ = 0;
  std::string firstError_;
  std::vector<std::string> warnings_;
  std::size_t warningCount_ = 0;
};

extern template class BasicJsonFieldReader<nlohmann::json>;
extern template class BasicJsonFieldReader<nlohmann::ordered_json>;
// Scene data and definitions are parsed as nlohmann::json.
using JsonFieldReader = BasicJsonFieldReader<nlohmann::json>;

// Writes declared fields as JSON: records as objects, lists as arrays, keys in declaration order,
// floats in their shortest form. `encodeRef` writes a reference (empty: references become null).
class JsonFieldWriter final : public FieldVisitor {
 public:
  using RefEncoder = std::function<nlohmann::ordered_json(const Object*)>;
  JsonFieldWriter(nlohmann::ordered_json& target, JsonFieldMode mode, RefEncoder encodeRef = {});

  using FieldVisitor::field;
  void field(std::string_view n, bool& v) override;
  void field(std::string_view n, int32_t& v) override;
  void field(std::string_view n, int64_t& v) override;
  void field(std::string_view n, uint32_t& v) override;
  void field(std::string_view n, float& v) override;
  void field(std::string_view n, double& v) override;
  void field(std::string_view n, std::string& v) override;
  void field(std::string_view n, Vec2& v) override;
  void field(std::string_view n, Vec3& v) override;
  void field(std::string_view n, Vec4& v) override;
  void field(std::string_view n, Quat& v) override;
  void field(std::string_view n, Color& v) override;
  void field(std::string_view n, Bounds& v) override;

 protected:
  void refField(std::string_view n, RefSlot& slot) override;
  void defField(std::string_view n, DefSlot& slot) override;
  void assetField(std::string_view n, AssetSlot& slot) override;
  void listField(std::string_view n, ListSlot& slot) override;
  void recordField(std::string_view n, RecordSlot& slot) override;

 private:
  struct Scope {
    nlohmann::ordered_json* node;
    bool element;
  };
  void put(std::string_view n, nlohmann::ordered_json value);

  JsonFieldMode mode_;
  RefEncoder encodeRef_;
  std::vector<Scope> scopes_;
};

// One float as written by the writer: its shortest form, or null (lenient) or the nearest
// finite value (strict) when it is not finite.
nlohmann::ordered_json floatToJson(float f, JsonFieldMode mode);
// Floats as a JSON array, as the writer writes vectors.
nlohmann::ordered_json floatsToJson(std::initializer_list<float> values, JsonFieldMode mode);

}  // namespace platform
