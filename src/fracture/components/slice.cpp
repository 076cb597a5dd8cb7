/*
 * Cuts an object by bringing a world-space plane into its local space, having Fragmenter make the
 * pieces from a temporary template, and then deactivating the object. When reslicing is allowed,
 * the template carries a Slice one generation on, so a piece can be cut by the same path. The
 * generations share one options record, one callback record and one root.
 */
#include "fracture/components/slice.h"

#include "fracture/components/fragment_setup.h"
#include "fracture/scene/fragment_naming.h"
#include "fracture/scene/fragment_parts.h"
#include "fracture/scene/fragmenter.h"
#include "fracture/options/shared_record.h"
#include "platform/core/world.h"

namespace fracture {

using platform::SceneObject;

void Slice::declareFields(platform::FieldVisitor& v) {
  v.field("sliceOptions", sharedRecord(sliceOptions));
  v.field("callbackOptions", sharedRecord(callbackOptions));
  v.field("currentSliceCount", currentSliceCount_);
}

void Slice::ComputeSlice(platform::Vec3 sliceNormalWorld, platform::Vec3 sliceOriginWorld) {
  SceneObject& self = object();
  if (!checkSourceParts(self, "slice")) return;
  SceneObject& root = ensureFragmentRoot(fragmentRoot_, self, sliceRootName(self.name));
  SceneObject* templ = CreateSliceTemplate();
  if (!templ) return;
  // The normal as a direction (rotation only), the origin as a point (scale included).
  const platform::Vec3 localNormal = transform().inverseTransformDirection(sliceNormalWorld);
  const platform::Vec3 localOrigin = transform().inverseTransformPoint(sliceOriginWorld);
  const int made = Fragmenter::Slice(self, localNormal, localOrigin, *sliceOptions, *templ, root.transform());
  world().destroy(*templ);
  if (made == 0) return;  // nothing to show in its place: the object stays and nothing is reported
  // Flag and active state are settled before the event, so a listener finds isSliced() true and
  // the object inactive.
  sliced_ = true;
  self.setActive(false);
  callbackOptions->onCompleted.invoke();
}

SceneObject* Slice::CreateSliceTemplate() {
  SceneObject* templ = makeFragmentTemplate(object(), "Slice", sliceOptions->insideMaterial, TemplateBody::CopyMotion);
  // With maxResliceCount 2, generations 0 and 1 pass the component on and generation 2 does not:
  // three cuts in succession at most.
  if (templ && sliceOptions->enableReslicing && currentSliceCount_ < sliceOptions->maxResliceCount)
    CopySliceComponent(*templ);
  return templ;
}

void Slice::CopySliceComponent(SceneObject& obj) {
  Slice& next = obj.addComponent<Slice>();
  next.sliceOptions = sliceOptions;
  next.callbackOptions = callbackOptions;
  next.currentSliceCount_ = currentSliceCount_ + 1;
  next.fragmentRoot_ = fragmentRoot_;
}

}  // namespace fracture
