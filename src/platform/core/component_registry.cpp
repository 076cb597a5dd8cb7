/*
 * Keeps two maps filled together, from name to factory and from type to name, so scene data can be
 * read and written by the same names. The global registry and asset loaders are built on first
 * use.
 */
#include "platform/core/component_registry.h"

#include "platform/core/asset_loaders.h"
#include "platform/core/log.h"
#include "platform/core/template_preloader.h"

namespace platform {

ComponentRegistry& ComponentRegistry::global() {
  static ComponentRegistry registry;
  return registry;
}

void ComponentRegistry::add(const std::string& typeName, const std::type_info& type, Entry entry) {
  // A repeated name replaces its entry. A type added as "A" and then "B" can be created by both
  // names, but nameOf() gives "B".
  entries_[typeName] = std::move(entry);
  names_[std::type_index(type)] = typeName;
}

const ComponentRegistry::Entry* ComponentRegistry::find(std::string_view typeName) const {
  auto it = entries_.find(typeName);
  return it == entries_.end() ? nullptr : &it->second;
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
  const Entry* e = find(typeName);
  // An unknown name gives null, which callers must expect; a new component has no owner yet.
  return e ? e->make() : nullptr;
}

std::string ComponentRegistry::nameOf(const std::type_info& type) const {
  auto it = names_.find(std::type_index(type));
  return it == names_.end() ? std::string() : it->second;
}

void registerCoreComponents() { ComponentRegistry::global().add<TemplatePreloader>("TemplatePreloader"); }

AssetLoaders& AssetLoaders::global() {
  static AssetLoaders loaders;
  return loaders;
}

}  // namespace platform
