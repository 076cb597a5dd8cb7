// The authoring operation of a destructible object: a pre-fractured copy made by the fracture
// library, put beside the object under a new common parent, and the object told about it.
#include "fracture/components/prefracture.h"
#include "game/run/scene_collidable.h"
#include "fracture/scene/fragment_parts.h"
#include "game/tools/mesh_parts_prefracture.h"
#include "game/tools/prefracture_folder.h"
#include "platform/core/log.h"
#include "platform/core/scene_object.h"
#include "platform/core/world.h"
#include "platform/physics/mesh_collider.h"
#include "platform/physics/rigid_body.h"

namespace DefaultNamespace {

namespace {
constexpr int kPreFractureFragmentCount = 15;
// The library's pre-fracture acts only while editing and not playing; the part-wise one follows it.
bool Authoring(const platform::World& w) { return w.isEditor() && !w.isPlaying(); }
}  // namespace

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
  auto configure = [this](fracture::Prefracture& prefracture) {
    prefracture.triggerOptions->triggerType = fracture::TriggerType::Collision;
    prefracture.triggerOptions->filterCollisionsByTag = true;
    prefracture.triggerOptions->triggerAllowedTags = {"Player"};
    prefracture.fractureOptions->fragmentCount = kPreFractureFragmentCount;
    prefracture.fractureOptions->insideMaterial = insideMaterial;
    prefracture.prefractureOptions->saveFragmentsToDisk = true;
  };
  // An object whose meshes are on its children is fractured part by part (see
  // mesh_parts_prefracture.h); one with a mesh of its own by its own pre-fracture component.
  const bool ownMesh = fracture::meshOf(self) != nullptr;
  fracture::Prefracture* prefracture = nullptr;
  if (ownMesh) {
    prefracture = self.getComponent<fracture::Prefracture>();
    if (!prefracture) prefracture = &self.addComponent<fracture::Prefracture>();
    configure(*prefracture);
  }

  const std::optional<std::string> folder = Tools::PreparePreFractureFolder(world().assetsRoot(), n);
  if (!folder) return;
  auto configureWithFolder = [&](fracture::Prefracture& p) {
    configure(p);
    p.prefractureOptions->saveLocation = *folder;
  };
  if (prefracture) {
    prefracture->prefractureOptions->saveLocation = *folder;
    prefracture->ComputeFracture();
  } else if (Authoring(world())) {
    Tools::PreFractureMeshParts(self, n + "Fragments", kPreFractureFragmentCount, configureWithFolder);
  }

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
  // The parts' pieces already carry their shares of the object's mass.
  if (platform::RigidBody* body = copy->getComponentInChildren<platform::RigidBody>(); body && ownMesh) {
    if (const platform::MeshCollider* mesh = self.getComponent<platform::MeshCollider>())
      body->setMass(mesh->bounds().size().magnitude() * 10.0f);
    else
      platform::log::warning("SetUpPreFracture: no mesh collider on " + n + "; the copy's mass is left as it is", this);
  }
  self.setActive(true);
  copy->setActive(false);
}

}  // namespace DefaultNamespace

namespace DefaultNamespace {

void SceneCollidable::SetUpPooledPreFracture() {
  SetUpPreFracture();
  platform::SceneObject& self = object();
  platform::Transform* parentTransform = self.transform().parent();
  if (!isPreFrac || !preFracObject || !parentTransform) return;
  platform::SceneObject& parent = parentTransform->object();
  // The parent hears the intact object's contacts through the body: a body's object is told
  // about the contacts of the colliders below it.
  if (platform::RigidBody* body = self.getComponent<platform::RigidBody>()) {
    auto& moved = static_cast<platform::RigidBody&>(parent.addComponent(body->clone()));
    // Held in place: woken and pushed at destruction it would otherwise carry the copy away.
    moved.setConstraints(platform::RigidbodyConstraints::FreezeAll);
    world().destroyImmediate(*body);
  }
  parent.addComponent(clone());
  world().destroyImmediate(*this);  // last: this component is gone from here on
}

}  // namespace DefaultNamespace
