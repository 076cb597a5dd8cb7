// Templates and copies: template roots kept outside any scene, and deep copies of object trees
// with the references inside the copied tree remapped.
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/remap_visitor.h"
#include "platform/core/scene_data.h"
#include "platform/core/world.h"
#include "platform/io/files.h"
#include "platform/io/paths.h"

namespace platform {

// ---------------------------------------------------------------- templates

SceneObject& World::createTemplate(std::string name) {
  // The name is copied, not moved, because it is needed again below as the lookup key.
  auto made = std::make_unique<SceneObject>(*this, name);
  SceneObject& object = *made;
  object.template_ = true;
  // The slot is the object's index in templates_, so it must be taken before the push.
  object.slot_ = templates_.size();
  templates_.push_back(std::move(made));
  // Reusing a name points the lookup at the newest root, while the earlier one stays owned by
  // templates_.
  templateByName_[name] = &object;
  return object;
}

SceneObject* World::templateNamed(std::string_view name) {
  std::string key(name);
  // An entry whose root is destroyed counts as absent, so the file is read again.
  if (auto it = templateByName_.find(key); it != templateByName_.end() && !it->second->destroyed_) return it->second;
  std::string path = paths::join(assetsRoot_, "templates/" + key + ".json");
  auto text = files::readText(path);
  if (!text) {
    log::error("no template named '" + key + "' (" + path + ")");
    return nullptr;
  }
  std::vector<SceneObject*> roots;
  SceneReader reader(*this, path);
  reader.read(*text, SceneReader::Mode::Template, key, roots);
  if (roots.empty()) return nullptr;
  return roots.front();
}

bool World::hasTemplate(std::string_view name) const {
  auto it = templateByName_.find(std::string(name));
  return it != templateByName_.end() && !it->second->destroyed_;
}

std::string World::templateNameOf(const SceneObject& object) const {
  // Only a parentless template object can be a root; children of a template give an empty name
  // without a search.
  if (!object.template_ || object.transform_.parent_) return {};
  for (const auto& [name, root] : templateByName_)
    if (root == &object) return name;
  return {};
}
// ---------------------------------------------------------------- copies

SceneObject& World::copyTree(const SceneObject& original, Transform* parent, CopyMap& map,
                             std::vector<SceneObject*>& made) {
  // Copies one object, then recurses into its children, recording each original and its copy in
  // `map` and listing the copies parent first in `made`. References still point at the originals
  // afterwards; the caller remaps them.
  SceneObject& copy = createObject(original.name, parent);
  copy.tag = original.tag;
  copy.layer = original.layer;
  copy.activeSelf_ = original.activeSelf_;
  // Parents are copied before their children, so the parent's flag is already final here. An
  // object with activeSelf_ true under an inactive parent gets false.
  copy.activeInHierarchy_ = copy.activeSelf_ && (!parent || parent->object().activeInHierarchy_);
  copy.transform_.localPosition_ = original.transform_.localPosition_;
  copy.transform_.localRotation_ = original.transform_.localRotation_;
  copy.transform_.localScale_ = original.transform_.localScale_;
  map[&original] = &copy;
  made.push_back(&copy);
  for (const auto& c : original.components_) {
    if (c->destroyed_) continue;
    std::unique_ptr<Component> clone = c->clone();
    if (!clone) continue;
    Component& added = copy.addComponent(std::move(clone));
    map[c.get()] = &added;
  }
  std::vector<Transform*> children = original.transform_.children_;
  for (Transform* child : children)
    if (!child->object().destroyed_) copyTree(child->object(), &copy.transform_, map, made);
  return copy;
}

SceneObject& World::instantiateMapped(const SceneObject& original, Transform* parent, const Placement& placement,
                                      CopyMap& map) {
  std::vector<SceneObject*> made;
  // While the depth is above zero no lifecycle calls run, so components never start with an
  // unfinished pose or unmapped references.
  ++buildDepth_;
  SceneObject& root = copyTree(original, parent, map, made);
  // copyTree has already set the original's local pose, which stands when neither branch applies.
  if (placement.keepWorld) {
    root.transform_.setPositionAndRotation(original.transform_.position(), original.transform_.rotation());
    root.transform_.setLossyScale(original.transform_.lossyScale());
  } else if (placement.position) {
    root.transform_.setPositionAndRotation(*placement.position, placement.rotation);
  }
  // Remapping waits until the whole tree exists, because a component may refer to an object copied
  // after it.
  RemapVisitor remap(map);
  for (SceneObject* o : made)
    for (auto& c : o->components_) c->declareFields(remap);
  --buildDepth_;
  // A copy placed under a template is itself part of that template and is not activated.
  if (!root.template_) activateNew(made);
  return root;
}

SceneObject& World::instantiate(const SceneObject& original, Transform* parent, bool keepWorld) {
  CopyMap map;
  return instantiateMapped(original, parent, Placement{keepWorld, std::nullopt, {}}, map);
}

SceneObject& World::instantiate(const SceneObject& original, Vec3 position, const Quat& rotation, Transform* parent) {
  CopyMap map;
  // Position and rotation are in world space; the local scale stays as copied from the original.
  return instantiateMapped(original, parent, Placement{false, position, rotation}, map);
}

}  // namespace platform
