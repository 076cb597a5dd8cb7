// Loaders that turn an asset name from scene data into the asset (meshes, materials, ...).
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

 private:
  std::unordered_map<std::type_index, std::function<std::shared_ptr<void>(World&, const std::string&)>> loaders_;
};

}  // namespace platform
