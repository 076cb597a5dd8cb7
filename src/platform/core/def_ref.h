// Typed handles to definitions (designer records with stable keys) and to named assets.
#pragma once

#include <memory>
#include <string>

namespace platform {

class Definition;

// A typed pointer to a definition. Definitions live as long as any handle to them.
template <class T>
class DefRef {
 public:
  DefRef() = default;
  DefRef(std::nullptr_t) {}
  DefRef(std::shared_ptr<T> definition) : ptr_(std::move(definition)) {}

  T* get() const { return ptr_.get(); }
  const std::shared_ptr<T>& shared() const { return ptr_; }
  explicit operator bool() const { return ptr_ != nullptr; }
  T* operator->() const { return ptr_.get(); }
  T& operator*() const { return *ptr_; }
  void reset() { ptr_.reset(); }
  bool operator==(const DefRef& other) const { return ptr_ == other.ptr_; }

 private:
  std::shared_ptr<T> ptr_;
};

// A reference to an asset by name (a mesh, a material, ...). Scene data stores the name; the
// loader registered for T (see AssetLoaders) fills the pointer when the data is read.
template <class T>
struct AssetRef {
  std::string name;
  std::shared_ptr<T> ptr;

  T* get() const { return ptr.get(); }
  explicit operator bool() const { return ptr != nullptr; }
  T* operator->() const { return ptr.get(); }
  bool operator==(const AssetRef& other) const { return name == other.name && ptr == other.ptr; }
};

}  // namespace platform
