// One declaration of a component's or record's fields, by name, drives loading scene data,
// copying templates (reference remapping), writing scenes back and the debug inspector.
//
//   void declareFields(FieldVisitor& v) override {
//     v.field("gameTime", gameTime);
//     v.field("target", target);          // Ref<SceneObject> or Ref<SomeComponent>
//     v.field("levels", levels);          // std::vector of any supported kind
//     v.field("gain", gain);              // a record with its own declareFields
//   }
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/def_ref.h"
#include "platform/core/object.h"
#include "platform/math/bounds.h"
#include "platform/math/color.h"
#include "platform/math/quat.h"
#include "platform/math/vec2.h"
#include "platform/math/vec3.h"
#include "platform/math/vec4.h"

namespace platform {

class Component;
class SceneObject;
class FieldVisitor;
class TransformRef;

template <class T>
concept HasDeclareFields = requires(T& t, FieldVisitor& v) { t.declareFields(v); };

// Helpers implemented in the core so the templates below need no complete scene types.
namespace field_detail {
// The first component of `object` accepted by `accepts` whose type name is `typeName` (any name
// when empty).
Component* findComponent(SceneObject& object, std::string_view typeName, bool (*accepts)(Component*));
SceneObject* ownerOf(Component& component);
}  // namespace field_detail

// A reference field seen without its type.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  // The live target, or nullptr.
  virtual Object* target() const = 0;
  // Whether the field holds a component (else a scene object).
  virtual bool holdsComponent() const = 0;
  // Sets the field to `target` when its type fits (nullptr clears it); false when it does not fit.
  virtual bool assign(Object* target) = 0;
  // Sets the field from an object: the object itself, or its first fitting component (of the
  // given type name, when one is given). False when nothing fits.
  virtual bool assignFromObject(SceneObject& object, std::string_view componentType) = 0;
};

class DefSlot {
 public:
  virtual ~DefSlot() = default;
  virtual const Definition* target() const = 0;
  // False when the definition is not of the field's type.
  virtual bool assign(const std::shared_ptr<Definition>& definition) = 0;
};

class AssetSlot {
 public:
  virtual ~AssetSlot() = default;
  virtual std::string& name() = 0;
  virtual std::type_index type() const = 0;
  virtual const void* asset() const = 0;
  virtual void assign(const std::shared_ptr<void>& asset) = 0;
};

class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual size_t size() const = 0;
  virtual void resize(size_t count) = 0;
  // Visits element i as a field with an empty name.
  virtual void visitElement(FieldVisitor& visitor, size_t i) = 0;
};

class RecordSlot {
 public:
  virtual ~RecordSlot() = default;
  // A record held by shared pointer may be absent; one held by value is always present.
  virtual bool present() const = 0;
  // Held by shared pointer: a copy of the owner shares it, so copies must not rewrite it.
  virtual bool shared() const = 0;
  virtual void create() = 0;
  virtual void clear() = 0;
  virtual void visitFields(FieldVisitor& visitor) = 0;
};

class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

  // Plain kinds. Every visitor overrides what it cares about; the defaults do nothing.
  virtual void field(std::string_view, bool&) {}
  virtual void field(std::string_view, int32_t&) {}
  virtual void field(std::string_view, int64_t&) {}
  virtual void field(std::string_view, uint32_t&) {}  // bit masks
  virtual void field(std::string_view, float&) {}
  virtual void field(std::string_view, double&) {}
  virtual void field(std::string_view, std::string&) {}
  virtual void field(std::string_view, Vec2&) {}
  virtual void field(std::string_view, Vec3&) {}
  virtual void field(std::string_view, Vec4&) {}
  virtual void field(std::string_view, Quat&) {}
  virtual void field(std::string_view, Color&) {}
  virtual void field(std::string_view, Bounds&) {}

  // Enums travel as their integer value.
  template <class E>
    requires std::is_enum_v<E>
  void field(std::string_view name, E& value);
  template <class T>
  void field(std::string_view name, Ref<T>& ref);
  // Stored like a reference to the transform's scene object.
  void field(std::string_view name, TransformRef& ref);
  template <class T>
  void field(std::string_view name, DefRef<T>& ref);
  template <class T>
  void field(std::string_view name, AssetRef<T>& ref);
  template <class T>
  void field(std::string_view name, std::vector<T>& list);
  template <class T>
    requires HasDeclareFields<T>
  void field(std::string_view name, T& record);
  // A record shared by reference (may be null).
  template <class T>
    requires HasDeclareFields<T>
  void field(std::string_view name, std::shared_ptr<T>& record);

 protected:
  virtual void refField(std::string_view, RefSlot&) {}
  virtual void defField(std::string_view, DefSlot&) {}
  virtual void assetField(std::string_view, AssetSlot&) {}
  virtual void listField(std::string_view, ListSlot&) {}
  virtual void recordField(std::string_view, RecordSlot&) {}
};

// ---- slot implementations ----

