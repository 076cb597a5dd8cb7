// Loaders that turn an asset name from scene data into the asset (meshes, materials, ...), and
// savers that store assets when a scene is written back.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

namespace platform {

class World;

class AssetLoaders {
 public:
  static AssetLoaders& global();
  template <class T>
  void set(std::function<std::shared_ptr<T>(World&, const std::string&)> load) {
    loaders_[typeid(T)] = [load = std::move(load)](World& w, const std::string& name) -> std::shared_ptr<void> {
      return load(w, name);
    };
  }
  // nullptr when no loader is set for the type or the loader finds nothing.
  std::shared_ptr<void> load(World& world, std::type_index type, const std::string& name) const {
    auto it = loaders_.find(type);
    return it == loaders_.end() ? nullptr : it->second(world, name);
  }
  bool has(std::type_index type) const { return loaders_.count(type) != 0; }

  // Preparers do ahead, when there is time, the slow part of a later load of a name that may be
  // an asset of their kind (a mesh file read and parsed); the load then takes what was prepared.
  // A name that is not theirs, or a file that is missing or bad, they pass over in silence: the
  // load itself reports it.
  template <class T>
  void setPreparer(std::function<void(World&, const std::string&)> prepare) {
    preparers_[typeid(T)] = std::move(prepare);
  }
  void prepare(World& world, const std::string& name) const {
    for (const auto& [type, p] : preparers_) p(world, name);
  }

  // Savers keep assets made while editing (generated meshes) when a scene is written back.
  template <class T>
  void setSaver(std::function<bool(const std::string&, const T&)> save) {
    savers_[typeid(T)] = [save = std::move(save)](const std::string& name, const void* asset) {
      return save(name, *static_cast<const T*>(asset));
    };
  }
  // True when there is no saver for the type (nothing to do) or the saver succeeded.
  bool save(std::type_index type, const std::string& name, const void* asset) const {
    auto it = savers_.find(type);
    return it == savers_.end() || !asset || it->second(name, asset);
  }

 private:
  std::unordered_map<std::type_index, std::function<bool(const std::string&, const void*)>> savers_;
  std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(World&, const std::string&)>> loaders_;
  std::unordered_map<std::type_index, std::function<void(World&, const std::string&)>> preparers_;
};

}  // namespace platform
