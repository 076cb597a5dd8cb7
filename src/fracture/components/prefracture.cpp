#include "fracture/components/prefracture.h"

#include "fracture/components/fragment_setup.h"
#include "fracture/components/unfreeze_fragment.h"
#include "fracture/scene/fragment_naming.h"
#include "fracture/scene/fragment_parts.h"
#include "fracture/scene/fragmenter.h"
#include "fracture/options/shared_record.h"
#include "platform/core/log.h"
#include "platform/core/world.h"

namespace fracture {

using platform::SceneObject;

void Prefracture::declareFields(platform::FieldVisitor& v) {
  v.field("triggerOptions", sharedRecord(triggerOptions));
  v.field("fractureOptions", sharedRecord(fractureOptions));
  v.field("callbackOptions", sharedRecord(callbackOptions));
  v.field("prefractureOptions", sharedRecord(prefractureOptions));
}

void Prefracture::onCheckSettings() { warnIfParentScaleNotUniform(object()); }

bool Prefracture::rootHoldsFragments() const {
  const SceneObject* root = fragmentRoot_.get();
  return root && root->transform().childCount() > 0;
}

void Prefracture::ComputeFracture() {
  if (!world().isEditor() || world().isPlaying()) return;
  SceneObject& self = object();
  if (!checkSourceParts(self, "pre-fracture")) return;
  if (rootHoldsFragments()) {
    // A second set would lie on top of the first in the edited scene.
    platform::log::warning("Prefracture: " + self.name + " is already pre-fractured", &self);
    return;
  }
  SceneObject& root = ensureFragmentRoot(fragmentRoot_, self, fragmentRootName(self.name));
  SceneObject* templ = CreateFragmentTemplate();
  if (!templ) return;
  const int made = Fragmenter::Fracture(self, *fractureOptions, *templ, root.transform(),
                                        prefractureOptions->saveFragmentsToDisk, prefractureOptions->saveLocation);
  world().destroyImmediate(*templ);
  if (made == 0) return;  // nothing to show in its place: the object stays and nothing is reported
  self.setActive(false);
  callbackOptions->onCompleted.invoke();
}

SceneObject* Prefracture::CreateFragmentTemplate() {
  SceneObject* templ =
      makeFragmentTemplate(object(), "Fragment", fractureOptions->insideMaterial, TemplateBody::FrozenInPlace);
  if (!templ) return nullptr;
  UnfreezeFragment& unfreeze = templ->addComponent<UnfreezeFragment>();
  unfreeze.unfreezeAll = prefractureOptions->unfreezeAll;
  unfreeze.triggerOptions = triggerOptions;
  // The event itself, not a copy (a copy keeps only the scene data's listeners); the pointer
  // keeps the record alive.
  unfreeze.onFractureCompleted = std::shared_ptr<platform::Event<>>(callbackOptions, &callbackOptions->onCompleted);
  return templ;
}

}  // namespace fracture