namespace field_detail {

template <class T>
class RefSlotOf final : public RefSlot {
 public:
  explicit RefSlotOf(Ref<T>& ref) : ref_(ref) {}
  Object* target() const override { return ref_.get(); }
  bool holdsComponent() const override { return !std::is_same_v<T, SceneObject>; }
  bool assign(Object* target) override {
    if (!target) {
      ref_.reset();
      return true;
    }
    if (T* typed = dynamic_cast<T*>(target)) {
      ref_ = typed;
      return true;
    }
    return false;
  }
  bool assignFromObject(SceneObject& object, std::string_view componentType) override {
    if constexpr (std::is_same_v<T, SceneObject>) {
      ref_ = &object;
      return true;
    } else {
      Component* found = findComponent(object, componentType,
                                       [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
      if (!found) return false;
      ref_ = dynamic_cast<T*>(found);
      return true;
    }
  }

 private:
  Ref<T>& ref_;
};

template <class T>
class DefSlotOf final : public DefSlot {
 public:
  explicit DefSlotOf(DefRef<T>& ref) : ref_(ref) {}
  const Definition* target() const override { return ref_.get(); }
  bool assign(const std::shared_ptr<Definition>& definition) override {
    if (!definition) {
      ref_.reset();
      return true;
    }
    auto typed = std::dynamic_pointer_cast<T>(definition);
    if (!typed) return false;
    ref_ = DefRef<T>(std::move(typed));
    return true;
  }

 private:
  DefRef<T>& ref_;
};

template <class T>
class AssetSlotOf final : public AssetSlot {
 public:
  explicit AssetSlotOf(AssetRef<T>& ref) : ref_(ref) {}
  std::string& name() override { return ref_.name; }
  std::type_index type() const override { return typeid(T); }
  const void* asset() const override { return ref_.ptr.get(); }
  void assign(const std::shared_ptr<void>& asset) override { ref_.ptr = std::static_pointer_cast<T>(asset); }

 private:
  AssetRef<T>& ref_;
};

template <class T>
class ListSlotOf final : public ListSlot {
 public:
  explicit ListSlotOf(std::vector<T>& list) : list_(list) {}
  size_t size() const override { return list_.size(); }
  void resize(size_t count) override { list_.resize(count); }
  void visitElement(FieldVisitor& visitor, size_t i) override {
    if constexpr (std::is_same_v<T, bool>) {
      bool value = list_[i];  // std::vector<bool> hands out proxies, not references
      visitor.field(std::string_view{}, value);
      list_[i] = value;
    } else {
      visitor.field(std::string_view{}, list_[i]);
    }
  }

 private:
  std::vector<T>& list_;
};

template <class T>
class RecordSlotOf final : public RecordSlot {
 public:
  explicit RecordSlotOf(T& record) : record_(record) {}
  bool present() const override { return true; }
  bool shared() const override { return false; }
  void create() override {}
  void clear() override {}
  void visitFields(FieldVisitor& visitor) override { record_.declareFields(visitor); }

 private:
  T& record_;
};

template <class T>
class SharedRecordSlotOf final : public RecordSlot {
 public:
  explicit SharedRecordSlotOf(std::shared_ptr<T>& record) : record_(record) {}
  bool present() const override { return record_ != nullptr; }
  bool shared() const override { return true; }
  void create() override {
    if (!record_) record_ = std::make_shared<T>();
  }
  void clear() override { record_.reset(); }
  void visitFields(FieldVisitor& visitor) override {
    if (record_) record_->declareFields(visitor);
  }

 private:
  std::shared_ptr<T>& record_;
};

}  // namespace field_detail

template <class E>
  requires std::is_enum_v<E>
void FieldVisitor::field(std::string_view name, E& value) {
  int64_t number = static_cast<int64_t>(value);
  const int64_t before = number;
  field(name, number);
  if (number != before) value = static_cast<E>(number);
}

template <class T>
void FieldVisitor::field(std::string_view name, Ref<T>& ref) {
  field_detail::RefSlotOf<T> slot(ref);
  refField(name, slot);
}

template <class T>
void FieldVisitor::field(std::string_view name, DefRef<T>& ref) {
  field_detail::DefSlotOf<T> slot(ref);
  defField(name, slot);
}

template <class T>
void FieldVisitor::field(std::string_view name, AssetRef<T>& ref) {
  field_detail::AssetSlotOf<T> slot(ref);
  assetField(name, slot);
}

template <class T>
void FieldVisitor::field(std::string_view name, std::vector<T>& list) {
  field_detail::ListSlotOf<T> slot(list);
  listField(name, slot);
}

template <class T>
  requires HasDeclareFields<T>
void FieldVisitor::field(std::string_view name, T& record) {
  field_detail::RecordSlotOf<T> slot(record);
  recordField(name, slot);
}

template <class T>
  requires HasDeclareFields<T>
void FieldVisitor::field(std::string_view name, std::shared_ptr<T>& record) {
  field_detail::SharedRecordSlotOf<T> slot(record);
  recordField(name, slot);
}

}  // namespace platform
