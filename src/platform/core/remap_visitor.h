// Rewrites references that point into a copied tree so they point at the copies.
#pragma once

#include <unordered_map>

#include "platform/core/field_visitor.h"

namespace platform {

class RemapVisitor final : public FieldVisitor {
 public:
  explicit RemapVisitor(const std::unordered_map<const Object*, Object*>& map) : map_(map) {}

 protected:
  void refField(std::string_view, RefSlot& slot) override {
    Object* target = slot.target();
    if (!target) return;
    if (auto it = map_.find(target); it != map_.end()) slot.assign(it->second);
  }
  void listField(std::string_view, ListSlot& list) override {
    for (size_t i = 0; i < list.size(); ++i) list.visitElement(*this, i);
  }
  void recordField(std::string_view, RecordSlot& record) override {
    // A record held by shared pointer is the original's too: rewriting it would point the
    // original at the copies.
    if (record.present() && !record.shared()) record.visitFields(*this);
  }

 private:
  const std::unordered_map<const Object*, Object*>& map_;
};

}  // namespace platform
