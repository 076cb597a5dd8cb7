// The authoring operation of a destructible object: a pre-fractured copy made by the fracture
// library, put beside the object under a new common parent, and the object told about it.
#include "fracture/components/prefracture.h"
#include "game/run/scene_collidable.h"
#include "game/tools/prefracture_folder.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"

namespace DefaultNamespace {

void SceneCollidable::SetUpPreFracture() {
  platform::SceneObject& self = object();
  const std::string n = self.name;
  // Refused before anything changes: the name becomes a folder whose files are deleted.
  if (!Tools::IsSafeFolderName(n)) {
    platform::log::error("SetUpPreFracture: the object name '" + n +
                             "' cannot name a folder (empty, or holding '/', '\\' or '..'); nothing was done",
                         this);
    return;
  }
  originalObject = &self;
  fracture::Prefracture* prefracture = self.getComponent<fracture::Prefracture>();
  if (!prefracture) prefracture = &self.addComponent<fracture::Prefracture>();
  prefracture->triggerOptions->triggerType = fracture::TriggerType::Collision;
  prefracture->triggerOptions->filterCollisionsByTag = true;
  prefracture->triggerOptions->triggerAllowedTags = {"Player"};
  prefracture->fractureOptions->fragmentCount = 15;
  prefracture->fractureOptions->insideMaterial = insideMaterial;
  prefracture->prefractureOptions->saveFragmentsToDisk = true;

  const std::optional<std::string> folder = Tools::PreparePreFractureFolder(world().assetsRoot(), n);
  if (!folder) return;
  prefracture->prefractureOptions->saveLocation = *folder;
  prefracture->ComputeFracture();

  platform::SceneObject& parent = world().createObject(n + "FragmentsParent");
  parent.transform().setParent(self.transform().parent(), /*keepWorld=*/true);
  self.transform().setParent(&parent.transform(), /*keepWorld=*/true);

  const std::string copyName = n + "Fragments";
  platform::SceneObject* copy = nullptr;
  for (platform::SceneObject* found = world().find(copyName); found; found = world().find(copyName)) {
    if (platform::Vec3::coincident(found->transform().position(), self.transform().position())) {
      copy = found;
      break;
    }
    // Another object's copy of the same name: set aside so that the search goes on.
    found->name += "(1)";
  }
  if (!copy) return;

  copy->transform().setParent(&parent.transform(), /*keepWorld=*/true);
  preFracObject = copy;
  isPreFrac = true;
  explosionFeedbackType = GameplayManager::ExplosionFeedbackType::Big;
  if (platform::RigidBody* body = copy->getComponentInChildren<platform::RigidBody>()) {
    if (const platform::MeshCollider* mesh = self.getComponent<platform::MeshCollider>())
      body->setMass(mesh->bounds().size().magnitude() * 10.0f);
    else
      platform::log::warning("SetUpPreFracture: no mesh collider on " + n + "; the copy's mass is left as it is", this);
  }
  self.setActive(true);
  copy->setActive(false);
}

}  // namespace DefaultNamespace
